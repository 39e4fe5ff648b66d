#!/usr/bin/env python3
"""Checks the catalog of texts (po/README.md): po/bloomshot.pot is what the code holds now;
every po/LANG.po is valid (msgfmt --check, and i18nspector's errors where it is installed),
complete (every text of the pot translated, nothing fuzzy) and uses its glossary's words
(po/glossary-LANG.tsv); and no shown literal is left outside the catalog
(scripts/check-texts.py). Prints each problem; exit 1 when there is any."""
import re
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
PO = ROOT / "po"
LANGUAGES = ["es", "pt_BR", "fr", "de", "it", "ru", "tr"]  # English is the source

problems = []


def problem(text):
    problems.append(text)
    print(text)


def run(cmd, **kw):
    return subprocess.run(cmd, capture_output=True, text=True, **kw)


# ---- reading PO files -------------------------------------------------------------------------

def unquote(s):
    out, i = [], 0
    while i < len(s):
        if s[i] == "\\" and i + 1 < len(s):
            out.append({"n": "\n", "t": "\t", '"': '"', "\\": "\\"}.get(s[i + 1], s[i + 1]))
            i += 2
        else:
            out.append(s[i])
            i += 1
    return "".join(out)


def entries(path):
    """Each entry as a dict: msgid, msgid_plural, msgstr (list), flags, comments (translator's)."""
    out, cur, key = [], None, None

    def finish():
        if cur and (cur.get("msgid") is not None):
            out.append(cur)

    for raw in path.read_text(encoding="utf-8").splitlines() + [""]:
        line = raw.strip()
        if not line:
            finish()
            cur, key = None, None
            continue
        if cur is None:
            cur = {"msgid": None, "msgid_plural": None, "msgstr": [], "flags": [], "comments": [], "obsolete": False}
        if line.startswith("#~"):
            cur["obsolete"] = True
            continue
        if line.startswith("#,"):
            cur["flags"] += [f.strip() for f in line[2:].split(",")]
            continue
        if line.startswith("# ") or line == "#":
            cur["comments"].append(line[1:].strip())
            continue
        if line.startswith("#"):
            continue
        m = re.match(r'^(msgid_plural|msgid|msgstr(?:\[\d+\])?|msgctxt)\s+"(.*)"$', line)
        if m:
            key = m.group(1)
            value = unquote(m.group(2))
            if key.startswith("msgstr"):
                cur["msgstr"].append(value)
            else:
                cur[key] = value
            continue
        m = re.match(r'^"(.*)"$', line)
        if m and key:
            value = unquote(m.group(1))
            if key.startswith("msgstr"):
                cur["msgstr"][-1] += value
            else:
                cur[key] = (cur.get(key) or "") + value
    return out


# ---- the checks -------------------------------------------------------------------------------

def check_pot_current():
    """The committed pot holds exactly the texts the code has."""
    with tempfile.TemporaryDirectory() as tmp:
        sources = run(["git", "ls-files", "*.cpp", "*.h"], cwd=ROOT).stdout.split()
        sources = [s for s in sources if re.match(r"^(app|ads|content|field|flow|platform|scenery|shot)/", s)]
        fresh = Path(tmp) / "fresh.pot"
        r = run(["xgettext", "--language=C++", "--from-code=UTF-8", "--keyword=", "--keyword=tr",
                 "--keyword=trn:1,2", "--add-comments=TRANSLATORS:", "--omit-header", "-o", str(fresh),
                 *sorted(sources)], cwd=ROOT)
        # The browser page's texts are in the same catalog.
        page = Path(tmp) / "page.pot"
        if r.returncode == 0:
            r = run(["xgettext", "--language=JavaScript", "--from-code=UTF-8", "--keyword=", "--keyword=tr",
                     "--omit-header", "-o", str(page), "web/page.js"], cwd=ROOT)
        if r.returncode != 0:
            problem("xgettext failed: " + r.stderr.strip())
            return
        want = {(e["msgid"], e["msgid_plural"]) for e in entries(fresh) + entries(page)}
    have = {(e["msgid"], e["msgid_plural"]) for e in entries(PO / "bloomshot.pot") if e["msgid"]}
    for mid, _ in sorted(want - have, key=str):
        problem(f"po/bloomshot.pot: lacks {mid!r} (run scripts/update-po.sh)")
    for mid, _ in sorted(have - want, key=str):
        problem(f"po/bloomshot.pot: holds {mid!r}, which the code no longer has (run scripts/update-po.sh)")


