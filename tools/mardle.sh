#!/usr/bin/env bash
# One entry for a fresh Debian machine: installs what is missing, builds, then runs the
# client ("run") or every test ("test"). Safe to run again; works as root or through sudo.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${MARDLE_BUILD_DIR:-$here/build}
build_type=${MARDLE_BUILD_TYPE:-RelWithDebInfo}

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_packages() {
  local wanted missing=()
  wanted=$(grep -v -E '^\s*(#|$)' "$here/tools/packages.txt")
  for pkg in $wanted; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  as_root apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

build() {
  cmake -S "$here" -B "$build_dir" -DCMAKE_BUILD_TYPE="$build_type" "$@" >/dev/null
  cmake --build "$build_dir" --parallel "$(nproc)"
}

case "${1:-}" in
  run)
    install_packages
    build
    shift
    exec "$build_dir/stage/Mardle/Mardle" "$@"
    ;;
  test)
    install_packages
    build
    cd "$build_dir"
    QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)" --timeout 600
    ;;
  *)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac
