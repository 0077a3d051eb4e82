# cmake -D uses=<file> -D folder=<folder> -D src=<folder> -D build=<folder> -D objects=<file>
# -P folder_order.cmake: fails when an object of src/<folder> read a header of a folder of src that
# <folder> does not use. <file> lists the folders and what each may include. The compiler's own list
# of the headers that it read for the object (kept by cmake/keep_headers) is judged, so an include
# counts however it is spelt, and one that the preprocessor skips does not.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/object_files.cmake)
include(${uses})
cmake_path(GET src FILENAME src_name)

foreach(object IN LISTS objects)
  object_source(${object} source)
  set(list ${object}.headers)
  if(NOT EXISTS ${list})
    message(SEND_ERROR "${source}: the compiler left no list of the headers that it read \
(${list}), so its includes cannot be judged")
    continue()
  endif()
  file(READ ${list} headers)
  # Make's rule "object: source header...", its lines joined; only the files of src matter.
  string(REPLACE "\\\n" " " headers "${headers}")
  string(REGEX REPLACE "^[^:]*:[ \t]" "" headers "${headers}")
  string(REGEX MATCHALL "[^ \t\n]*${src_name}/[^ \t\n]+" headers "${headers}")
  set(reported "")
  foreach(header IN LISTS headers)
    cmake_path(ABSOLUTE_PATH header BASE_DIRECTORY ${build} NORMALIZE)
    cmake_path(IS_PREFIX src ${header} NORMALIZE is_in_src)
    if(NOT is_in_src)
      continue()
    endif()
    cmake_path(RELATIVE_PATH header BASE_DIRECTORY ${src} OUTPUT_VARIABLE shown)
    cmake_path(GET shown PARENT_PATH included)
    if(included IN_LIST folders AND NOT included IN_LIST uses_${folder}
        AND NOT shown IN_LIST reported)
      list(APPEND reported ${shown})
      message(SEND_ERROR "${source} includes src/${shown}, from src/${included}, which \
src/${folder} does not use")
    endif()
  endforeach()
endforeach()
