#!/usr/bin/env python3
"""Writes the designed levels of the campaign into Levels/: each level is a shape (a picture,
a funnel, towers, a cage, rings, ...) with a colouring (bands, stripes, rings, sectors, the
parts of the picture) and its special balls placed symmetrically. Levels 1-5 and 9-15 are
kept as they are (their moves and stars come from the validation tool only).

    scripts/make-levels.py                  # write the designed levels, generous moves
    scripts/make-levels.py --moves REPORT   # set moves from a --validate --json report

With --moves the moves of every level are the percentile of the shots a win needs (runs with
unlimited moves) that gives the level its place on the curve: a harder level every few, then
an easier one, from about 95 % at level 1 to about 40 % near level 100. The first 20 levels
take the novice player's winning shots instead, and no level asks for more than 60 moves.
"""
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
LEVELS = os.path.join(HERE, "..", "Levels")
KEPT = {1, 2, 3, 4, 5, 9, 10, 11, 12, 13, 14, 15}
COLS = 11
NOVICE_LEVELS = 20  # levels tuned on the novice player's games
MAX_MOVES = 60      # a level takes minutes, not a quarter of an hour
# Levels whose groups came out slow to clear for their place on the curve (seen in the
# validation tool's runs): so many rows fewer, or so much smaller a wheel.
SMALLER_ROWS = {44: 3, 67: 1, 79: 2, 80: 1, 82: 2, 85: 2}
SMALLER_RADIUS = {41: 0.5, 76: 1.0}


def pos(r, c):
    """World-like position of file cell (r, c): odd rows sit half a ball to the right."""
    return (0.67 * c + (0.33 if r % 2 else 0.0), -0.58 * r)


# ---- shapes of the hanging field: (rows, mask(r, c)) --------------------------------------

def full(rows):
    return rows, lambda r, c: True


def funnel(rows):
    # Wide at the top, narrowing to a spout.
    return rows, lambda r, c: abs(pos(r, c)[0] - 3.35) <= 3.6 - 0.28 * r or r < 2


def pyramid(rows):
    # Narrow under the top row, widening downwards.
    return rows, lambda r, c: r < 1 or abs(pos(r, c)[0] - 3.35) <= 0.8 + 0.42 * r


