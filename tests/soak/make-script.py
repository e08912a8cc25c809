#!/usr/bin/env python3
"""Writes a random walk of the real program for the soak: taps on the buttons the program walks name
(most steps, so the walk gets deep into every module), taps on icons on the globe, touches, drags,
pinches and the settings screen (where the language is switched), for MINUTES of program time. Usage:
make-script.py SEED MINUTES WALKS_FOLDER > soak.script"""
import glob
import random
import re
import sys

seed, minutes, walks = int(sys.argv[1]), float(sys.argv[2]), sys.argv[3]
rng = random.Random(seed)
taps, worlds = set(), set()
for walk in glob.glob(walks + "/*.script"):
    for line in open(walk, encoding="utf-8"):
        m = re.match(r"^(tap|tapworld) (.+)$", line.strip())
        if m:
            (taps if m.group(1) == "tap" else worlds).add(m.group(2))
taps, worlds = sorted(taps), sorted(worlds)
W, H = 1280, 720

def point():
    return rng.randint(0, W - 1), rng.randint(0, H - 1)

steps = ["wait 2", "tap GUIServerPrivacy(Clone)/PageAgree/ButtonAgree", "wait 1"]
elapsed = 0.0
while elapsed < minutes * 60:
    # No back key: it quits the program from every scene but the entry screen.
    kind = rng.choices(["tap", "world", "touch", "drag", "pinch", "settings"], [55, 10, 12, 10, 6, 7])[0]
    if kind == "tap" and taps:
        steps.append("tap " + rng.choice(taps))
    elif kind == "world" and worlds:
        steps.append("tapworld " + rng.choice(worlds))
    elif kind == "touch":
        steps.append("touch %d %d" % point())
    elif kind == "drag":
        steps.append("drag %d %d %d %d %.2f" % (*point(), *point(), rng.uniform(0.1, 0.8)))
    elif kind == "pinch":
        x, y = point()
        steps.append("pinch %d %d %d %d %.2f" % (x, y, rng.randint(40, 400), rng.randint(40, 400), rng.uniform(0.2, 0.8)))
    else:
        steps.append("tap CanvasEnter/ButtonSettings")
        steps.append("touch %d %d" % point())
    pause = rng.uniform(0.2, 1.5)
    steps.append("wait %.2f" % pause)
    # A tap waits up to five seconds for an object that is not on screen: counted at half that.
    elapsed += pause + (2.5 if kind in ("tap", "world", "settings") else 0.5)
steps.append("quit")
print("\n".join(steps))
