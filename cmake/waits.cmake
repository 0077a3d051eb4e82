# cmake -D nm=<nm> -D build=<folder> -D objects=<file> -P waits.cmake: fails when an object file
# for Windows waits in a way that can lose its wake-up. With GCC 12 on Windows, an atomic's wait,
# a semaphore's, a latch's, a barrier's, std::stop_callback's and condition_variable_any's on a stop
# token can miss the call that should end it, and the thread then waits for ever. Each of them,
# however it is spelt, leaves an object that calls pthread_cond_wait itself, which the waits of the
# program do not: tarnel::event's, std::condition_variable's (whose wait without a limit is in the
# library, and whose timed waits call pthread_cond_timedwait) and a std::jthread's.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/object_files.cmake)

# A 32-bit symbol starts with an underscore.
objects_referring_to("_?pthread_cond_wait" waiting)
foreach(object IN LISTS waiting)
  object_source(${object} source)
  message(SEND_ERROR "${source} waits in a way that can lose its wake-up: its object calls \
pthread_cond_wait, as an atomic wait, a semaphore, a latch, a barrier, std::stop_callback or a \
wait of std::condition_variable_any on a stop token does. With GCC 12 on Windows such a wait can \
hang; wait on an event (platform/event.h), or poll with a short period and look at the stop token, \
as the updater and the setup's pause do.")
endforeach()
