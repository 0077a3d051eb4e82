# The libraries of others. Each has a recipe in dependencies/ that builds it from Debian's source
# and exports its targets. The result is kept outside the checkout, so that a clean build is quick.

function(tarnel_output_of variable)
  execute_process(COMMAND ${ARGN} OUTPUT_VARIABLE output OUTPUT_STRIP_TRAILING_WHITESPACE
    COMMAND_ERROR_IS_FATAL ANY)
  set(${variable} ${output} PARENT_SCOPE)
endfunction()

function(tarnel_dependency name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "SOURCE" "FETCH")
  if(arg_FETCH)
    tarnel_output_of(arg_SOURCE ${PROJECT_SOURCE_DIR}/scripts/lib/fetch-source ${arg_FETCH})
  endif()

  set(recipe ${CMAKE_CURRENT_LIST_DIR}/dependencies/${name})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${recipe}/CMakeLists.txt)
  file(READ ${recipe}/CMakeLists.txt steps)
  string(SHA1 key
    "${steps} ${arg_SOURCE} ${CMAKE_CXX_COMPILER} ${CMAKE_CXX_COMPILER_VERSION} ${CMAKE_CXX_FLAGS}")
  string(SUBSTRING ${key} 0 12 key)

  set(options -DSOURCE=${arg_SOURCE})
  if(CMAKE_TOOLCHAIN_FILE)
    list(APPEND options --toolchain ${CMAKE_TOOLCHAIN_FILE})
  else()
    list(APPEND options
      -DCMAKE_C_COMPILER=${CMAKE_C_COMPILER} -DCMAKE_CXX_COMPILER=${CMAKE_CXX_COMPILER})
  endif()
  tarnel_output_of(built
    ${PROJECT_SOURCE_DIR}/scripts/lib/build-dependency ${name}-${key} ${recipe} ${options})
  include(${built}/targets.cmake)
endfunction()

tarnel_dependency(sevenzip FETCH 7zip 26.02)
# Codecs and formats announce themselves from static constructors that nothing refers to, so a
# linker would leave them in their library.
target_link_libraries(sevenzip::reader INTERFACE $<TARGET_OBJECTS:sevenzip::codecs>)

if(WIN32)
  # SetupAPI exports a MyFree too. This keeps it behind 7-Zip's on the linker's command line.
  target_link_libraries(sevenzip::lzma INTERFACE setupapi)
  target_link_libraries(sevenzip::console INTERFACE $<TARGET_OBJECTS:sevenzip::formats>)
  # The reader defines the GUIDs; this include guard keeps Main.cpp from doing so again.
  target_compile_definitions(sevenzip::console INTERFACE ZIP7_INC_COMMON_MY_INITGUID_H)
  tarnel_dependency(webp FETCH libwebp 1.2.4)
  tarnel_dependency(torrent FETCH libtorrent-rasterbar 2.0.8)
endif()

if(TARNEL_UNIT_TESTS)
  tarnel_dependency(googletest SOURCE /usr/src/googletest)
endif()
