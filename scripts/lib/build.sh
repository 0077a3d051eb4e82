# Building with the presets of CMakePresets.json.
source "$root/scripts/lib/apt.sh"

install_compilers() {
  install_packages "${compiler_packages[@]}"
}

# build PRESET [TARGET...]
build() {
  local preset=$1
  shift
  say "Building $preset"
  [[ $preset != fuzz ]] || install_packages "${fuzz_packages[@]}"
  [[ -e $root/build/$preset/build.ninja ]] || cmake -S "$root" --preset "$preset" >/dev/null
  cmake --build "$root/build/$preset" ${1:+--target "$@"} >&2
}