def towers(rows):
    short = max(3, rows // 3)
    return rows, lambda r, c: r < short or c in (0, 1, 5, 9, 10) or (c in (4, 6) and r < rows - 2)


def cage(rows):
    return rows, lambda r, c: True


def heart(rows):
    # Two round lobes under the top rows and a point below them.
    rows = max(rows, 11)

    def m(r, c):
        x, y = pos(r, c)
        y = -y
        lobe = min(math.hypot(x - 1.9, y - 2.6), math.hypot(x - 4.8, y - 2.6)) <= 1.75
        point = 2.6 <= y and abs(x - 3.35) <= 3.5 * (1 - (y - 2.6) / (0.58 * (rows - 1) - 2.6 + 0.3))
        return r < 2 or lobe or point
    return rows, m


def diamond(rows):
    mid = rows / 2
    return rows, lambda r, c: r < 1 or abs(pos(r, c)[0] - 3.35) / 3.5 + abs(r - mid) / (mid + 0.5) <= 1.05


def waves(rows):
    return rows, lambda r, c: r < rows - 3 + round(2.5 * math.sin(c * 0.9))


def zigzag(rows):
    return rows, lambda r, c: r < 2 or abs((c + r) % 8 - 4) <= 2


def arrow(rows):
    def m(r, c):
        x = abs(pos(r, c)[0] - 3.35)
        head = rows * 0.55
        return r < 1 or (r < head and x <= 0.4 + 0.55 * r) or (r >= head and x <= 1.1)
    return rows, m


def tree(rows):
    def m(r, c):
        x = abs(pos(r, c)[0] - 3.35)
        crown = rows - 3
        return (r < crown and x <= 3.7 - 0.35 * (crown - r) * 0.6 + 0.2 * r) or (r >= crown and x <= 0.7)
    return rows, m


def bridge(rows):
    def m(r, c):
        x, y = pos(r, c)
        arch = (x - 3.35) ** 2 / 3.0 ** 2 + ((-y) - 0.58 * rows) ** 2 / (0.58 * (rows - 3)) ** 2
        return r < 3 or arch >= 1.0
    return rows, m


def stairs(rows):
    return rows, lambda r, c: r < 2 or c <= r or c >= COLS - 1 - (rows - 1 - r) // 2 + rows // 2


def honeycomb(rows):
    return rows, lambda r, c: r < 2 or (r + c // 3) % 4 != 3


def face(rows):
    return rows, lambda r, c: True


def mushroom(rows):
    def m(r, c):
        x = abs(pos(r, c)[0] - 3.35)
        cap = rows * 0.6
        return r < cap or x <= 1.0
    return rows, m


def window(rows):
    return rows, lambda r, c: r < 2 or c in (0, 1, 5, 9, 10) or r in (rows // 2, rows - 1) or r % 5 == 0


def columns(rows):
    return rows, lambda r, c: r < 2 or c % 3 != 2 or r > rows - 3


HANGING = [funnel, pyramid, towers, heart, diamond, waves, zigzag, arrow, tree, bridge, stairs,
           honeycomb, mushroom, window, columns, full, cage, face]


# ---- colourings: colour index 0..k-1 for a cell ------------------------------------------

# Every colouring keeps groups small (pairs and triples that change from row to row), so a
# field is cleared shot by shot, not in one pop.

def pairs(r, c, k, rows):
    return (c // 2 + r) % k


def mirror_pairs(r, c, k, rows):
    return (abs(c - 5) // 2 + r) % k


def triads(r, c, k, rows):
    return (c // 3 + 2 * r) % k


def steps(r, c, k, rows):
    return ((c + r // 2) // 2 + r) % k


def weave(r, c, k, rows):
    return (c // 2 + (r // 2) * 2 + r % 2) % k


def chevrons(r, c, k, rows):
    return ((abs(c - 5) + r) // 2 + r) % k


def bricks(r, c, k, rows):
    return ((c + (r % 2) * 2) // 3 + r) % k


COLOURINGS = [pairs, mirror_pairs, triads, steps, weave, chevrons, bricks]

PALETTES = [[1, 2, 3, 4, 5], [3, 5, 1, 2, 4], [2, 4, 5, 3, 1], [5, 1, 4, 2, 3], [4, 3, 2, 5, 1]]


def colours_for(level):
    if level <= 12:
        return 3
    if level <= 35:
        return 4 if level % 3 == 0 else 3
    if level <= 70:
        return 4
    return 5 if level % 2 == 0 else 4


# ---- specials, placed in mirrored pairs ---------------------------------------------------

def cells_of(grid):
    return [(r, c) for r, row in enumerate(grid) for c, v in enumerate(row) if v not in (0, 7)]


def mirrored(grid, rows_wanted, cols_wanted):
    """Mirrored pairs of cells (r, c) and (r, 10 - c) that hold balls, in the rows wanted."""
    out = []
    for r in rows_wanted:
        for c in cols_wanted:
            for cc in (c, COLS - 1 - c):
                if r % 2 and cc == COLS - 1:
                    continue
                if 0 <= r < len(grid) and grid[r][cc] not in (0, 7) and (r, cc) not in out:
                    out.append((r, cc))
    return out


def specials_for(level, mode, grid, rows):
    s = []
    taken = set()

    def put(kind, cells):
        for cell in cells:
            if cell not in taken:
                taken.add(cell)
                s.append((kind, cell[0], cell[1]))

    deep = max(2, rows - 3)
    mid = rows // 2
    # Lights first at 17 (their page), then now and then.
    if level == 17 or (level > 17 and level % 7 in (3,)):
        put("light", mirrored(grid, [mid], [2]))
    if level == 17 or (level > 17 and level % 5 == 2):
        put("cloud", mirrored(grid, [mid + 1, deep], [1, 4]))
    # Black holes from 26 (their page): low, where careless shots go.
    if level == 26 or (level > 26 and level % 6 == 2):
        put("black_hole", mirrored(grid, [deep], [3]))
    if level >= 20 and level % 4 == 1:
        put("rainbow", mirrored(grid, [mid - 1], [5]))
    if mode == 2:
        # Animals in the lower half, mirrored, never in row 0.
        put("animal", mirrored(grid, [max(2, mid), deep], [2 + level % 3]))
        for r in range(rows - 2, 1, -1):
            if len([x for x in s if x[0] == "animal"]) >= 2:
                break
            put("animal", mirrored(grid, [r], [1, 2, 3, 4]))
    return s


# ---- the round field ------------------------------------------------------------------------

ROUND_SHAPES = ["rings", "sectors", "pinwheel", "sun", "petals", "cage", "target", "star", "spiral"]  # noqa


def round_level(level, idx, k, palette):
    shape = ROUND_SHAPES[idx % len(ROUND_SHAPES)]
    radius = 2.6 + min(1.4, level / 70) - SMALLER_RADIUS.get(level, 0.0)
    R0, C0 = 6, 5
    cx, cy = pos(R0, C0)
    rows = 13
    grid = [[0] * COLS for _ in range(rows)]
    specials = []
    for r in range(rows):
        for c in range(COLS):
            x, y = pos(r, c)
            dx, dy = x - cx, y - cy
            d = math.hypot(dx, dy)
            a = math.atan2(dy, dx)
            if (r, c) == (R0, C0):
                grid[r][c] = 7
                continue
            if d > radius:
                continue
            ring = int(round(d / 0.62))
            sector = int(((a + math.pi) / (2 * math.pi)) * 6) % 6
            s12 = int(((a + math.pi) / (2 * math.pi)) * 12) % 12
            if shape == "rings":
                ci = (ring + s12 // 3) % k
            elif shape == "sectors":
                ci = (sector + ring // 2) % k
            elif shape == "pinwheel":
                ci = int(((a + math.pi + d * 0.5) / (2 * math.pi)) * 6) % k
            elif shape == "sun":
                # A full disc whose colours turn like rays.
                ci = (ring + s12) % k
            elif shape == "petals":
                # Five petals of pairs, a ring of their own colour between them.
                if ring > 2 and math.cos(5 * a) < -0.55:
                    continue
                ci = (c // 2 + r) % k if ring > 2 else (ring + 1) % k
            elif shape == "cage":
                ci = (sector + ring) % k
                if ring == 3 and int((a + math.pi) / (2 * math.pi) * 8) % 2 != 0:
                    specials.append(("empty", r, c))
            elif shape == "target":
                ci = (ring + (s12 // 2) % 2) % k
            elif shape == "star":
                if d > 1.4 + 2.2 * abs(math.cos(2.5 * a)) ** 2:
                    continue
                ci = (s12 + ring) % k
            else:  # spiral
                ci = int((a + math.pi) / (2 * math.pi) * 3 + d / 1.2) % k
            grid[r][c] = palette[ci]
    # Round levels get their specials later in the game too.
    if level >= 30 and level % 3 == 0:
        for kind, cells in (("rainbow", [(R0 - 2, C0), (R0 + 2, C0)]),):
            specials += [(kind, r, c) for r, c in cells if grid[r][c] not in (0, 7)]
    if level == 26 or (level >= 26 and level % 4 == 0):
        specials += [("black_hole", r, c) for r, c in [(R0 + 3, C0 - 2), (R0 + 3, C0 + 2)] if grid[r][c] not in (0, 7)]
    if level >= 17 and level % 5 == 3:
        specials += [("cloud", r, c) for r, c in [(R0, C0 - 3), (R0, C0 + 3)] if grid[r][c] not in (0, 7)]
    seen = set()
    specials = [s for s in specials if (s[1], s[2]) not in seen and not seen.add((s[1], s[2]))]
    return grid, specials, shape


def hanging_level(level, idx, k, palette, mode):
    shape = HANGING[idx % len(HANGING)]
    colouring = COLOURINGS[(idx * 3 + level) % len(COLOURINGS)]
    # Fields stay small enough to be cleared in a few minutes: at most ten rows, two fewer
    # with five colours, and a cage (whose inside is reached through its door) at most eight.
    rows = min(10, 6 + level // 20 + (idx % 3)) - (2 if k >= 5 else 0)
    if shape.__name__ == "cage":
        rows = min(rows, 8)
    rows -= SMALLER_ROWS.get(level, 0)
    rows, mask = shape(rows)
    grid = [[0] * COLS for _ in range(rows)]
    for r in range(rows):
        for c in range(COLS):
            # The top row is always full: its balls are the targets, an empty cell would be a
            # target given away.
            if r == 0 or mask(r, c):
                grid[r][c] = palette[colouring(r, c, k, rows)]
    specials = []
    name = shape.__name__
    if name == "cage":
        # A frame of fillers with a door at the bottom; the colours inside.
        for r in range(2, rows):
            for c in (1, 9):
                if r < rows - 1:
                    specials.append(("empty", r, c))
        for c in range(1, 10):
            if c not in (3, 4, 5, 6, 7):
                specials.append(("empty", rows - 1, c))
    if name == "face":
        # Eyes and a smile in a colour of their own on a plain face.
        for r in range(rows):
            for c in range(COLS):
                grid[r][c] = palette[(r // 4) % max(1, k - 1) + 1] if k > 1 else palette[0]
        for (r, c) in [(3, 3), (3, 7), (4, 3), (4, 7)] + [(rows - 3, c) for c in range(3, 8)] + [(rows - 4, 2), (rows - 4, 8)]:
            if r < rows:
                grid[r][c] = palette[0]
    used = set(specials and [(r, c) for _, r, c in specials])
    for kind, r, c in specials_for(level, mode, grid, rows):
        if (r, c) not in used:
            specials.append((kind, r, c))
            used.add((r, c))
    return grid, specials, name + "/" + colouring.__name__


def teaching(level):
    """Levels 6-8 teach one idea each, as the tutorial pages for them say (4 and 5 are drawn
    by hand)."""
    p = PALETTES[level % len(PALETTES)]
    if level == 6:
        # Combos: many small groups in a honeycomb, one pop after another.
        rows = 9
        grid = [[p[(c // 3 + 2 * r) % 3] for c in range(COLS)] for r in range(rows)]
        return 0, grid, []
    if level == 7:
        # Six flowers: a shallow field with a full top row to clear.
        rows = 6
        grid = [[p[(abs(c - 5) // 2 + r) % 3] for c in range(COLS)] for r in range(rows)]
        return 0, grid, []
    if level == 8:
        # Moves: a deeper funnel, fewer spare moves.
        rows, mask = funnel(10)
        grid = [[p[((c + r // 2) // 2 + r) % 3] if mask(r, c) or r == 0 else 0 for c in range(COLS)] for r in range(rows)]
        return 0, grid, []
    raise ValueError(level)


def mode_for(level):
    if level in (11,) or (level > 15 and level % 5 == 1):
        return 1
    if level in (15,) or (level > 15 and level % 8 == 4):
        return 2
    return 0


def neighbours(r, c):
    """The six cells touching (r, c): odd rows sit half a ball to the right."""
    d = 0 if r % 2 else -1
    return [(r, c - 1), (r, c + 1), (r - 1, c + d), (r - 1, c + d + 1), (r + 1, c + d), (r + 1, c + d + 1)]


def held_only(grid, mode):
    """Clears every ball that nothing holds (not joined to the top row, or on the round field
    to the centre ball), so a picture never starts with pieces that fall at the first shot."""
    rows = len(grid)
    if mode == 1:
        seeds = [(r, c) for r in range(rows) for c in range(COLS) if grid[r][c] == 7]
    else:
        seeds = [(0, c) for c in range(COLS) if grid[0][c]]
    held = set(seeds)
    stack = list(seeds)
    while stack:
        r, c = stack.pop()
        for rr, cc in neighbours(r, c):
            if 0 <= rr < rows and 0 <= cc < COLS and grid[rr][cc] and (rr, cc) not in held:
                held.add((rr, cc))
                stack.append((rr, cc))
    for r in range(rows):
        for c in range(COLS):
            if grid[r][c] and (r, c) not in held:
                grid[r][c] = 0


def write_level(level, mode, grid, specials, moves, k, note):
    held_only(grid, mode)
    specials = [sp for sp in specials if grid[sp[1]][sp[2]] not in (0, 7)]
    path = os.path.join(LEVELS, f"{level}.txt")
    old_stars = None
    if os.path.exists(path):
        for line in open(path):
            if line.startswith("STARS "):
                old_stars = line.strip()
    lines = [f"MODE {mode}", "SIZE 11/70", f"LIMIT 0/{moves}", f"COLOR LIMIT {k}", old_stars or "STARS 1000/2000/3000"]
    lines += [" ".join(str(v) for v in row) for row in grid]
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")
    sp = os.path.join(LEVELS, f"{level}.specials")
    if specials:
        with open(sp, "w") as f:
            f.write(f"# Level {level}: {note}\n# kind row column (row 0 is the top grid line)\n")
            for kind, r, c in specials:
                f.write(f"{kind} {r} {c}\n")
    elif os.path.exists(sp):
        os.remove(sp)


def target_rate(level):
    """The curve: the share of the automatic player's games a level is set to be won in."""
    if level <= 5:
        return 0.95 - 0.015 * (level - 1)
    base = 0.86 - 0.40 * (level - 6) / 94
    step = [0.04, 0.0, -0.05, -0.10, 0.10][(level - 6) % 5]  # harder, harder, then a rest
    return max(0.3, min(0.9, base + step))


def generate():
    idx_h = idx_r = 0
    for level in range(4, 101):
        if level in KEPT:
            continue
        if 6 <= level <= 8:
            mode, grid, specials = teaching(level)
            write_level(level, mode, grid, specials, 200, 3, "teaching level")
            continue
        mode = mode_for(level)
        k = colours_for(level)
        palette = PALETTES[level % len(PALETTES)][:k]
        if mode == 1:
            grid, specials, note = round_level(level, idx_r, k, palette)
            idx_r += 1
        else:
            grid, specials, note = hanging_level(level, idx_h, k, palette, mode)
            idx_h += 1
        write_level(level, mode, grid, specials, 200, k, note)


def novice_rate(level):
    """The first levels are set for a person new to the game: nearly every first game won,
    then about seven in ten, with a rest every fifth level."""
    if level <= 5:
        return 0.95
    return 0.9 if level % 5 == 0 else 0.7


def set_moves(report):
    data = json.load(open(report))
    for lv in data["levels"]:
        level = lv["level"]
        shots = lv["shots"]
        p = target_rate(level)
        if level <= NOVICE_LEVELS and lv.get("novice", {}).get("wins"):
            # The novice's winning shots: a game repeats with its seed until the moves run out,
            # so a level won in k shots is won with k moves or more.
            shots, p = lv["novice"]["shots"], novice_rate(level)
        elif not shots["wins"]:
            print(f"level {level}: no win with unlimited moves; moves left alone", file=sys.stderr)
            continue
        novice_floor = 0
        if level > NOVICE_LEVELS and lv.get("novice", {}).get("wins"):
            # A person new to the game still wins now and then: at least as many moves as the
            # novice's luckier games need.
            novice_floor = lv["novice"]["shots"]["p10"]
        # The percentile of the shots a win needs that gives the level its place on the curve.
        lo, mid, hi = shots["p10"], shots["p50"], shots["p90"]
        if p <= 0.5:
            moves = lo + (mid - lo) * (p - 0.1) / 0.4
        else:
            moves = mid + (hi - mid) * (p - 0.5) / 0.4
        moves = min(MAX_MOVES, max(8, int(math.ceil(max(moves, novice_floor)))))
        path = os.path.join(LEVELS, f"{level}.txt")
        text = open(path).read().split("\n")
        text = [f"LIMIT 0/{moves}" if t.startswith("LIMIT ") else t for t in text]
        open(path, "w").write("\n".join(text))


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "--moves":
        set_moves(sys.argv[2])
    elif len(sys.argv) == 1:
        generate()
    else:
        print(__doc__)
        sys.exit(2)
