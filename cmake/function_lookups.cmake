# cmake -D src=<folder> -P function_lookups.cmake: fails when a file of <folder> finds a function by
# name other than through the table of src/platform/system_functions.h, whose entries a test reads
# against the import libraries. Only the table's look-up and the companion, which stands alone and
# reads the table itself, call GetProcAddress.
cmake_minimum_required(VERSION 3.25)
set(allowed platform/win32.cpp install64/install64.cpp)
file(GLOB_RECURSE files RELATIVE ${src} ${src}/*.h ${src}/*.cpp)
foreach(file IN LISTS files)
  if(file IN_LIST allowed)
    continue()
  endif()
  # Outside a line comment.
  file(STRINGS ${src}/${file} calls REGEX "^([^/]|/[^/])*GetProcAddress")
  if(calls)
    message(SEND_ERROR "src/${file} calls GetProcAddress: add the function to the table of "
      "src/platform/system_functions.h and find it with find_function, so that a test checks "
      "its name and library")
  endif()
endforeach()
