#!/usr/bin/env bash
# Checks that the message catalogs are complete: every text the sources mark for translation is
# in po/de.po and po/en.po, and every English entry has a translation.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/gettext-sources.sh
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
extract_texts "$tmp/sources.pot"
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
