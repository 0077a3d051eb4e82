# Everything that the project needs comes through apt, from the machine's own mirrors.

# What each step installs, named here once. Each script installs its own list, and scripts/test
# installs all of them before anything runs beside its tests.
compiler_packages=(cmake ninja-build ccache g++ dpkg-dev xz-utils googletest libboost-dev
  g++-mingw-w64-{i686,x86-64}-posix)
fuzz_packages=(clang-14 libclang-rt-14-dev)
tidy_packages=(clang-tidy-14)
format_packages=(clang-format-14)
wine_packages=(wine wine64 wine32:i386 fonts-wine fonts-liberation xvfb iproute2)
e2e_packages=(7zip xdotool python3-{libtorrent,pefile,pil,pytest,pytest-xdist})
bench_packages=(7zip xdotool python3-{libtorrent,pil})
demo_packages=(7zip python3-pil)
# Each once, or install_packages would count fewer installed than it was asked for.
mapfile -t every_package < <(printf '%s\n' "${compiler_packages[@]}" "${fuzz_packages[@]}" \
  "${tidy_packages[@]}" "${format_packages[@]}" "${wine_packages[@]}" "${e2e_packages[@]}" \
  "${bench_packages[@]}" "${demo_packages[@]}" | sort -u)

# install_packages NAME...: installs those that are missing. Once TARNEL_INSTALLED_FIRST is set
# (install_first), it only lets through names that were installed then: apt may rewrite what other
# work is reading, as Wine's 32-bit packages upgrade the C library's headers.
install_packages() {
  local name installed
  if [[ -v TARNEL_INSTALLED_FIRST ]]; then
    for name; do
      [[ " $TARNEL_INSTALLED_FIRST " == *" $name "* ]] && continue
      say "$name would be installed while other work runs; install it before that starts"
      return 1
    done
    return 0
  fi
  installed=$(dpkg-query -W -f '${db:Status-Status}\n' "$@" 2>/dev/null | grep -cx installed) || true
  ((installed == $#)) && return
  say "Installing Debian packages"
  [[ $* == *:i386* ]] && as_root dpkg --add-architecture i386
  as_root apt-get update -qq >&2
  as_root env DEBIAN_FRONTEND=noninteractive \
    apt-get install -qq --no-install-recommends -o DPkg::Lock::Timeout=600 "$@" >&2
}

# install_first NAME...: installs NAME..., and from then on lets this script and those that it
# starts ask for nothing else.
install_first() {
  install_packages "$@"
  export TARNEL_INSTALLED_FIRST="$*"
}

# mirror_of SUITE: where this machine gets that suite of Debian.
mirror_of() {
  apt-get indextargets --format '$(REPO_URI)' 'Origin: Debian' "Codename: $1" | sed -n 1p
}

# private_apt SOURCES ARGUMENT...: apt-get on the given lines of a sources list. Signatures are
# checked as always, and the machine's own lists stay as they are.
private_apt() {
  local state
  state=$(mktemp -d)
  mkdir "$state/lists"
  echo "$1" >"$state/sources.list"
  shift
  local options=(-qq -o "Dir::Etc::SourceList=$state/sources.list" -o Dir::Etc::SourceParts=/dev/null
    -o "Dir::State::Lists=$state/lists" -o "Dir::Cache=$state" -o "APT::Sandbox::User=$(id -un)")
  apt-get "${options[@]}" update
  apt-get "${options[@]}" "$@"
  rm -rf "$state"
}

# Container images come without package lists, which are what names the mirrors.
need_package_lists() {
  [[ -n $(mirror_of bookworm) ]] || as_root apt-get update -qq
}

# unpack_source PACKAGE: Debian's source of PACKAGE, as ./source.
unpack_source() {
  say "Fetching the source of $1"
  need_package_lists
  local suite mirror sources=
  for suite in bookworm bookworm-security; do
    mirror=$(mirror_of $suite)
    sources+=${mirror:+"deb-src $mirror $suite main"$'\n'}
  done
  private_apt "$sources" source --download-only "$1"
  dpkg-source -q --no-check -x ./*.dsc source  # apt has checked it
}

# unpack_backport PACKAGE: the files of PACKAGE from the backports, as ./files.
unpack_backport() {
  say "Fetching $1 from the backports"
  need_package_lists
  private_apt "deb $(mirror_of bookworm) bookworm-backports main" download "$1/bookworm-backports"
  dpkg-deb -x ./*.deb files
}
