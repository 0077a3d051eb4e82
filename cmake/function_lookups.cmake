# cmake -D nm=<nm> -D build=<folder> -D objects=<file> -P function_lookups.cmake: fails when an
# object file of src finds a function by name other than through the table of
# src/platform/system_functions.h, whose entries a test reads against the import libraries. Only
# the table's look-up calls GetProcAddress, and the front end of 7-Zip, whose console code makes
# look-ups of its own. The object tells, however the source spells the call.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/object_files.cmake)
set(allowed src/platform/win32.cpp src/archive/front_end.cpp)

# An import: __imp_GetProcAddress, or __imp__GetProcAddress@8 in 32 bits.
objects_referring_to("(__imp_)?_?GetProcAddress(@8)?" looking)
foreach(object IN LISTS looking)
  object_source(${object} source)
  if(NOT source IN_LIST allowed)
    message(SEND_ERROR "${source} calls GetProcAddress (its object imports it): add the function \
to the table of src/platform/system_functions.h and find it with find_function, so that a test \
checks its name and library")
  endif()
endforeach()
