#!/bin/sh
# The browser module takes the client's code from the program: every symbol it needs must be
# defined by the program (which exports its own) or by the libraries the module links.
# Usage: BrowserModuleSymbols.sh MODULE PROGRAM
set -eu
module=$1
program=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
nm -D --undefined-only "$module" | awk '$1 == "U" { sub(/@.*/, "", $2); print $2 }' | sort -u > "$work/needed"
{
    nm -D --defined-only "$program"
    for library in $(ldd "$module" | awk '/=>/ { print $3 }'); do
        nm -D --defined-only "$library"
    done
} | awk '{ sub(/@.*/, "", $3); print $3 }' | sort -u > "$work/defined"
missing=$(comm -23 "$work/needed" "$work/defined")
if [ -n "$missing" ]; then
    echo "symbols the browser module needs and the program does not define:"
    echo "$missing"
    exit 1
fi
