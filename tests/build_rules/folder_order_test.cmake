# cmake -D source=<project> -D work=<folder> -P folder_order_test.cmake: cmake/folder_order.cmake
# fails on each spelling in forms/ of an include of src/index by src/core, which core does not use,
# and passes the fixture's own files, which include only what their folders use.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/expect.cmake)
set(fixture ${CMAKE_CURRENT_LIST_DIR}/folder_order)

file(REMOVE_RECURSE ${work})
file(WRITE ${work}/uses.cmake "list(APPEND folders core index)\nset(uses_core core)\n\
set(uses_index index core)\n")
set(check COMMAND ${CMAKE_COMMAND} -D uses=${work}/uses.cmake -D src=${work}/src
  -P ${source}/cmake/folder_order.cmake)

set(forms angle_brackets.cpp climbing.cpp spaced.cpp through_core.cpp plain.cpp macro.cpp)
set(reasons "" "" "" "" ""
  "includes by a name that is not written out, which the build cannot judge")
foreach(form reason IN ZIP_LISTS forms reasons)
  file(REMOVE_RECURSE ${work}/src)
  file(COPY ${fixture}/src DESTINATION ${work})
  file(COPY ${fixture}/forms/${form} DESTINATION ${work}/src/core)
  if(NOT reason)
    set(reason "includes from src/index, which src/core does not use")
  endif()
  expect_check(${form} YES "src/core/${form} ${reason}" ${check})
endforeach()

file(REMOVE_RECURSE ${work}/src)
file(COPY ${fixture}/src DESTINATION ${work})
expect_check(clean.cpp NO "" ${check})
