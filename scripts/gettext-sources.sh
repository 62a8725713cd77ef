# Sourced by update-pot.sh and check-catalogs.sh, so the catalog template and the completeness
# check extract the same texts from the same files.

# The toolkit's translation macros as xgettext keywords.
xgettext_keywords=(
  --keyword=_
  --keyword=wxPLURAL:1,2
  --keyword=wxTRANSLATE
  --keyword=wxGETTEXT_IN_CONTEXT:1c,2
)

# Writes the sources' texts to the template $1 (run from the top folder); further arguments go
# to xgettext.
extract_texts() {
  local out=$1
  shift
  local sources
  mapfile -t sources < <(find src -name '*.cpp' -o -name '*.h' | LC_ALL=C sort)
  xgettext --from-code=UTF-8 --language=C++ "${xgettext_keywords[@]}" --package-name=Torvel \
    "$@" -o "$out" "${sources[@]}"
}
