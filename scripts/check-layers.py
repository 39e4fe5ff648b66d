#!/usr/bin/env python3
"""Checks that every include in the sources runs downwards.

The allowed directions are the ```rooms block of platform/README.md (one list for the reader
and for this check). Each source file belongs to a room (platform/core, platform/ui, ...) or to a
big folder (field, content, app, ...); an include of a file in another room or folder must be
allowed by that room's line. The rules themselves must have no cycle, so that no one can make an
upward include pass by adding the arrow back. SDL and Box2D headers stay inside platform/.
tests/ and bench/ are not checked: they may include anything.

Usage: check-layers.py [SOURCE_DIR [RULES_FILE]]
  SOURCE_DIR defaults to the folder above this script, RULES_FILE to its platform/README.md.
Prints one line per fault and exits with 1 when there is any, 0 otherwise.
"""
import os
import re
import sys

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc")
SKIPPED_TOP = {"tests", "bench", "Levels", "scripts", "node_modules"}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
ANGLE_KEPT_IN_PLATFORM = re.compile(r"^(SDL[^/]*\.h|SDL2/|box2d/)")


def read_rules(readme_path):
    """The allowed targets per room or folder, from the ```rooms block."""
    with open(readme_path, encoding="utf-8") as f:
        text = f.read()
    m = re.search(r"^```rooms\n(.*?)^```", text, re.S | re.M)
    if not m:
        raise ValueError(readme_path + ": no ```rooms block")
    groups, rules, layer = {}, {}, {}

    def expand(words):
        out = []
        for w in words:
            out.extend(groups.get(w, [w]))
        return out

    for number, line in enumerate(m.group(1).splitlines(), 1):
        line = line.split("#", 1)[0].strip()
        if not line:
            continue
        if "=" in line:
            name, _, members = line.partition("=")
            groups[name.strip()] = expand(members.split())
        elif ":" in line:
            left, _, right = line.partition(":")
            left = left.strip()
            targets = set(expand(right.split()))
            sources_ = expand([left])
            for source in sources_:
                rules.setdefault(source, set()).update(targets)
            # A group that may include itself is one layer: its members include each other.
            if left in groups and set(sources_) <= targets:
                for source in sources_:
                    layer[source] = left
        else:
            raise ValueError("%s: rooms line %d is neither a rule nor a group: %s" % (readme_path, number, line))
    return rules, layer


def find_cycle(rules, layer):
    """A list of folders that include each other round in a circle, or None. The members of
    one layer count as one node."""
    graph = {}
    for source, targets in rules.items():
        node = layer.get(source, source)
        graph.setdefault(node, set()).update(layer.get(t, t) for t in targets)
    rules = graph
    state = {}

    def visit(node, path):
        state[node] = 1
        path.append(node)
        for nxt in sorted(rules.get(node, ())):
            if nxt == node:
                continue
            if state.get(nxt) == 1:
                return path[path.index(nxt):] + [nxt]
            if nxt not in state:
                found = visit(nxt, path)
                if found:
                    return found
        path.pop()
        state[node] = 2
        return None

    for node in sorted(rules):
        if node not in state:
            found = visit(node, [])
            if found:
                return found
    return None


def room_of(path):
    """platform/ROOM for the runtime, otherwise the top folder; None for a file at the top."""
    parts = path.split("/")
    if len(parts) < 2:
        return None
    if parts[0] == "platform":
        return "platform/" + parts[1] if len(parts) > 2 else "platform"
    return parts[0]


def sources(root):
    for top in sorted(os.listdir(root)):
        full = os.path.join(root, top)
        if top.startswith(".") or top.startswith("build") or top in SKIPPED_TOP or not os.path.isdir(full):
            continue
        for folder, dirs, files in os.walk(full):
            dirs[:] = sorted(d for d in dirs if not d.startswith(".") and d != "node_modules")
            for name in sorted(files):
                if name.endswith(SOURCE_SUFFIXES):
                    yield os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")


def resolve(root, including, target):
    """The repository path an include names: beside the including file first, else from the top."""
    beside = os.path.normpath(os.path.join(os.path.dirname(including), target)).replace(os.sep, "/")
    if os.path.exists(os.path.join(root, beside)):
        return beside
    return os.path.normpath(target).replace(os.sep, "/")


def check(root, readme=None):
    faults = []
    rules, layer = read_rules(readme or os.path.join(root, "platform", "README.md"))
    cycle = find_cycle(rules, layer)
    if cycle:
        faults.append("platform/README.md: the rules run in a circle: " + " -> ".join(cycle))
    unruled = set()
    for path in sources(root):
        room = room_of(path) or "the top of the tree"
        if room not in rules:
            if room not in unruled:
                unruled.add(room)
                faults.append("%s: %s has no line in platform/README.md" % (path, room))
            continue
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                kind, target = m.groups()
                if kind == "<":
                    if ANGLE_KEPT_IN_PLATFORM.match(target) and not room.startswith("platform"):
                        faults.append("%s:%d: <%s> outside platform/" % (path, number, target))
                    continue
                to = room_of(resolve(root, path, target))
                if to is None or to == room or to in rules[room]:
                    continue
                faults.append('%s:%d: %s may not include %s ("%s")' % (path, number, room, to, target))
    return faults


def main(argv):
    root = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    readme = argv[2] if len(argv) > 2 else None
    try:
        faults = check(os.path.abspath(root), readme)
    except (OSError, ValueError) as e:
        print("check-layers: %s" % e, file=sys.stderr)
        return 2
    for f in faults:
        print(f)
    if faults:
        print("check-layers: %d include(s) against the rules of platform/README.md" % len(faults), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
