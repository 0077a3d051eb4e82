# cmake -D source=<project> -D work=<folder> -D width=<i686|x86_64>
# -P function_lookups_test.cmake: the fixtures of function_lookups/, compiled for Windows, are
# judged by cmake/function_lookups.cmake: it refuses a call of GetProcAddress however it is spelt,
# except in the two files that may make one, and passes a file that only names it.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/expect.cmake)
set(fixtures ${CMAKE_CURRENT_LIST_DIR}/function_lookups)

file(REMOVE_RECURSE ${work})
set(objects "")
set(refused "")
foreach(case IN ITEMS call pasted spliced after_address)
  compile(core ${fixtures}/${case}.cpp object)
  list(APPEND objects ${object})
  list(APPEND refused src/core/${case}.cpp)
endforeach()
compile(core ${fixtures}/commented.cpp object)
list(APPEND objects ${object})
# The table's look-up, and 7-Zip's console code.
foreach(allowed IN ITEMS platform/win32 archive/front_end)
  cmake_path(GET allowed PARENT_PATH folder)
  file(MAKE_DIRECTORY ${work}/${folder})
  file(COPY_FILE ${fixtures}/call.cpp ${work}/${allowed}.cpp)
  compile(${folder} ${work}/${allowed}.cpp object)
  list(APPEND objects ${object})
endforeach()
expect_judged(function_lookups "calls GetProcAddress (its object imports it)" "${objects}"
  REFUSED ${refused} PASSED src/core/commented.cpp src/platform/win32.cpp src/archive/front_end.cpp)