def check_valid(po):
    r = run(["msgfmt", "--check", "--statistics", "-o", "/dev/null", str(po)])
    if r.returncode != 0:
        for line in r.stderr.strip().splitlines():
            problem(f"{po.relative_to(ROOT)}: msgfmt: {line}")
    if shutil.which("i18nspector"):
        r = run(["i18nspector", "--language", po.stem, str(po)])
        for line in r.stdout.splitlines():
            if line.startswith("E:"):
                problem(f"{po.relative_to(ROOT)}: i18nspector: {line}")


def check_complete(po, pot_ids):
    seen = set()
    for e in entries(po):
        if not e["msgid"] or e["obsolete"]:
            continue
        seen.add((e["msgid"], e["msgid_plural"]))
        where = f"{po.relative_to(ROOT)}: {e['msgid']!r}"
        if "fuzzy" in e["flags"]:
            problem(f"{where} is fuzzy")
        elif not e["msgstr"] or any(s == "" for s in e["msgstr"]):
            problem(f"{where} is not translated")
    for mid, _ in sorted(pot_ids - seen, key=str):
        problem(f"{po.relative_to(ROOT)}: lacks {mid!r} (run scripts/update-po.sh)")


def glossary(path):
    """(English term, accepted forms) of a glossary file; problems with its lines reported."""
    terms = []
    for n, raw in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        line = raw.rstrip("\r")
        if not line.strip() or line.lstrip().startswith("#"):
            continue
        parts = line.split("\t")
        if len(parts) < 2 or not parts[0].strip() or not parts[1].strip():
            problem(f"{path.relative_to(ROOT)}:{n}: not \"English term<TAB>translation\": {line!r}")
            continue
        forms = [f.strip() for f in parts[1].split("|") if f.strip()]
        terms.append((parts[0].strip(), forms))
    return terms


def term_in(term, english):
    words = r"\s+".join(re.escape(w) for w in term.split())
    return re.search(r"(?<![\w])" + words + r"(?:s|es)?(?![\w])", english, re.I) is not None


def form_in(form, text):
    stem = form[:-1] if form.endswith("*") else form
    return stem.casefold() in text.casefold()


def check_glossary(po, terms):
    for e in entries(po):
        if not e["msgid"] or e["obsolete"] or not e["msgstr"] or "fuzzy" in e["flags"]:
            continue
        english = e["msgid"] + "\n" + (e["msgid_plural"] or "")
        skipped = {c.split(":", 1)[1].strip().removeprefix("not").strip().lower()
                   for c in e["comments"] if c.lower().startswith("glossary:")}
        for term, forms in terms:
            if term.lower() in skipped or not term_in(term, english):
                continue
            for i, s in enumerate(e["msgstr"]):
                if s and not any(form_in(f, s) for f in forms):
                    form = f"[{i}]" if len(e["msgstr"]) > 1 else ""
                    problem(f"{po.relative_to(ROOT)}: {e['msgid']!r}: msgstr{form} {s!r} does not use the glossary's "
                            f"{' or '.join(forms)} for {term!r} (or say \"# glossary: not {term}\")")


def main():
    check_pot_current()
    pot_ids = {(e["msgid"], e["msgid_plural"]) for e in entries(PO / "bloomshot.pot") if e["msgid"]}
    for lang in LANGUAGES:
        po = PO / f"{lang}.po"
        if not po.exists():
            print(f"note: no po/{lang}.po yet")
            continue
        check_valid(po)
        check_complete(po, pot_ids)
        g = PO / f"glossary-{lang}.tsv"
        if g.exists():
            check_glossary(po, glossary(g))
        else:
            problem(f"po/{lang}.po has no glossary po/glossary-{lang}.tsv")
    for po in sorted(PO.glob("*.po")):
        if po.stem not in LANGUAGES:
            problem(f"{po.relative_to(ROOT)}: not one of the game's languages ({', '.join(LANGUAGES)})")
    r = run([sys.executable, str(ROOT / "scripts" / "check-texts.py")], cwd=ROOT)
    if r.returncode != 0:
        for line in r.stdout.splitlines():
            problem(line)
    if problems:
        print(f"catalog: {len(problems)} problem(s)", file=sys.stderr)
        return 1
    print("catalog: ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
