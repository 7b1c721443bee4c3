#!/usr/bin/env bash
# Installs the Debian packages the build needs, asking dpkg-query first so a
# prepared machine never touches apt.
set -euo pipefail

packages=(g++ cmake ninja-build qt6-base-dev libgtest-dev libgmock-dev libbenchmark-dev time)
# Qt's own dialogs and menus in German.
packages+=(qt6-translations-l10n)
# Regular expressions for the replacement rows; transliteration, Unicode case and case folding.
packages+=(pkg-config libpcre2-dev libicu-dev)
# The icon's PNG sizes, and the validators of the desktop entry and the AppStream metadata.
packages+=(librsvg2-bin desktop-file-utils appstream)
# The manual pages are read back by man (man-db); dpkg-shlibdeps computes the
# package's dependencies and lintian checks the package and its pages.
packages+=(man-db dpkg-dev lintian)
# What is inside the files: exiv2 for photos and videos, TagLib for music
# (found through pkg-config); sox makes the tests' music files.
packages+=(pkg-config libexiv2-dev libtag1-dev sox flac)
# The case-insensitive file system tests: a FAT image (dosfstools, filled with
# mtools) mounted through FUSE (fusefat).
packages+=(dosfstools mtools fusefat)
# clang builds the optional fuzz targets; xvfb/xauth give a real display when one is wanted;
# exiftool is the metadata benchmark's outside yardstick.
optional=(clang libclang-rt-14-dev xvfb xauth libimage-exiftool-perl)

missing=()
for p in "${packages[@]}" ${VELKARO_WITH_OPTIONAL:+"${optional[@]}"}; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

echo "installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
