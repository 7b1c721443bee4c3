#!/usr/bin/env bash
# Writes a program's German manual page from its own --help and --version, so
# the page says what the program says. The help's shape is what both programs
# print: "Aufruf:" with the calls, a paragraph of description, then sections
# headed by a word and a colon at the start of a line, whose items are
# "  HEAD  text" with the text continued further in.
# Usage: help-to-man.sh PROGRAM NAME SUMMARY OUTPUT
set -euo pipefail
program=$1 name=$2 summary=$3 output=$4

help=$(QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 "$program" --help)
version=$(QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 "$program" --version)
release=$(head -n1 <<<"$version" | awk '{print $NF}')

{
  printf '.\\" -*- coding: UTF-8 -*-\n'
  printf '.\\" Made from "%s --help" when the program is built.\n' "$name"
  printf '.TH %s 1 "" "%s %s" "Benutzerbefehle"\n' "${name^^}" "$name" "$release"
  printf '.SH BEZEICHNUNG\n%s \\- %s\n' "$name" "$summary"
  awk -v name="$name" -v version="$version" '
    # Text as roff reads it: a backslash printed as such, no line taken for a request.
    function plain(text) {
      gsub(/\\/, "\\e", text)
      if (text ~ /^[.\x27]/) text = "\\&" text
      return text
    }
    # An option or a call: its dashes are minus signs, so it can be copied.
    function literal(text) {
      text = plain(text)
      gsub(/-/, "\\-", text)
      return text
    }
    function flush() { if (body != "") print plain(body); body = "" }
    # Text after a list of items is a paragraph of its own.
    function endItems() { flush(); if (inItems) print ".PP"; inItems = 0 }
    BEGIN { section = ""; paragraphStart = 1 }
    { starts = paragraphStart; paragraphStart = ($0 == "") }
    /^Aufruf:/ {
      print ".SH ÜBERSICHT"
      print ".ad l"
      section = "synopsis"
      rest = substr($0, 8)
      sub(/^ +/, "", rest)
      if (rest != "") { sub(/^[^ ]*/, name, rest); print literal(rest) }
      next
    }
    section == "synopsis" && /^  / {
      line = $0; sub(/^ +/, "", line)
      print literal(line); print ".br"
      next
    }
    section == "synopsis" && /^$/ { next }
    section == "synopsis" { print ".ad b"; print ".SH BESCHREIBUNG"; section = "description" }
    # A section: a word and a colon that begin a paragraph.
    starts && /^[^ ][^ ]*:( |$)/ {
      flush()
      head = $1; sub(/:$/, "", head)
      print ".SH " toupper(head)
      section = "list"
      rest = $0; sub(/^[^ ]* */, "", rest)
      if (rest != "") print plain(rest)
      next
    }
    /^$/ { flush(); inItems = 0; print ".PP"; next }
    # An item: a head at two spaces, its text after a gap or on the next lines.
    /^  [^ ]/ {
      flush()
      line = substr($0, 3)
      gap = match(line, /  +/)
      print ".TP"
      inItems = 1
      if (gap) {
        print literal(substr(line, 1, gap - 1))
        text = substr(line, gap); sub(/^ +/, "", text); body = text
      } else {
        print literal(line)
      }
      next
    }
    /^   / { text = $0; sub(/^ +/, "", text); body = body == "" ? text : body " " text; next }
    { endItems(); print plain($0) }
    END {
      flush()
      print ".SH VERSION"
      n = split(version, lines, "\n")
      for (i = 1; i <= n; i++) { print plain(lines[i]); if (i < n) print ".br" }
    }
  ' <<<"$help"
} >"$output"
