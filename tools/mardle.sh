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

configure() {
  cmake -S "$here" -B "$build_dir" -DCMAKE_BUILD_TYPE="$build_type" >/dev/null
}

# The build's own step lines, left out of what is shown of its output.
step_lines='^\[ *[0-9]+%\] |^\[[0-9]+/[0-9]+\] |^(Built target|Scanning dependencies|Consolidate compiler)'

# Builds the given targets (everything without any) quietly: one progress line kept up to
# date on a terminal, a line at every tenth otherwise; on a failure, or when the compiler
# warned, the build's own lines (the compiler's errors and warnings) in full.
build() {
  local targets=() log status
  [ $# -gt 0 ] && targets=(--target "$@")
  log=$(mktemp)
  set +o pipefail
  cmake --build "$build_dir" --parallel "$(nproc)" "${targets[@]}" 2>&1 | tee "$log" | progress
  status=${PIPESTATUS[0]}
  set -o pipefail
  if [ "$status" -ne 0 ]; then
    grep -v -E "$step_lines" "$log" >&2 || true
    echo "The build failed; its whole output: $log" >&2
    return "$status"
  fi
  if grep -q 'warning:' "$log"; then
    grep -v -E "$step_lines" "$log" >&2 || true
  fi
  rm -f "$log"
}

# The build's step lines ("[ 42%] ..." from make, "[21/50] ..." from ninja), shown as one
# line that counts up.
progress() {
  local line percent shown=-1
  while IFS= read -r line; do
    if [[ $line =~ ^\[\ *([0-9]+)%\] ]]; then
      percent=${BASH_REMATCH[1]}
    elif [[ $line =~ ^\[([0-9]+)/([0-9]+)\] ]]; then
      percent=$((BASH_REMATCH[1] * 100 / BASH_REMATCH[2]))
    else
      continue
    fi
    if [ -t 1 ]; then
      printf '\rBuilding: %3d%%' "$percent"
    elif [ $((percent / 10)) -ne "$shown" ]; then
      shown=$((percent / 10))
      echo "Building: $percent%"
    fi
  done
  if [ -t 1 ]; then echo; fi
  return 0
}

case "${1:-}" in
  run)
    install_packages
    configure
    build mardle_client_tree
    shift
    exec "$build_dir/stage/Mardle/Mardle" "$@"
    ;;
  test)
    install_packages
    configure
    build
    cd "$build_dir"
    QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)" --timeout 600
    ;;
  *)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac
