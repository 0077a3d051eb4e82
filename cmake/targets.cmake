# The kinds of target that Tarnel's folders declare. USES names the libraries of other folders,
# dependencies (sevenzip::reader) and system libraries (setupapi).

# The revision is written once, in src/core/about.h, and the program is named after it.
set(about ${PROJECT_SOURCE_DIR}/src/core/about.h)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${about})
file(STRINGS ${about} revision REGEX "^constexpr int REVISION = [0-9]+;$")
string(REGEX MATCH "[0-9]+" TARNEL_REVISION "${revision}")

# tarnel_check_objects(<target> <check>... [OBJECTS_OF <target>...]): before <target> is linked,
# each cmake/<check>.cmake judges the objects that the compiler made for it, and those of the object
# libraries linked with them, so that the build stops at the object that breaks a rule and the
# target is not made. The checks that read symbols are for Windows, where the waits that they
# refuse hang and GetProcAddress exists.
function(tarnel_check_objects target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "OBJECTS_OF")
  cmake_path(RELATIVE_PATH CMAKE_CURRENT_SOURCE_DIR BASE_DIRECTORY ${PROJECT_SOURCE_DIR}/src
    OUTPUT_VARIABLE folder)
  set(uses ${PROJECT_BINARY_DIR}/folder_order/uses.cmake)
  set(objects ${CMAKE_CURRENT_BINARY_DIR}/${target}.objects)
  set(listed "")
  foreach(holder IN ITEMS ${target} ${arg_OBJECTS_OF})
    string(APPEND listed "$<JOIN:$<TARGET_OBJECTS:${holder}>,\n>\n")
  endforeach()
  file(GENERATE OUTPUT ${objects} CONTENT "${listed}")
  set(commands "")
  foreach(check IN LISTS arg_UNPARSED_ARGUMENTS)
    set(script ${PROJECT_SOURCE_DIR}/cmake/${check}.cmake)
    # The rules' digest, which the checks do not read, links the target again when a rule changes.
    list(APPEND commands COMMAND ${CMAKE_COMMAND}
      -D objects=${objects} -D build=${PROJECT_BINARY_DIR} -D nm=${CMAKE_NM}
      -D src=${PROJECT_SOURCE_DIR}/src -D folder=${folder} -D uses=${uses}
      -D rules=$<TARGET_PROPERTY:${target},tarnel_rules> -P ${script})
  endforeach()
  add_custom_command(TARGET ${target} PRE_LINK ${commands} VERBATIM)
  set_property(GLOBAL APPEND PROPERTY tarnel_checked ${target})
endfunction()

# tarnel_library(<name> [SOURCES ...] [WINDOWS_SOURCES ...] [POSIX_SOURCES ...] [USES ...]): the
# library of the folder that declares it, such as core for src/core or ui_layout for src/ui/layout.
# A folder of headers alone has no sources.
function(tarnel_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;WINDOWS_SOURCES;POSIX_SOURCES;USES")
  if(WIN32)
    set(sources ${arg_SOURCES} ${arg_WINDOWS_SOURCES})
  else()
    set(sources ${arg_SOURCES} ${arg_POSIX_SOURCES})
  endif()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${arg_USES})
    if(WIN32)
      tarnel_check_objects(${name} folder_order waits function_lookups)
    else()
      tarnel_check_objects(${name} folder_order)
    endif()
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${arg_USES})
  endif()

  cmake_path(RELATIVE_PATH CMAKE_CURRENT_SOURCE_DIR BASE_DIRECTORY ${PROJECT_SOURCE_DIR}/src
    OUTPUT_VARIABLE folder)
  set_property(GLOBAL APPEND PROPERTY tarnel_libraries ${name})
  set_property(GLOBAL PROPERTY tarnel_folder_${name} ${folder})
  set_property(GLOBAL PROPERTY tarnel_uses_${name} ${arg_USES})
endfunction()

# Sets `out` to the library and all of Tarnel's own that it uses, directly or through another. Only
# those declared before it count, which also ends a circle.
function(tarnel_used_closure name out)
  set(closure ${name})
  list(FIND libraries ${name} place)
  get_property(uses GLOBAL PROPERTY tarnel_uses_${name})
  foreach(used IN LISTS uses)
    list(FIND libraries "${used}" used_place)
    if(used_place GREATER -1 AND used_place LESS place)
      tarnel_used_closure(${used} below)
      list(APPEND closure ${below})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES closure)
  set(${out} ${closure} PARENT_SCOPE)
endfunction()

# A folder uses only those declared before it, and includes only from those that it uses, so that
# no include runs up the order of the folders. The uses are checked once all folders are declared,
# the headers that each object read by cmake/folder_order.cmake in every build.
function(tarnel_check_folder_order)
  get_property(libraries GLOBAL PROPERTY tarnel_libraries)
  set(order "")
  foreach(name IN LISTS libraries)
    get_property(folder GLOBAL PROPERTY tarnel_folder_${name})
    list(FIND libraries ${name} place)
    get_property(uses GLOBAL PROPERTY tarnel_uses_${name})
    foreach(used IN LISTS uses)
      list(FIND libraries "${used}" used_place)
      if(used_place GREATER place)
        message(SEND_ERROR "src/${folder} uses ${used}, which is declared after it")
      endif()
    endforeach()

    tarnel_used_closure(${name} allowed)
    set(allowed_folders "")
    foreach(used IN LISTS allowed)
      get_property(used_folder GLOBAL PROPERTY tarnel_folder_${used})
      list(APPEND allowed_folders ${used_folder})
    endforeach()
    string(APPEND order "list(APPEND folders ${folder})\nset(\"uses_${folder}\" ${allowed_folders})\n")
  endforeach()

  file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/folder_order/uses.cmake CONTENT "${order}")

  # What the checks of tarnel_check_objects judge by.
  set(rules "${order}")
  foreach(check IN ITEMS object_files folder_order function_lookups waits)
    set(script ${PROJECT_SOURCE_DIR}/cmake/${check}.cmake)
    set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${script})
    file(READ ${script} text)
    string(APPEND rules "${text}")
  endforeach()
  string(SHA1 rules "${rules}")
  get_property(checked GLOBAL PROPERTY tarnel_checked)
  set_property(TARGET ${checked} PROPERTY tarnel_rules ${rules})
endfunction()
cmake_language(DEFER CALL tarnel_check_folder_order)

# tarnel_delay_load(<target> <library> <function>...): the program loads a system library at its
# first call. A delay-load import library takes the usual one's place, so that a call of a function
# that is not listed does not link.
function(tarnel_delay_load target library)
  execute_process(COMMAND ${CMAKE_C_COMPILER} -print-file-name=lib${library}.a
    OUTPUT_VARIABLE usual OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND ${CMAKE_NM} ${usual} OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)

  set(exports "")
  foreach(name ${ARGN})
    # A 32-bit symbol is decorated: "_bind@12".
    if(NOT symbols MATCHES " T (_?(${name}(@[0-9]+)?))\n")
      message(FATAL_ERROR "${library} has no ${name}")
    endif()
    string(APPEND exports "${CMAKE_MATCH_2}\n")
    # The linker drops the code that does the loading unless something asks for it by name.
    target_link_options(${target} PRIVATE LINKER:--undefined=${CMAKE_MATCH_1})
  endforeach()

  set(folder ${CMAKE_CURRENT_BINARY_DIR}/delay_load)
  file(CONFIGURE OUTPUT ${folder}/${library}.def
    CONTENT "LIBRARY ${library}.dll\nEXPORTS\n\${exports}")
  add_custom_command(OUTPUT ${folder}/lib${library}.a DEPENDS ${folder}/${library}.def
    COMMAND ${CMAKE_DLLTOOL} --kill-at --input-def ${library}.def --output-delaylib lib${library}.a
    WORKING_DIRECTORY ${folder})
  target_link_directories(${target} PRIVATE ${folder})
  target_link_libraries(${target} PRIVATE ${folder}/lib${library}.a)
  target_sources(${target} PRIVATE ${folder}/lib${library}.a)
endfunction()

# tarnel_program(<target>): makes an executable the product. The 32-bit one lands in build/dist,
# among everything else that a user copies to a stick.
function(tarnel_program target)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src)
  target_link_options(${target} PRIVATE -mconsole)
  target_sources(${target} PRIVATE $<TARGET_OBJECTS:xp>)
  tarnel_check_objects(${target} waits function_lookups OBJECTS_OF xp)

  set(folder ${PROJECT_BINARY_DIR})
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    cmake_path(REPLACE_FILENAME folder dist)
    add_custom_target(dist_files
      COMMAND ${CMAKE_COMMAND} -E rm -rf ${folder}/tools
      COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/data ${folder}/tools/TRN
      COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/COPYING ${folder}/LICENSE.txt
      COMMENT "Laying out build/dist")
    add_dependencies(${target} dist_files)
  endif()
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME TRN_R${TARNEL_REVISION} RUNTIME_OUTPUT_DIRECTORY ${folder})
endfunction()

