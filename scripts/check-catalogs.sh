#!/usr/bin/env bash
# Checks that the message catalogs are complete: every text the sources mark for translation is
# in po/de.po and po/en.po, and every English entry has a translation.
set -euo pipefail
cd "$(dirname "$0")/.."
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
find src -name '*.cpp' -o -name '*.h' | LC_ALL=C sort > "$tmp/files"
xgettext --from-code=UTF-8 --language=C++ --keyword=_ --keyword=wxPLURAL:1,2 --keyword=wxTRANSLATE \
  --keyword=wxGETTEXT_IN_CONTEXT:1c,2 --package-name=Torvel -o "$tmp/sources.pot" -f "$tmp/files"
status=0
for lang in de en; do
  if ! msgcmp --use-untranslated "po/$lang.po" "$tmp/sources.pot"; then
    echo "po/$lang.po lacks texts of the sources (run scripts/update-pot.sh)" >&2
    status=1
  fi
done
untranslated=$(msgattrib --untranslated --no-obsolete po/en.po | grep -c '^msgid ' || true)
# With untranslated texts the output also holds the header entry, hence tail +2 below.
if [ "$untranslated" -gt 0 ]; then
  echo "po/en.po has untranslated texts:" >&2
  msgattrib --untranslated --no-obsolete po/en.po | grep '^msgid ' | tail -n +2 >&2
  status=1
fi
exit $status
