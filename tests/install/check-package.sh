#!/usr/bin/env bash
# The Debian package: built by CPack into a temporary folder, its dependencies
# are Qt's runtime packages, and the program unpacked from it with `dpkg -x`
# into a temporary root runs.
# Usage: check-package.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$work/out" >/dev/null || fail "cpack failed"
deb=$(ls "$work"/out/*.deb)

depends=$(dpkg-deb -f "$deb" Depends)
for package in libqt6core6 libqt6gui6 libqt6widgets6 qt6-qpa-plugins qt6-translations-l10n; do
  grep -qw "$package" <<<"$depends" || fail "Depends lacks $package: $depends"
done

root=$work/root
dpkg -x "$deb" "$root"
program=$root/usr/bin/velkaro
[ -x "$program" ] || fail "the package holds no usr/bin/velkaro"
[ -f "$root/usr/share/applications/velkaro.desktop" ] || fail "the package holds no desktop entry"
# Nothing beside the installed program marks it portable: its files go to
# the configuration folder.
[ ! -e "$root/usr/bin/velkaro.ini" ] && [ ! -e "$root/usr/bin/Standard.flt" ] || fail "portable files in usr/bin"

# The installed program answers --version; one that does not know the option
# yet opens its window instead and is still running when the time is up.
mkdir "$work/home"
set +e
out=$(cd "$work" && HOME="$work/home" XDG_CONFIG_HOME= QT_QPA_PLATFORM=offscreen timeout 5 "$program" --version 2>&1)
rc=$?
set -e
if [ $rc -eq 0 ]; then
  [ -n "$out" ] || fail "--version printed nothing"
  echo "installed program: $out"
elif [ $rc -eq 124 ]; then
  echo "installed program started and ran until stopped"
else
  fail "the installed program ended with $rc: $out"
fi
