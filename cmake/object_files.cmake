# What the checks of cmake/waits.cmake, function_lookups.cmake and folder_order.cmake share. They
# run as `cmake -D objects=<file> -D build=<folder> [-D nm=<nm>] -P <check>` on the object files
# that the compiler made, which <file> lists a line each, before the target that holds them is
# linked. <folder> is where the compiler ran.
file(STRINGS ${objects} objects)

# The source file of an object, as the build names it: src/core/log.cpp for
# <build>/src/core/CMakeFiles/core.dir/log.cpp.obj.
function(object_source object out)
  cmake_path(RELATIVE_PATH object BASE_DIRECTORY ${build} OUTPUT_VARIABLE source)
  string(REGEX REPLACE "CMakeFiles/[^/]+\\.dir/" "" source "${source}")
  string(REGEX REPLACE "\\.(obj|o)$" "" source "${source}")
  # The build spells a source outside the target's folder with "__" for "..".
  string(REGEX REPLACE "(^|/)__/" "\\1../" source "${source}")
  cmake_path(NORMAL_PATH source)
  set(${out} ${source} PARENT_SCOPE)
endfunction()

# Sets `out` to the objects that refer to a symbol that `symbol` matches whole and that they do not
# define: what they call or read from elsewhere.
function(objects_referring_to symbol out)
  execute_process(COMMAND ${nm} --undefined-only --print-file-name ${objects}
    OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX MATCHALL "[^\n]+: +U ${symbol}\n" lines "${symbols}")
  set(found "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE ": +U [^\n]+\n$" "" object "${line}")
    list(APPEND found ${object})
  endforeach()
  list(REMOVE_DUPLICATES found)
  set(${out} ${found} PARENT_SCOPE)
endfunction()
