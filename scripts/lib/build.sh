# Building with the presets of CMakePresets.json.
source "$root/scripts/lib/apt.sh"

install_compilers() {
  install_packages cmake ninja-build ccache g++ dpkg-dev xz-utils googletest libboost-dev \
    g++-mingw-w64-{i686,x86-64}-posix
}

# build PRESET [TARGET...]
build() {
  local preset=$1
  shift
  say "Building $preset"
  [[ $preset != fuzz ]] || install_packages clang-14 libclang-rt-14-dev
  [[ -e $root/build/$preset/build.ninja ]] || cmake -S "$root" --preset "$preset" >/dev/null
  cmake --build "$root/build/$preset" ${1:+--target "$@"} >&2
}
