#!/usr/bin/env bash
# Re-extracts the catalog template po/Torvel.pot from the sources and merges it into the German
# and English catalogs (new texts arrive untranslated; translate them in po/en.po).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/gettext-sources.sh
extract_texts po/Torvel.pot --add-comments=TRANSLATORS: --no-location --sort-output
for lang in de en; do
  msgmerge --quiet --update --backup=none --no-fuzzy-matching --sort-output "po/$lang.po" po/Torvel.pot
done
