#!/usr/bin/env bash
# Re-extracts the catalog template po/Torvel.pot from the sources and merges it into the German
# and English catalogs (new texts arrive untranslated; translate them in po/en.po).
set -euo pipefail
cd "$(dirname "$0")/.."
find src -name '*.cpp' -o -name '*.h' | LC_ALL=C sort > /tmp/torvel-pot-files.$$
xgettext --from-code=UTF-8 --language=C++ --keyword=_ --keyword=wxPLURAL:1,2 --keyword=wxTRANSLATE \
  --keyword=wxGETTEXT_IN_CONTEXT:1c,2 --add-comments=TRANSLATORS: --package-name=Torvel \
  --no-location --sort-output -o po/Torvel.pot -f /tmp/torvel-pot-files.$$
rm -f /tmp/torvel-pot-files.$$
for lang in de en; do
  msgmerge --quiet --update --backup=none --no-fuzzy-matching --sort-output "po/$lang.po" po/Torvel.pot
done
