#!/bin/sh
# Builds the Debian package with CPack, unpacks it with dpkg-deb into a temporary root and checks
# that what it installs works from there: both programs, the printing plugin found from the
# installed program, the desktop entry and the software-centre metadata.
set -eu
config=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

cpack --config "$config" -B "$work/out" >"$work/cpack.log" 2>&1 || {
    cat "$work/cpack.log" >&2
    fail "cpack did not build the package"
}
deb=$(ls "$work"/out/*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
for dep in libqt6widgets6 libqt6printsupport6 libcurl4 libcups2 fonts-ipafont-mincho fonts-ipafont-gothic; do
    echo "$depends" | grep -q "$dep" || fail "the package does not depend on $dep: $depends"
done

root="$work/root"
dpkg-deb -x "$deb" "$root"
for f in usr/bin/swimreg usr/bin/swimreg-cli \
    usr/share/applications/org.swimreg.swimreg.desktop \
    usr/share/metainfo/org.swimreg.swimreg.metainfo.xml \
    usr/share/icons/hicolor/scalable/apps/swimreg.svg \
    usr/share/icons/hicolor/48x48/apps/swimreg.png \
    usr/share/doc/swimreg/guide/README.md usr/share/doc/swimreg/guide/index.html \
    usr/share/doc/swimreg/guide/images/frmKozin.png; do
    [ -e "$root/$f" ] || fail "the package lacks $f"
done
# The plugin is not among the programs.
[ -z "$(ls "$root/usr/bin" | grep -v '^swimreg$' | grep -v '^swimreg-cli$')" ] ||
    fail "usr/bin holds more than the two programs: $(ls "$root/usr/bin")"

cli="$root/usr/bin/swimreg-cli"
"$cli" --version | grep -q '^swimreg-cli [0-9]' || fail "swimreg-cli --version"
export SWIMREG_ROOT="$work/drives"
"$cli" demo | grep -q "Demonstration installation created" || fail "swimreg-cli demo"
# A printout through the installed plugin: the PDF backend loads Qt from the library folder.
"$cli" --print-to "pdf:$work/teams.pdf" print-team-list >"$work/print.log" 2>&1 || {
    cat "$work/print.log" >&2
    fail "swimreg-cli could not print through its installed plugin"
}
head -c 5 "$work/teams.pdf" | grep -q '%PDF-' || fail "the printout is no PDF"

desktop-file-validate "$root/usr/share/applications/org.swimreg.swimreg.desktop" ||
    fail "desktop-file-validate"
appstreamcli validate --no-net "$root/usr/share/metainfo/org.swimreg.swimreg.metainfo.xml" ||
    fail "appstreamcli validate"
echo "package: $(basename "$deb") installs and runs"
