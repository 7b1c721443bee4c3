# bash completion for velkaro-cli. The options and what each one takes come
# from the program's own --help, so the completion knows every option the
# installed program knows: an argument DATEI.flt completes set files, DATEI
# any file, a positional word a folder.

_velkaro_cli_options() {
  # Once per shell: the help does not change while it runs.
  if [[ -z ${_velkaro_cli_help-} ]]; then
    _velkaro_cli_help=$(LC_ALL=C.UTF-8 "$1" --help 2>/dev/null |
      sed -n 's/^  \(--[a-z][a-z-]*\)\( [^ ]*\)\{0,1\}.*$/\1\2/p')
  fi
  printf '%s\n' "$_velkaro_cli_help"
}

_velkaro_cli() {
  local cur=${COMP_WORDS[COMP_CWORD]} prev=
  ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD - 1]}
  local program=${COMP_WORDS[0]}
  local options argument
  options=$(_velkaro_cli_options "$program")
  COMPREPLY=()
  # The word after an option that takes one.
  argument=$(awk -v option="$prev" '$1 == option { print $2 }' <<<"$options")
  case $argument in
    DATEI.flt)
      compopt -o filenames 2>/dev/null
      COMPREPLY=($(compgen -d -- "$cur") $(compgen -f -X '!*.flt' -- "$cur"))
      return ;;
    DATEI)
      compopt -o filenames 2>/dev/null
      COMPREPLY=($(compgen -f -- "$cur"))
      return ;;
    "" | \[*) ;;  # no word, or one that may be left out: the next one is free
    *) return ;;  # a text, a pattern, a number: nothing to offer
  esac
  if [[ $cur == -* ]]; then
    COMPREPLY=($(compgen -W "$(awk '{ print $1 }' <<<"$options")" -- "$cur"))
    return
  fi
  compopt -o filenames 2>/dev/null
  COMPREPLY=($(compgen -d -- "$cur"))
}

complete -F _velkaro_cli velkaro-cli
