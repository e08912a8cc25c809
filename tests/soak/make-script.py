#!/usr/bin/env python3
"""Writes a random walk of the real program for the soak: taps on whatever button is on the screen at
the time (most steps, so the walk gets deep into every module), taps on the 3-D objects in sight (icons
on the globe, models), touches, drags, pinches and the language switch of the settings screen, for
MINUTES of program time. Usage: make-script.py SEED MINUTES > soak.script"""
import random
import sys

seed, minutes = int(sys.argv[1]), float(sys.argv[2])
rng = random.Random(seed)
W, H = 1280, 720
# The buttons that end the program: the walk would stop there.
KEEP_RUNNING = "except CanvasEnter/ButtonExit ButtonDisagree"

def point():
    return rng.randint(0, W - 1), rng.randint(0, H - 1)

steps = ["wait 2", "tap GUIServerPrivacy(Clone)/PageAgree/ButtonAgree", "wait 1"]
elapsed = 0.0
while elapsed < minutes * 60:
    # No back key: it quits the program from every scene but the entry screen.
    kind = rng.choices(["tap", "world", "touch", "drag", "pinch", "language"], [58, 14, 10, 10, 6, 2])[0]
    cost = 0.2
    if kind == "tap":
        steps.append("tapshown %d %s" % (rng.randrange(10**6), KEEP_RUNNING))
    elif kind == "world":
        steps.append("tapworldshown %d" % rng.randrange(10**6))
    elif kind == "touch":
        steps.append("touch %d %d" % point())
    elif kind == "drag":
        steps.append("drag %d %d %d %d %.2f" % (*point(), *point(), rng.uniform(0.1, 0.8)))
    elif kind == "pinch":
        x, y = point()
        steps.append("pinch %d %d %d %d %.2f" % (x, y, rng.randint(40, 400), rng.randint(40, 400), rng.uniform(0.2, 0.8)))
    else:
        # From the entry screen; elsewhere each of these taps waits five seconds and is let go.
        steps.append("tap CanvasEnter/ButtonSettings")
        steps.append("tap GUISetting(Clone)/Panel/Language/Dropdown")
        steps.append("tapshown %d %s" % (rng.randrange(10**6), KEEP_RUNNING))
        steps.append("tap GUISetting(Clone)/Panel/ButtonClose")
        cost = 5
    pause = rng.uniform(0.2, 1.5)
    steps.append("wait %.2f" % pause)
    elapsed += pause + cost
steps.append("quit")
print("\n".join(steps))
