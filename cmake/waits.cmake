# cmake -D root=<folder> -P waits.cmake: fails when a source file of <folder>/src or <folder>/tests
# waits in a way that can lose its wake-up. With GCC 12 on Windows, std::stop_callback and what is
# built on it or like it (a wait on a stop token, semaphores, latches, barriers, atomic waits) can
# miss the call that should end the wait, and the thread then waits for ever. The files under
# tests/build_rules hold such waits on purpose, to show that this check finds them.
cmake_minimum_required(VERSION 3.25)

set(advice "wait on an event (platform/event.h), or poll with a short period and look at the stop \
token, as the updater and the setup's pause do")
set(atomic_waits "wait|notify_one|notify_all")
set(word_start "(^|[^A-Za-z0-9_])")
set(word_end "[^A-Za-z0-9_]")
# What a file may not name, and the pattern that finds it.
set(names
  "std::stop_callback"
  "std::condition_variable_any, whose waits on a stop token use std::stop_callback"
  "a semaphore"
  "std::latch"
  "std::barrier"
  "the header of a semaphore, a latch or a barrier"
  "an atomic wait")
set(patterns
  "std::stop_callback${word_end}"
  "std::condition_variable_any${word_end}"
  "std::(counting|binary)_semaphore${word_end}"
  "std::latch${word_end}"
  "std::barrier${word_end}"
  "#[ \t]*include[ \t]*<(semaphore|latch|barrier)>"
  "${word_start}atomic(_flag)?_(${atomic_waits})(_explicit)?[ \t\n]*\\(")

# The text of a file without its comments and literals, which may speak of any of these.
function(read_code file out)
  file(READ ${file} code)
  # An include is kept: its header is looked at below.
  string(REGEX REPLACE "#[ \t]*include[ \t]*\"([^\"\n]+)\"" "#include <\\1>" code "${code}")
  string(REGEX REPLACE "R\"\\(([^)]|\\)+[^)\"])*\\)+\"" " " code "${code}")
  string(REGEX REPLACE
    "/\\*([^*]|\\*+[^*/])*\\*+/|//[^\n]*|\"([^\"\\\\\n]|\\\\.)*\"|'([^'\\\\\n]|\\\\[^'\n]*)'" " "
    code "${code}")
  set(${out} "${code}" PARENT_SCOPE)
endfunction()

# The names that the code declares as atomics: `std::atomic<bool> done`, `std::atomic_flag& f`.
function(atomic_names code out)
  set(names "")
  string(REGEX MATCHALL
    "std::atomic(_[a-z0-9_]+)?(<[^;{}()]*>)?[ \t\n]*[&*]*[ \t\n]*[A-Za-z_][A-Za-z0-9_]*"
    declarations "${code}")
  foreach(declaration IN LISTS declarations)
    string(REGEX MATCH "[A-Za-z_][A-Za-z0-9_]*$" name "${declaration}")
    if(NOT name STREQUAL "const")
      list(APPEND names ${name})
    endif()
  endforeach()
  set(${out} ${names} PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE files ${root}/src/*.h ${root}/src/*.cpp ${root}/tests/*.h ${root}/tests/*.cpp)
foreach(file IN LISTS files)
  cmake_path(RELATIVE_PATH file BASE_DIRECTORY ${root} OUTPUT_VARIABLE shown)
  if(shown MATCHES "^tests/build_rules/")
    continue()
  endif()
  read_code(${file} code)
  set(found "")
  foreach(what pattern IN ZIP_LISTS names patterns)
    if(code MATCHES "${pattern}")
      list(APPEND found "${what}")
    endif()
  endforeach()

  # An atomic's waits look like those of an event, so they are told apart by the atomics that the
  # file and the headers that it includes from this project declare.
  atomic_names("${code}" atomics)
  string(REGEX MATCHALL "#include <[^>\n]+>" includes "${code}")
  cmake_path(GET file PARENT_PATH folder)
  foreach(include IN LISTS includes)
    string(REGEX MATCH "<(.+)>" _ "${include}")
    set(header_name ${CMAKE_MATCH_1})
    foreach(base IN ITEMS ${folder} ${root}/src ${root}/tests)
      if(EXISTS ${base}/${header_name})
        read_code(${base}/${header_name} header)
        atomic_names("${header}" declared)
        list(APPEND atomics ${declared})
        break()
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES atomics)
  foreach(atomic IN LISTS atomics)
    if(code MATCHES "${word_start}${atomic}[ \t\n]*(\\.|->)[ \t\n]*(${atomic_waits})[ \t\n]*\\(")
      list(APPEND found "the atomic ${atomic} to wait or to wake")
    endif()
  endforeach()

  foreach(what IN LISTS found)
    message(SEND_ERROR "${shown} uses ${what}. With GCC 12 on Windows such a wait can lose its \
wake-up and hang; ${advice}.")
  endforeach()
endforeach()
