# How Tarnel's own code is compiled and linked.
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_CXX_FLAGS_DEBUG "-O1 -g1")

set(TARNEL_WARNINGS -Wall -Wextra -Wpedantic -Wconversion -Wno-sign-conversion -Werror)
add_compile_options("$<$<COMPILE_LANGUAGE:C,CXX>:${TARNEL_WARNINGS}>")

if(WIN32)
  # The 32-bit program carries a 64-bit companion.
  find_program(TARNEL_CXX64 x86_64-w64-mingw32-g++-posix REQUIRED)

  add_compile_definitions(NOMINMAX)
  add_link_options(-static -s LINKER:--gc-sections,--dynamicbase,--nxcompat,--no-insert-timestamp)
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    add_link_options(LINKER:--large-address-aware)
  endif()
endif()

if(TARNEL_SANITIZERS)
  add_compile_definitions(_GLIBCXX_ASSERTIONS)
  add_compile_options(
    -fsanitize=${TARNEL_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${TARNEL_SANITIZERS})
endif()

# Each compile keeps the compiler's list of the headers that it read, by which
# cmake/folder_order.cmake judges the object. With paths taken relative to the checkout, all
# checkouts share what one has compiled.
set(CMAKE_CXX_COMPILER_LAUNCHER ${PROJECT_SOURCE_DIR}/cmake/keep_headers)
find_program(CCACHE ccache)
if(CCACHE)
  list(APPEND CMAKE_CXX_COMPILER_LAUNCHER
    env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 ${CCACHE})
endif()
