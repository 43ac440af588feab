#!/bin/sh
# Builds the Debian package from a build tree, checks what it installs and that
# its code is hardened, and has lintian check it as Debian would: any error or
# warning fails.
# usage: package.sh BUILD_DIR
set -eu
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cpack --config "$1/CPackConfig.cmake" -B "$out" >/dev/null
deb=$(ls "$out"/*.deb)
contents=$(dpkg-deb -c "$deb")
for file in usr/games/saeatama-dojo \
            usr/lib/games/saeatama-dojo/libsaeatama-records.so \
            usr/share/applications/net.saeatama.Dojo.desktop \
            usr/share/metainfo/net.saeatama.Dojo.metainfo.xml \
            usr/share/icons/hicolor/16x16/apps/net.saeatama.Dojo.png \
            usr/share/icons/hicolor/256x256/apps/net.saeatama.Dojo.png \
            usr/share/icons/hicolor/32x32@2/apps/net.saeatama.Dojo.png \
            usr/share/man/man6/saeatama-dojo.6.gz \
            usr/share/doc/saeatama-dojo/changelog.gz \
            usr/share/doc/saeatama-dojo/copyright; do
    echo "$contents" | grep -q " \./$file\$" || { echo "the package lacks $file"; exit 1; }
done
depends=$(dpkg-deb -f "$deb" Depends)
for package in fonts-ipafont-gothic fonts-ipafont-mincho libqt6widgets6 qt6-wayland libqt6sql6 libqt6sql6-sqlite libqt6charts6; do
    echo "$depends" | grep -q "$package" || { echo "the package does not depend on $package"; exit 1; }
done
dpkg-deb -x "$deb" "$out/root"
python3 "$(dirname "$0")/runpath.py" --none "$out/root" >/dev/null || {
    python3 "$(dirname "$0")/runpath.py" --none "$out/root"; exit 1; }
# The stripped game still runs: with no display it says so and ends.
status=0
env -i "$out/root/usr/games/saeatama-dojo" 2>/dev/null || status=$?
[ "$status" -eq 1 ] || { echo "the packaged game, run with no display, ended with status $status"; exit 1; }
# It finds its records module where it was installed: the export needs no display.
home=$(mktemp -d)
env -i HOME="$home" "$out/root/usr/games/saeatama-dojo" --export-records "$home/records.csv" ||
    { echo "the packaged game could not load its records module"; rm -rf "$home"; exit 1; }
head -1 "$home/records.csv" | grep -q '^ended,area,level,score' || { echo "the packaged game's export has no header row"; rm -rf "$home"; exit 1; }
rm -rf "$home"
# Built with the protections Debian's own packages carry: stack protector, fortified
# libc calls, read-only relocations bound at start, position-independent code.
# Control-flow protection is not among them on Debian 12 (dpkg-buildflags).
hardening-check --nocfprotection "$out/root/usr/games/saeatama-dojo" \
    "$out/root/usr/lib/games/saeatama-dojo/libsaeatama-records.so" >"$out/hardening" || {
    cat "$out/hardening"; echo "the packaged game lacks a protection"; exit 1; }
lintian --fail-on error,warning --tag-display-limit 0 "$deb" || { echo "lintian finds fault with the package"; exit 1; }
echo "$(basename "$deb"): game and records module (hardened), manual page, changelog, copyright, desktop entry, metadata and icons in place; lintian clean"
