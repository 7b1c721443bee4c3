#!/usr/bin/env bash
# `cmake --install` into a fresh prefix: the programs, the desktop entry, the
# file managers' folder actions, the icon in every size, the AppStream
# metadata; the entries and the metadata pass their validators.
# Usage: check-install.sh BUILD_DIR "ICON_SIZES" [PROGRAM...]
set -euo pipefail
build=$1 sizes=$2
shift 2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
[ -n "${sizes// /}" ] || fail "no icon sizes given"

cmake --install "$build" --prefix "$prefix" >/dev/null

for program in "$@"; do
  [ -x "$prefix/bin/$program" ] || fail "bin/$program not installed"
done

desktop=$prefix/share/applications/velkaro.desktop
[ -f "$desktop" ] || fail "no desktop entry"
desktop-file-validate "$desktop" || fail "desktop entry does not validate"
for line in 'Name=Velkaro' 'Comment=Viele Dateien eines Verzeichnisses in einem Zug umbenennen' \
            'Exec=velkaro %f' 'Icon=velkaro' 'Categories=Utility;FileTools;'; do
  grep -qxF "$line" "$desktop" || fail "desktop entry lacks: $line"
done
# Claiming folders would make Velkaro the program that opens every folder.
! grep -q '^MimeType=.*inode/directory' "$desktop" || fail "desktop entry claims inode/directory"

# desktop-file-validate knows neither KDE's service type nor Nemo's group:
# it may say so, in exactly these words, and nothing else.
validate_hook() {
  local file=$1 line
  shift
  while IFS= read -r line; do
    line=${line#"$file: "}
    local allowed=0 expected
    for expected in "$@"; do [ "$line" = "$expected" ] && allowed=1; done
    [ $allowed = 1 ] || fail "desktop-file-validate: $file: $line"
  done < <(desktop-file-validate "$file" 2>&1 || true)
}
service_menu=$prefix/share/kio/servicemenus/velkaro-umbenennen.desktop
[ -f "$service_menu" ] || fail "no Dolphin service menu"
validate_hook "$service_menu" \
  'error: key "MimeType" is present in group "Desktop Entry", but the type is "Service" while this key is only valid for type "Application"' \
  'error: key "Actions" is present in group "Desktop Entry", but the type is "Service" while this key is only valid for type "Application"'
for line in 'Type=Service' 'MimeType=inode/directory;' 'Actions=umbenennen;' '[Desktop Action umbenennen]' \
            'Name=Mit Velkaro umbenennen' 'Exec=velkaro %f'; do
  grep -qxF "$line" "$service_menu" || fail "service menu lacks: $line"
done
nemo_action=$prefix/share/nemo/actions/velkaro.nemo_action
[ -f "$nemo_action" ] || fail "no Nemo action"
validate_hook "$nemo_action" \
  'error: first group is not "Desktop Entry"' \
  'error: file contains group "Nemo Action", but groups extending the format should start with "X-"' \
  'error: filename does not have a .desktop extension'
# Nemo's %F is the selected folder's path (its %f would be the bare name).
for line in '[Nemo Action]' 'Name=Mit Velkaro umbenennen' 'Exec=velkaro %F' 'Selection=s' 'Extensions=dir;'; do
  grep -qxF "$line" "$nemo_action" || fail "Nemo action lacks: $line"
done

metainfo=$(ls "$prefix"/share/metainfo/*.metainfo.xml)
appstreamcli validate --no-net "$metainfo" || fail "AppStream metadata does not validate"
grep -qF '<launchable type="desktop-id">velkaro.desktop</launchable>' "$metainfo" || fail "metadata names no launchable"
grep -qF '<project_license>GPL-3.0-or-later</project_license>' "$metainfo" || fail "metadata names no licence"

icons=$prefix/share/icons/hicolor
[ -f "$icons/scalable/apps/velkaro.svg" ] || fail "no scalable icon"
# A PNG's width and height stand as big-endian numbers at bytes 16 to 23.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d", $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }'; }
for size in $sizes; do
  png=$icons/${size}x${size}/apps/velkaro.png
  [ -f "$png" ] || fail "no ${size}px icon"
  [ "$(head -c 8 "$png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "${size}px icon is no PNG"
  [ "$(png_size "$png")" = "${size}x${size}" ] || fail "${size}px icon is $(png_size "$png")"
done
# The manual pages, German and as the fallback, compressed as Debian wants (no
# name or time in the gzip header) and read by man without a warning.
for program in "$@"; do
  for folder in share/man/de/man1 share/man/man1; do
    page=$prefix/$folder/$program.1.gz
    [ -f "$page" ] || fail "no manual page $folder/$program.1.gz"
    # Bytes 3 to 7: the flags (a stored name is 0x08) and the time, all zero.
    [ "$(od -An -tx1 -j3 -N5 "$page" | tr -d ' \n')" = 0000000000 ] || fail "$page keeps a name or time"
    warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "man warns about $page: $warnings"
    zcat "$page" | grep -q '^\.SH BEZEICHNUNG' || fail "$page is not the German page"
  done
done

if [[ " $* " == *" velkaro-cli "* ]]; then
  completion=$prefix/share/bash-completion/completions/velkaro-cli
  [ -f "$completion" ] || fail "no bash completion"
  bash -c "source '$completion' && complete -p velkaro-cli" >/dev/null || fail "the completion does not load"
fi
echo "installed and valid under $prefix"