# tarnel_tests(<folder> [ON_WINDOWS] SOURCES ... [WINDOWS_SOURCES ...] [POSIX_SOURCES ...]
# [USES ...] [THREADED <suite>...]): the unit tests of a folder, as <folder>_tests. They run on Linux
# and, with ON_WINDOWS, under Wine as well. WINDOWS_SOURCES test the folder's Windows code and run
# under Wine only, without the others unless ON_WINDOWS is given; POSIX_SOURCES run on Linux only,
# where the tools of the build are at hand. The test suites named THREADED start threads:
# they get the label `threads`, and ThreadSanitizer runs those.
function(tarnel_tests folder)
  cmake_parse_arguments(PARSE_ARGV 1 arg "ON_WINDOWS" ""
    "SOURCES;WINDOWS_SOURCES;POSIX_SOURCES;USES;THREADED")
  if(NOT WIN32)
    set(sources ${arg_SOURCES} ${arg_POSIX_SOURCES})
  elseif(arg_ON_WINDOWS)
    set(sources ${arg_SOURCES} ${arg_WINDOWS_SOURCES})
  else()
    set(sources ${arg_WINDOWS_SOURCES})
  endif()
  if(NOT TARNEL_UNIT_TESTS OR NOT sources)
    return()
  endif()
  set(target ${folder}_tests)
  add_executable(${target} ${sources})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${target} PRIVATE
    $<TARGET_NAME_IF_EXISTS:${folder}> ${arg_USES} googletest::main)
  if(WIN32)
    tarnel_check_objects(${target} waits)
    add_test(NAME ${target} COMMAND ${PROJECT_SOURCE_DIR}/scripts/wine-box wine64 $<TARGET_FILE:${target}>)
  else()
    set(discovery TEST_PREFIX ${folder}. DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES)
    if(arg_THREADED)
      list(JOIN arg_THREADED ".*:" threaded)
      gtest_discover_tests(${target} ${discovery} TEST_FILTER "${threaded}.*"
        PROPERTIES LABELS threads)
      gtest_discover_tests(${target} ${discovery} TEST_FILTER "-${threaded}.*")
    else()
      gtest_discover_tests(${target} ${discovery})
    endif()
  endif()
endfunction()
include(GoogleTest)

# tarnel_fuzzer(<name> SOURCES ... USES ...): a libFuzzer program in the fuzz preset. The other
# Linux presets only compile it, which keeps it in step with the code.
function(tarnel_fuzzer name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;USES")
  if(WIN32)
    return()
  elseif(TARNEL_FUZZ)
    add_executable(${name} ${arg_SOURCES})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  else()
    add_library(${name} OBJECT ${arg_SOURCES})
  endif()
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${arg_USES})
endfunction()

# tarnel_test_program(<name> [DLL] SOURCES ... [USES ...]): a Windows program or a stand-in DLL
# for the end-to-end tests and the benchmark, as build/<preset>/helpers/<name>.exe or .dll.
# The target is <name>_helper, which leaves the name itself to the system's import library.
function(tarnel_test_program name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "DLL" "" "SOURCES;USES")
  if(NOT WIN32)
    return()
  endif()
  set(target ${name}_helper)
  if(arg_DLL)
    add_library(${target} SHARED ${arg_SOURCES})
    target_link_options(${target} PRIVATE LINKER:--kill-at)  # exports without "@8", as Windows'
  else()
    add_executable(${target} ${arg_SOURCES})
  endif()
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${target} PRIVATE ${arg_USES})
  set(tests ${PROJECT_SOURCE_DIR}/tests)
  cmake_path(IS_PREFIX tests ${CMAKE_CURRENT_SOURCE_DIR} is_test)
  if(is_test)
    tarnel_check_objects(${target} waits)
  endif()
  set_target_properties(${target} PROPERTIES
    PREFIX "" OUTPUT_NAME ${name} RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/helpers)
  if(NOT TARGET helpers)
    add_custom_target(helpers)
  endif()
  add_dependencies(helpers ${target})
endfunction()
