# What every script starts with: strict mode, the project's folders and a few verbs.
set -euo pipefail

root=$(realpath "$(dirname "${BASH_SOURCE[0]}")/../..")
export TARNEL_CACHE=${TARNEL_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tarnel}
mkdir -p "$TARNEL_CACHE"

say() { echo "==> $*" >&2; }

as_root() {
  if ((EUID == 0)); then "$@"; else sudo "$@"; fi
}

# cached FOLDER COMMAND...: unless FOLDER is complete, runs COMMAND in a new, empty FOLDER.
# Checkouts share the cache, so one of them does the work while the others wait.
cached() {
  local folder=$1
  shift
  [[ -e $folder/.complete ]] && return
  mkdir -p "${folder%/*}"
  (
    flock 9
    [[ -e $folder/.complete ]] && exit
    rm -rf "$folder"
    mkdir "$folder"
    cd "$folder"
    "$@" >&2 9>&-
    touch .complete
  ) 9>"$folder.lock"
}
