#!/usr/bin/env bash
# The Debian package: built by CPack into a temporary folder, lintian finds
# neither an error nor a warning nor a missing hardening flag in it, its
# dependencies are computed from the programs, and the programs unpacked from
# it with `dpkg -x` into a temporary root run and keep their files in the
# configuration folder.
# Usage: check-package.sh BUILD_DIR VERSION [PROGRAM...]
set -euo pipefail
build=$1 version=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$work/out" >/dev/null || fail "cpack failed"
deb=$(ls "$work"/out/*.deb)

# Every complaint is listed, the informational ones too; errors, warnings and
# a missing hardening flag fail.
tags=$(lintian -I --pedantic "$deb" 2>/dev/null) || true
[ -z "$tags" ] || printf 'lintian:\n%s\n' "$tags"
bad=$(grep -E '^[EW]: |hardening-no-' <<<"$tags") || true
[ -z "$bad" ] || fail "lintian complains about the package:"$'\n'"$bad"

depends=$(dpkg-deb -f "$deb" Depends)
# libc6 is named only where dpkg-shlibdeps read the programs' libraries.
for package in libc6 libqt6core6 libqt6gui6 libqt6widgets6 qt6-qpa-plugins qt6-translations-l10n; do
  grep -qw "$package" <<<"$depends" || fail "Depends lacks $package: $depends"
done
maintainer=$(dpkg-deb -f "$deb" Maintainer)
[ "$maintainer" = "Velkaro-Team <team@velkaro.org>" ] || fail "Maintainer: $maintainer"

root=$work/root
dpkg -x "$deb" "$root"
for program in "$@"; do
  [ -x "$root/usr/bin/$program" ] || fail "the package holds no usr/bin/$program"
done
for file in applications/velkaro.desktop kio/servicemenus/velkaro-umbenennen.desktop nemo/actions/velkaro.nemo_action \
            doc/velkaro/copyright doc/velkaro/changelog.Debian.gz; do
  [ -f "$root/usr/share/$file" ] || fail "the package holds no usr/share/$file"
done
grep -qx 'License: GPL-3+' "$root/usr/share/doc/velkaro/copyright" || fail "copyright names no GPL-3+"
zcat "$root/usr/share/doc/velkaro/changelog.Debian.gz" | head -1 | grep -qF "velkaro ($version-" ||
  fail "changelog.Debian.gz does not begin with this version"
# Nothing beside the installed program marks it portable: its files go to
# the configuration folder.
[ ! -e "$root/usr/bin/velkaro.ini" ] && [ ! -e "$root/usr/bin/Standard.flt" ] || fail "portable files in usr/bin"

# Lintian has nothing to say about the manual pages (nor about missing ones).
if command -v lintian >/dev/null; then
  tags=$(lintian --no-tag-display-limit "$deb" 2>/dev/null | grep -iE 'man-?page|manual' || true)
  [ -z "$tags" ] || fail "lintian on the manual pages: $tags"
fi

# The unpacked programs run and tell their version.
mkdir "$work/home"
for name in "$@"; do
  out=$(cd "$work" && HOME="$work/home" XDG_CONFIG_HOME= QT_QPA_PLATFORM=offscreen \
        timeout 10 "$root/usr/bin/$name" --version 2>&1) || fail "$name --version failed: $out"
  grep -qF "$version" <<<"$out" || fail "$name --version printed: $out"
  echo "installed $name: $out"
done

# An installed program has no files of its own beside it, so it takes them from
# the configuration folder: a Standard.flt there (all capitals, rename in
# place) is the Set the command-line program applies.
if [ -x "$root/usr/bin/velkaro-cli" ]; then
  mkdir -p "$work/home/.config/velkaro" "$work/files"
  { printf '\x00\x00\x00\x00\x00\x00\x00\x00\x03\x00\x00\x00\xe8\x03\x00\x00'  # InsertSpace .. ChangeTime 1000
    printf '\x00%.0s' $(seq 20)                                                 # five empty texts
    printf '\x00\x00\x01\x00\x00\x00\x00\x00\x01'                               # Upper, Umbenennen
  } >"$work/home/.config/velkaro/Standard.flt"
  : >"$work/files/urlaub.txt"
  out=$(HOME="$work/home" XDG_CONFIG_HOME= "$root/usr/bin/velkaro-cli" --dry-run "$work/files" 2>&1) ||
    fail "velkaro-cli --dry-run failed: $out"
  grep -qP '^urlaub\.txt\tURLAUB\.txt\t' <<<"$out" || fail "the configuration folder's Set was not used: $out"
  echo "installed velkaro-cli took the Set from the configuration folder"
fi
