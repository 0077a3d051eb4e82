# cmake -D source=<project> -D work=<folder> -D width=<i686|x86_64> -P waits_test.cmake: the
# fixtures of waits/, compiled for Windows, are judged by cmake/waits.cmake: it refuses each wait
# that can lose its wake-up, however it is spelt, and passes the waits that the program uses and
# code that only looks like a slip.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/expect.cmake)
set(fixtures ${CMAKE_CURRENT_LIST_DIR}/waits)

set(slips
  atomic_wait member_wait two_atomics atomic_array atomic_ref reference_wait nested_header
  stop_callback condition_variable_any aliased_condition_variable_any
  counting_semaphore binary_semaphore aliased_semaphore latch barrier)
# A notify or an include waits for nothing.
set(clean clean event_parameter timed_waits header member_notify)

file(REMOVE_RECURSE ${work})
set(objects "")
foreach(case IN LISTS slips clean)
  compile(waits ${fixtures}/${case}.cpp object -I${fixtures} -I${source}/src)
  list(APPEND objects ${object})
endforeach()
list(TRANSFORM slips REPLACE "(.+)" "src/waits/\\1.cpp")
list(TRANSFORM clean REPLACE "(.+)" "src/waits/\\1.cpp")
expect_judged(waits "waits in a way that can lose its wake-up: its object calls pthread_cond_wait"
  "${objects}" REFUSED ${slips} PASSED ${clean})
