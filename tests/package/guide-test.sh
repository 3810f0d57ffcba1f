#!/bin/sh
# The guide's pictures come from the screenshot program: it must open every window and make
# every picture the guide shows, and none that the guide keeps is left without its window.
set -eu
source=$1
build=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$source/scripts/screenshots" "$build" "$work/images" >/dev/null
status=0
for picture in $(grep -oh 'images/[A-Za-z0-9_-]*\.png' "$source"/docs/guide/*.md | sort -u); do
    [ -s "$work/$picture" ] || {
        echo "FAIL: the guide shows $picture, which the screenshots do not make" >&2
        status=1
    }
done
for kept in "$source"/docs/guide/images/*.png; do
    [ -s "$work/images/$(basename "$kept")" ] || {
        echo "FAIL: docs/guide/images/$(basename "$kept") is no longer made" >&2
        status=1
    }
done
exit $status
