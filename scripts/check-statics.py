#!/usr/bin/env python3
"""Checks that every mutable static data member of the game folders is named by the reset point.

The reset point (content/GameStatics.h and .cpp) names each static of field/, shot/, flow/,
scenery/ and ads/ as Class::member: put back per level, per run, or listed as neither. A static
added to a header of those folders and named nowhere there fails this check, so a new value
cannot silently carry from one level into the next.

Usage: check-statics.py [SOURCE_DIR]
Prints one line per static the reset point does not name; exits with 1 when there is any.
"""
import os
import re
import sys

GAME_FOLDERS = ("field", "shot", "flow", "scenery", "ads")
RESET_POINT = ("content/GameStatics.h", "content/GameStatics.cpp")
# `static [inline] TYPE NAME [= ...| {...}];` on one line; functions end their name with `(`.
STATIC_MEMBER = re.compile(r"^\s*static\s+(?:inline\s+)?(?P<decl>[^;{=]*?)\b(?P<name>\w+)\s*(?:=[^;]*|\{[^}]*\})?;")
NOT_MUTABLE = re.compile(r"\b(constexpr|const)\b")


def statics_of(header_path):
    """(line number, name) of each mutable static data member declared in the header."""
    found = []
    with open(header_path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            m = STATIC_MEMBER.match(line)
            if not m:
                continue
            decl = m.group("decl")
            # A function (a default argument looks like an initialiser) or a constant.
            if NOT_MUTABLE.search(decl) or decl.rstrip().endswith(")") or decl.count("(") != decl.count(")"):
                continue
            found.append((number, m.group("name")))
    return found


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    named = ""
    for p in RESET_POINT:
        with open(os.path.join(root, p), encoding="utf-8") as f:
            named += f.read()
    faults = 0
    for folder in GAME_FOLDERS:
        for dirpath, _, files in os.walk(os.path.join(root, folder)):
            for name in sorted(files):
                if not name.endswith(".h"):
                    continue
                path = os.path.join(dirpath, name)
                owner = os.path.splitext(name)[0]
                for number, member in statics_of(path):
                    if not re.search(r"\b%s::%s\b" % (re.escape(owner), re.escape(member)), named):
                        rel = os.path.relpath(path, root)
                        print("%s:%d: %s::%s is not named by the reset point (%s)"
                              % (rel, number, owner, member, " or ".join(RESET_POINT)))
                        faults += 1
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
