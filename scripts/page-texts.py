#!/usr/bin/env python3
"""Writes the browser page's texts in every language (the catalog's entries used in
web/page.js) as a script for the page: window.bloomshotTexts = { LANG: { English: text } }.
Usage: page-texts.py OUT.js"""
import gettext
import json
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent


def page_texts(po, tmp):
    """The translations of `po` whose entries the page uses, English -> translation."""
    picked, mo = Path(tmp) / "page.po", Path(tmp) / "page.mo"
    subprocess.run(["msggrep", "--location=web/page.js", "-o", str(picked), str(po)], check=True)
    subprocess.run(["msgfmt", "--check", "-o", str(mo), str(picked)], check=True)
    with open(mo, "rb") as f:
        catalog = gettext.GNUTranslations(f)._catalog
    return {k: v for k, v in catalog.items() if isinstance(k, str) and k}


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    texts = {}
    with tempfile.TemporaryDirectory() as tmp:
        for po in sorted((ROOT / "po").glob("*.po")):
            texts[po.stem] = page_texts(po, tmp)
    body = json.dumps(texts, ensure_ascii=True, sort_keys=True, separators=(",", ":"))
    Path(sys.argv[1]).write_text("// Made from po/*.po by scripts/page-texts.py.\nwindow.bloomshotTexts = " + body + ";\n",
                                 encoding="utf-8")


if __name__ == "__main__":
    main()
