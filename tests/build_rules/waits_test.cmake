# cmake -D source=<project> -D work=<folder> -P waits_test.cmake: cmake/waits.cmake fails on each
# fixture of waits/, as a file of src, with its reason, and passes clean.cpp.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/expect.cmake)
set(fixtures ${CMAKE_CURRENT_LIST_DIR}/waits)

set(cases
  stop_callback.cpp condition_variable_any.h counting_semaphore.cpp binary_semaphore.cpp latch.cpp
  barrier.cpp header.cpp atomic_wait.cpp member_wait.cpp member_notify.cpp clean.cpp)
set(reasons
  "uses std::stop_callback."
  "uses std::condition_variable_any, whose waits on a stop token use std::stop_callback."
  "uses a semaphore."
  "uses a semaphore."
  "uses std::latch."
  "uses std::barrier."
  "uses the header of a semaphore, a latch or a barrier."
  "uses an atomic wait."
  "uses the atomic done to wait or to wake."
  "uses the atomic ready_ to wait or to wake."
  "")
foreach(case reason IN ZIP_LISTS cases reasons)
  file(REMOVE_RECURSE ${work})
  file(COPY ${fixtures}/flag.h ${fixtures}/${case} DESTINATION ${work}/src)
  if(reason)
    set(said "src/${case} ${reason} With GCC 12 on Windows such a wait can lose its wake-up")
  else()
    set(said "")
  endif()
  expect_check(${case} "${reason}" "${said}"
    COMMAND ${CMAKE_COMMAND} -D root=${work} -P ${source}/cmake/waits.cmake)
endforeach()

# The sources themselves.
expect_check("the sources" NO ""
  COMMAND ${CMAKE_COMMAND} -D root=${source} -P ${source}/cmake/waits.cmake)
