# expect_check(<name> <fails> <said> COMMAND ...): runs a check's script and fails the test when
# it does not fail as <fails> says, or when its messages lack <said>.
function(expect_check name fails said)
  execute_process(${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  # CMake wraps its messages.
  string(REGEX REPLACE "[ \n]+" " " output "${output}")
  if(fails AND result EQUAL 0)
    message(SEND_ERROR "${name} passed the check")
  elseif(NOT fails AND NOT result EQUAL 0)
    message(SEND_ERROR "${name} failed the check: ${output}")
  else()
    string(FIND "${output}" "${said}" at)
    if(at EQUAL -1)
      message(SEND_ERROR "${name}: the check did not say \"${said}\" but: ${output}")
    endif()
  endif()
endfunction()
