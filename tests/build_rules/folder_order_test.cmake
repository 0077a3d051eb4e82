# cmake -D source=<project> -D work=<folder> -D width=<i686|x86_64> -P folder_order_test.cmake:
# each spelling in forms/ of an include of src/index by src/core, which core does not use, is
# compiled as a file of src/core and refused by cmake/folder_order.cmake; the fixture's own files,
# which include only what their folders use, and the forms that the preprocessor skips or that
# reach core's own header pass.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/expect.cmake)
set(fixture ${CMAKE_CURRENT_LIST_DIR}/folder_order)

file(REMOVE_RECURSE ${work})
file(WRITE ${work}/uses.cmake "list(APPEND folders core index)\nset(uses_core core)\n\
set(uses_index index core)\n")
file(COPY ${fixture}/src DESTINATION ${work})
set(flags -I${work}/src -isystem ${fixture}/third_party)

set(slips
  angle_brackets climbing spaced through_core plain macro digraph commented_directive)
set(clean in_comment if_zero macro_own)
set(objects "")
foreach(form IN LISTS slips clean)
  file(COPY ${fixture}/forms/${form}.cpp DESTINATION ${work}/src/core)
  compile(core ${work}/src/core/${form}.cpp object ${flags})
  list(APPEND objects ${object})
endforeach()
compile(core ${work}/src/core/clean.cpp object ${flags})
list(APPEND objects ${object})
list(TRANSFORM slips REPLACE "(.+)" "src/core/\\1.cpp")
list(TRANSFORM clean REPLACE "(.+)" "src/core/\\1.cpp")
set(judged uses=${work}/uses.cmake src=${work}/src)
expect_judged(folder_order "includes src/index/job_pool.h, from src/index, which src/core does not \
use" "${objects}" DEFINE folder=core ${judged} REFUSED ${slips} PASSED ${clean} src/core/clean.cpp)

compile(index ${work}/src/index/job_pool.cpp object ${flags})
expect_judged(folder_order "" ${object} DEFINE folder=index ${judged} PASSED src/index/job_pool.cpp)
