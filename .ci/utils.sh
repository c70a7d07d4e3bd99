# What the checks in .ci/ share; each sources this file.

# Ends the check with its name and what went wrong.
fail() {
  echo "${0##*/}: $*" >&2
  exit 1
}

ci_folder=$(dirname "${BASH_SOURCE[0]}")

# Each menu entry beyond the program's own, as the build that made the
# package wrote them (build/PRESET/entries.txt), into the array `entries`,
# one an element: FILE|NAME|DESCRIPTION|ARGUMENT|SESSION, each border's with
# an entry of its own, then the trial's. Its starter is
# lange-Adressen-FILE.cmd, its Linux menu entry lange-adressen-FILE.desktop,
# its Start-menu entry "lange-Adressen (NAME)" with DESCRIPTION; it starts
# the program with ARGUMENT, which plays SESSION as recorded.
# Usage: read_entries ENTRIES_FILE
read_entries() {
  [[ -s $1 ]] || fail "no menu entries in ${1:-no file}; configure the build that made the package first"
  mapfile -t entries <"$1"
}

# One line of `entries` into entry_file, entry_name, entry_description,
# entry_argument and entry_session.
# Usage: read_entry LINE
read_entry() {
  IFS='|' read -r entry_file entry_name entry_description entry_argument entry_session <<<"$1"
}

# The page a package ships is byte for byte the page the web stage's
# browser tests played.
# Usage: is_tested_page SHIPPED TESTED PACKAGE   (SHIPPED - for standard input)
is_tested_page() {
  cmp "$1" "$2" || fail "the page in $3 is not the page the web stage tested"
}

# The files of the Windows zip, in name order: those .ci/windows-files
# names, and each entry's starter (read_entries first).
windows_files() {
  {
    cat "$ci_folder/windows-files"
    printf 'lange-Adressen-%s.cmd\n' "${entries[@]%%|*}"
  } | LC_ALL=C sort
}
