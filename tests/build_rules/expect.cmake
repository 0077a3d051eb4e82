# The fixtures are compiled as the build compiles a file of src/<folder>, by the project's compiler
# for Windows of `width` (i686 or x86_64), and judged by cmake/<check>.cmake as the build judges
# them. `build` is the folder where the compiler runs.
set(build ${work}/build)
if(DEFINED width)
  find_program(cxx ${width}-w64-mingw32-g++-posix REQUIRED)
  find_program(nm ${width}-w64-mingw32-nm REQUIRED)
endif()

# compile(<folder> <file> <object> [<flag>...]): compiles <file> as a source of src/<folder>, with
# paths relative to the build as the build's cache writes them, and sets `object` to its object.
function(compile folder file object)
  cmake_path(GET file FILENAME name)
  set(made ${build}/src/${folder}/CMakeFiles/${folder}.dir/${name}.obj)
  cmake_path(RELATIVE_PATH file BASE_DIRECTORY ${build})
  file(MAKE_DIRECTORY ${build}/src/${folder}/CMakeFiles/${folder}.dir)
  execute_process(COMMAND ${source}/cmake/keep_headers ${cxx} -std=c++20 -O2 ${ARGN}
      -MD -MT ${made} -MF ${made}.d -o ${made} -c ${file}
    WORKING_DIRECTORY ${build} RESULT_VARIABLE result ERROR_VARIABLE error)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${file} does not compile: ${error}")
  endif()
  set(${object} ${made} PARENT_SCOPE)
endfunction()

# expect_judged(<check> <said> <objects> [DEFINE <name>=<value>...] [REFUSED <source>...]
# [PASSED <source>...]): runs cmake/<check>.cmake once on <objects>, with the definitions, and fails
# the test unless the check fails when it refuses any, says "<source> <said>" of each refused
# source and names no passed one.
function(expect_judged check said objects)
  cmake_parse_arguments(PARSE_ARGV 3 arg "" "" "DEFINE;REFUSED;PASSED")
  list(JOIN objects "\n" listed)
  file(WRITE ${work}/objects "${listed}\n")
  set(definitions -D objects=${work}/objects -D build=${build})
  if(DEFINED nm)
    list(APPEND definitions -D nm=${nm})
  endif()
  foreach(definition IN LISTS arg_DEFINE)
    list(APPEND definitions -D ${definition})
  endforeach()
  execute_process(COMMAND ${CMAKE_COMMAND} ${definitions} -P ${source}/cmake/${check}.cmake
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  string(REGEX REPLACE "[ \n]+" " " output "${output}")
  if(arg_REFUSED AND result EQUAL 0)
    message(SEND_ERROR "${check} passed every object: ${output}")
  elseif(NOT arg_REFUSED AND NOT result EQUAL 0)
    message(SEND_ERROR "${check} failed: ${output}")
  endif()
  foreach(refused IN LISTS arg_REFUSED)
    string(FIND "${output}" "${refused} ${said}" at)
    if(at EQUAL -1)
      message(SEND_ERROR "${check} did not say \"${refused} ${said}\" but: ${output}")
    endif()
  endforeach()
  foreach(passed IN LISTS arg_PASSED)
    string(FIND "${output}" "${passed} " at)
    if(NOT at EQUAL -1)
      message(SEND_ERROR "${check} refused ${passed}: ${output}")
    endif()
  endforeach()
endfunction()
