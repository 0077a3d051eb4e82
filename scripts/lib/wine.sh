# Wine in a box: no network but loopback, a prefix of its own, and nothing left behind.
source "$root/scripts/lib/apt.sh"

install_wine() {
  install_packages "${wine_packages[@]}"
}

# isolated COMMAND...: becomes COMMAND, in a new network namespace that has only loopback. The
# update client calls out to routers and the local network, so nothing that may start it runs outside.
isolated() {
  local unshare=(unshare --net)
  "${unshare[@]}" true 2>/dev/null || unshare+=(--map-current-user --keep-caps)
  # At a random address, the 64-bit loader's heap lands on a page that Wine needs once in some
  # thousand starts, and the program does not run.
  setarch -R true 2>/dev/null && unshare+=(setarch -R)
  exec "${unshare[@]}" sh -c 'ip link set lo up && exec "$@"' isolated "$@"
}

# Wine finds its libraries, its data and the loader of a child process relative to the running
# loader, so a private copy of that folder decides how every 32-bit process is started.
lay_out_loaders() {
  mkdir -p lib/wine
  ln -s /usr/lib/{i386,x86_64}-linux-gnu lib/
  ln -s /usr/share share
  ln -s /usr/lib/wine/wineserver lib/wine/
  cp /usr/lib/wine/{wine,wine64} lib/wine/
  lib/wine/wine --version &>/dev/null || emulate_32_bit_loader
}

# For kernels that run no 32-bit code. Debian 12's own qemu ignores MAP_FIXED_NOREPLACE, which
# costs Wine 40 seconds at every start.
emulate_32_bit_loader() {
  unpack_backport qemu-user
  cp files/usr/bin/qemu-i386 lib/wine/
  rm -r files ./*.deb
  mv lib/wine/wine lib/wine/wine.elf
  cat >lib/wine/wine <<'LOADER'
#!/bin/sh
WINELOADERNOEXEC=1 exec "${0%/*}/qemu-i386" -0 "$0" "$0.elf" "$@"
LOADER
  chmod +x lib/wine/wine
}

# A new prefix, split into the big files that all boxes share and the rest, which each box copies.
make_template() {
  say "Setting up a Wine prefix; later runs copy it"
  # Only the 64-bit loader makes a prefix for both widths. Without a home it links no user folders.
  (HOME=/nonexistent DISPLAY='' WINEPREFIX=$PWD/own isolated sh -c 'wine64 wineboot -i && wineserver -w')
  forget_server own
  cp -al own shared
  find own/drive_c -type f -size +32k -delete
  find own ! -type d -printf 'shared/%P\0' | xargs -0 rm
}

# Debian's Wine keeps a prefix's socket in a temporary folder, whose name it notes in the prefix.
forget_server() {
  [[ -s $1/wineserver ]] || return 0
  rm -rf "${TMPDIR:-/tmp}/$(<"$1/wineserver")" "$1/wineserver"
}

# Puts Wine on the PATH and names the prefix to copy in $template.
prepare_wine() {
  install_wine
  local folder
  folder=$TARNEL_CACHE/wine-$(dpkg-query -W -f '${Version}' wine64)
  export PATH=$folder/loaders/lib/wine:$PATH LC_ALL=C.UTF-8 WINEDEBUG=${WINEDEBUG:--all}
  # No offers to download Mono or Gecko, no menu entries, and a crash waits for no debugger.
  export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe,winedbg.exe=;${WINEDLLOVERRIDES-}"
  template=$folder/template
  cached "$folder/loaders" lay_out_loaders
  cached "$template" make_template
}
