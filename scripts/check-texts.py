#!/usr/bin/env python3
"""Lists player-visible English left outside the catalog: string literals with a word in them
that reach a text on screen without tr()/trn() - the text argument of the interface builders
(PanelKit, UIBuilder, the display's own text/button helpers, NoticePanel::show) and literals
assigned to a UIText's `text`; in the browser page (web/page.js), literals set as an element's
text. Object names (the builders' name argument) are not texts.
Developer-only scenes are skipped. Exit 1 when anything is listed."""
import re
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
FOLDERS = ("app", "ads", "content", "field", "flow", "platform", "scenery", "shot")
# Scenes only developers see: the art sheet, the advert and store test scenes, the sound reel,
# the level editor and its check.
SKIP = {
    "content/Art.cpp", "content/ArtScene.cpp", "content/StoreTestScene.cpp", "content/SoundReel.cpp",
    "content/EditorScene.cpp", "content/EditorSession.cpp", "content/LevelEditor.cpp", "content/LevelCheck.cpp",
    "app/WebEditor.cpp",
}
# Functions inside other files that build a developer-only scene.
SKIP_FUNCTIONS = {"content/AdvertContent.cpp": ["buildTestScene"]}

# Call name -> indices of the arguments that are shown (0-based).
CALLS = {
    r"PanelKit::text": [5], r"PanelKit::title": [5], r"PanelKit::button": [4], r"PanelKit::panel": [4],
    r"PanelKit::audioSwitch": [5], r"PanelKit::plainButton": [5], r"UIBuilder::text": [5], r"NoticePanel::show": [1, 2],
    # The display's and the panels' own helpers in content/ (file-local builders).
    r"(?<![\w:.>])text": [5], r"(?<![\w:.>])button": [4], r"(?<![\w:.>])videoButton": [3],
}
# The game's name is the same in every language.
ALLOWED = {'"Bloomshot"'}
WORD = re.compile(r"[A-Za-z]{2,}")
LITERAL = re.compile(r'"(?:[^"\\\n]|\\.)*"')


def strip_comments(src):
    """The source with comments blanked (same length, so offsets stay), strings kept."""
    out, i, n = list(src), 0, len(src)
    while i < n:
        if src.startswith("//", i):
            j = src.find("\n", i)
            j = n if j < 0 else j
            out[i:j] = " " * (j - i)
            i = j
        elif src.startswith("/*", i):
            j = src.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out[i:j] = [c if c == "\n" else " " for c in src[i:j]]
            i = j
        elif src[i] == '"':
            m = LITERAL.match(src, i)
            i = m.end() if m else i + 1
        elif src[i] == "'":
            j = i + 1
            while j < n and src[j] != "'":
                j += 2 if src[j] == "\\" else 1
            i = j + 1
        else:
            i += 1
    return "".join(out)


def arguments(src, open_at):
    """The argument texts of the call whose "(" is at `open_at`, and where the call ends."""
    depth, args, start, i = 0, [], open_at + 1, open_at
    while i < len(src):
        c = src[i]
        if c == '"':
            i = LITERAL.match(src, i).end()
            continue
        if c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
            if depth == 0:
                args.append(src[start:i])
                return args, i
        elif c == "," and depth == 1:
            args.append(src[start:i])
            start = i + 1
        i += 1
    return args, i


def bare_literals(expr, literal=LITERAL):
    """Literals with a word in them that are not inside tr( or trn( in `expr`."""
    found = []
    for m in literal.finditer(expr):
        if not WORD.search(m.group(0)) or m.group(0) in ALLOWED:
            continue
        before = expr[: m.start()]
        # Inside an open tr(/trn( call, or an argument of some other call (a store key, a
        # name): not shown as it stands.
        inside, depth = False, 0
        for k in range(len(before) - 1, -1, -1):
            ch = before[k]
            if ch == ")":
                depth += 1
            elif ch == "(":
                if depth == 0:
                    if re.search(r"\w\s*$", before[:k]):
                        inside = True
                        break
                else:
                    depth -= 1
        if not inside:
            found.append(m.group(0))
    return found


def skipped_ranges(src, rel):
    ranges = []
    for fn in SKIP_FUNCTIONS.get(rel, []):
        for m in re.finditer(r"\b%s\s*\([^;{]*\)\s*\{" % fn, src):
            depth, i = 0, m.end() - 1
            while i < len(src):
                depth += src[i] == "{"
                depth -= src[i] == "}"
                if depth == 0:
                    break
                i += 1
            ranges.append((m.start(), i))
    return ranges


def check(path, rel):
    src = strip_comments(path.read_text(encoding="utf-8"))
    skips = skipped_ranges(src, rel)
    problems = []

    def line(at):
        return src.count("\n", 0, at) + 1

    def skipped(at):
        return any(a <= at <= b for a, b in skips)

    for call, shown in CALLS.items():
        for m in re.finditer(call + r"\s*\(", src):
            if skipped(m.start()):
                continue
            # A declaration or definition of the helper itself is not a call.
            if re.search(r"(UIText\*|GameObject\*|void|std::string)\s*$", src[max(0, m.start() - 30): m.start()]):
                continue
            args, _ = arguments(src, m.end() - 1)
            for k in shown:
                if k < len(args):
                    for lit in bare_literals(args[k]):
                        problems.append((line(m.start()), lit))
    for m in re.finditer(r"(?:->|\.)text\s*=(?!=)([^;]*);", src):
        if skipped(m.start()):
            continue
        for lit in bare_literals(m.group(1)):
            problems.append((line(m.start()), lit))
    return problems


# The browser page: texts set on its elements, alerts, and the cover's failures (fail()).
PAGE = "web/page.js"
JS_LITERAL = re.compile(r"'(?:[^'\\\n]|\\.)*'|\"(?:[^\"\\\n]|\\.)*\"")
PAGE_SHOWN = re.compile(r"\.(?:textContent|innerText|innerHTML|title|placeholder)\s*=(?!=)([^;]*);|\b(?:alert|confirm|fail)\s*\(([^;]*);")


def check_page(path):
    src = "\n".join(re.sub(r"^\s*//.*$", "", l) for l in path.read_text(encoding="utf-8").split("\n"))
    return [(src.count("\n", 0, m.start()) + 1, lit) for m in PAGE_SHOWN.finditer(src)
            for lit in bare_literals(m.group(1) or m.group(2), JS_LITERAL)]


def main():
    files = subprocess.run(["git", "ls-files", *[f + "/*.cpp" for f in FOLDERS]], cwd=ROOT, capture_output=True,
                           text=True, check=True).stdout.split()
    bad = 0
    for rel in sorted(files):
        if rel in SKIP or rel.startswith("platform/text/"):
            continue
        for ln, lit in check(ROOT / rel, rel):
            print(f"{rel}:{ln}: {lit} is shown without tr()")
            bad += 1
    for ln, lit in check_page(ROOT / PAGE):
        print(f"{PAGE}:{ln}: {lit} is shown without tr()")
        bad += 1
    if bad:
        print(f"{bad} text(s) outside the catalog: wrap them in tr() or trn() and run scripts/update-po.sh",
              file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
