#!/usr/bin/env python3
"""Plays a level in a real window as a person would: xdotool drags, each shot chosen by the
aiming guide alone. For a sweep of finger positions over the field it reads where the guide's
ghost ball lands (the game's own dump of the guide, written every 0.05 s by an input script)
and lets go where the landing makes the biggest group of the ball's colour.

    scripts/guide-play.py [--level N] [--tries K]     # needs Xvfb and xdotool (install-deps.sh)

Prints one line per try (shots taken, the state it ended in) and exits 1 unless every try was
won."""
import argparse
import json
import math
import os
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
GAME = os.path.join(HERE, "..", "build", "bloomshot")
W, H = 540, 960


def neighbours(r, c):
    d = 0 if r % 2 else -1
    return [(r, c - 1), (r, c + 1), (r - 1, c + d), (r - 1, c + d + 1), (r + 1, c + d), (r + 1, c + d + 1)]


def worth(dump, landing):
    """A landing's worth to a person looking at it: a group of three or more pops, bigger is
    better, higher is better."""
    if not landing:
        return -1
    balls = {(b["row"], b["col"]): b["tag"] for b in dump["balls"]}
    start = (landing["row"], landing["col"])
    seen, todo = {start}, [start]
    while todo:
        for n in neighbours(*todo.pop()):
            if n not in seen and balls.get(n) == dump["catapult"]:
                seen.add(n)
                todo.append(n)
    return (len(seen) >= 3) * 100 + len(seen) * 10 - min(r for r, _ in seen)


class Try:
    def __init__(self, level, seed, folder, display):
        self.live = os.path.join(folder, "live.json")
        self.env = dict(os.environ, DISPLAY=display)
        script = os.path.join(folder, "live.txt")
        with open(script, "w") as f:
            f.write("until PreTutorial 20\nclick PreTutorial/Play\nuntil Playing 10\n")
            f.write(("dump %s\nwait 0.05\n" % self.live) * 6000)
        self.x = subprocess.Popen(["Xvfb", display, "-screen", "0", "%dx%dx24" % (W, H)],
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(1)
        self.game = subprocess.Popen([GAME, "--window", "%dx%d" % (W, H), "--level", str(level), "--seed", str(seed),
                                      "--data", os.path.join(folder, "data"), "--script", script],
                                     env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def close(self):
        for p in (self.game, self.x):
            p.terminate()
            try:
                p.wait(5)
            except subprocess.TimeoutExpired:
                p.kill()

    def xdo(self, *args):
        subprocess.run(["xdotool", *map(str, args)], env=self.env, check=False,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def state(self):
        for _ in range(50):
            try:
                with open(self.live) as f:
                    return json.load(f)
            except (OSError, ValueError):
                time.sleep(0.02)
        return None

    def screen(self, view, x, y):
        sx = int((x - view["x"]) / view["w"] * W)
        sy = int((1 - (y - view["y"]) / view["h"]) * H)
        return min(max(sx, 0), W - 1), min(max(sy, 0), H - 1)

    def shoot(self):
        d = self.state()
        if not d or d.get("state") != "Playing" or not d.get("can_shoot"):
            return False
        view, best = d["view"], None
        # The finger goes down above the catapult and sweeps an arc; the guide follows it.
        self.xdo("mousemove", *self.screen(view, 0.01, 0.8))
        self.xdo("mousedown", 1)
        for k in range(25):
            a = math.radians(40 + 100 * k / 24)
            at = self.screen(view, 6 * math.cos(a), -5.2 + 6 * math.sin(a))
            self.xdo("mousemove", *at)
            time.sleep(0.12)
            g = self.state()
            if g and g.get("aim"):
                w = worth(g, g["aim"].get("landing"))
                if best is None or w > best[0]:
                    best = (w, at)
        if best:
            self.xdo("mousemove", *best[1])
            time.sleep(0.15)
        self.xdo("mouseup", 1)
        return True


def play(level, seed):
    with tempfile.TemporaryDirectory(prefix="bloomshot-guide-") as folder:
        t = Try(level, seed, folder, ":%d" % (80 + seed))
        shots, start = 0, time.time()
        try:
            time.sleep(2)
            while time.time() - start < 240:
                d = t.state()
                if d and d.get("state") in ("Win", "GameOver"):
                    break
                if t.shoot():
                    shots += 1
                    time.sleep(1.0)
                else:
                    time.sleep(0.2)
            d = t.state() or {}
            return shots, d.get("state")
        finally:
            t.close()


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--level", type=int, default=1)
    ap.add_argument("--tries", type=int, default=5)
    a = ap.parse_args()
    if not os.access(GAME, os.X_OK):
        sys.exit("guide-play: build the game first (cmake --preset release && cmake --build --preset release)")
    won = 0
    for seed in range(1, a.tries + 1):
        shots, state = play(a.level, seed)
        won += state == "Win"
        print("try %d: %s after %d shots" % (seed, state, shots))
    sys.exit(0 if won == a.tries else 1)


if __name__ == "__main__":
    main()
