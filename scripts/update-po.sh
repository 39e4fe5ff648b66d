#!/usr/bin/env bash
# Extracts every player-visible text (the English inside tr() and trn(), in the game and in
# the browser page's web/page.js) into po/bloomshot.pot
# and merges it into each po/LANG.po, so translators see new texts as untranslated and changed
# ones as fuzzy. Run it after changing texts in the code; commit the pot and the po files.
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t sources < <(git ls-files '*.cpp' '*.h' | grep -E '^(app|ads|content|field|flow|platform|scenery|shot)/' | sort)
xgettext --language=C++ --from-code=UTF-8 --keyword= --keyword=tr --keyword=trn:1,2 \
    --add-comments=TRANSLATORS: --add-location=file --sort-by-file \
    --package-name=Bloomshot --msgid-bugs-address=- --copyright-holder= \
    -o po/bloomshot.pot "${sources[@]}"
# The browser page's own texts (tr() in web/page.js) follow the game's in the same template.
page="$(mktemp)"
trap 'rm -f "$page"' EXIT
xgettext --language=JavaScript --from-code=UTF-8 --keyword= --keyword=tr \
    --add-comments=TRANSLATORS: --add-location=file --omit-header -o "$page" web/page.js
msgcat --use-first -o po/bloomshot.pot po/bloomshot.pot "$page"
# The extraction date alone would change the file at every run.
sed -i -e '/^"POT-Creation-Date:/d' -e '1s/.*/# The texts of Bloomshot a player reads, in English (po\/README.md)./' po/bloomshot.pot

for po in po/*.po; do
    [ -e "$po" ] || continue
    msgmerge --quiet --update --backup=none --previous "$po" po/bloomshot.pot
done
