"""What the window-shape tests check of a dumped layout (sourced by
window_shapes_test.sh and window_resize_test.sh through python3):

  layout.py shape W H STATE.json     the visible size the window's shape
                                     gives, and the level's controls and slot
                                     rings: none overlaps another, each is
                                     wholly on screen, the base's tower stands
                                     clear of the health bar and the repair
                                     button; prints the failures, one a line
  layout.py centre STATE.json NAME   the centre of a control ("ring0" for the
                                     ring of slot 0), "X Y" in scene points
  layout.py tiles W H STATE.json     the level selection's tiles: none overlaps
                                     another, each on the screen of that window
  layout.py bars W H                 where the scene is drawn in a W x H window:
                                     "LEFT TOP WIDTH HEIGHT" in pixels
  layout.py same A.json B.json       the layout figures of both dumps are the
                                     same (visible size, controls, rings, tiles,
                                     the host's screen on top)
"""
import json
import sys

WIDTH, NARROWEST, WIDEST = 1280, 4 / 3, 2.0
# The health bar starts under the repair button's right edge, its end tucked
# behind the button (a display, not a control): at most this share of the
# button's width.
TUCKED, TUCK = ("health_bar", "repair"), 0.1


def visible_for(w, h):
    aspect = min(max(w / h, NARROWEST), WIDEST)
    return [WIDTH, round(WIDTH / aspect)]


def bars(w, h):
    vw, vh = visible_for(w, h)
    scale = min(w / vw, h / vh)
    left = round((w - vw * scale) / 2)
    top = round((h - vh * scale) / 2)
    return left, top, w - 2 * left, h - 2 * top


def boxes(state):
    found = dict(state.get("controls", {}))
    for slot in state.get("slots", []):
        if "ring" in slot:
            found["ring%d" % slot["slot"]] = slot["ring"]
    return found


def overlap(a, b):
    return a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]


def on_screen(box, visible):
    return box[0] >= 0 and box[1] >= 0 and box[0] + box[2] <= visible[0] and box[1] + box[3] <= visible[1]


def check_shape(w, h, path):
    state = json.load(open(path))
    problems = []
    visible = state["visible"]
    if visible != visible_for(w, h):
        problems.append("visible size %s, expected %s" % (visible, visible_for(w, h)))
    found = boxes(state)
    tower = found.pop("base_tower", None)
    found.pop("window_close", None)
    names = sorted(found)
    for i, a in enumerate(names):
        if not on_screen(found[a], visible):
            problems.append("%s %s is not wholly on the %s screen" % (a, found[a], visible))
        for b in names[i + 1:]:
            if overlap(found[a], found[b]) and (a, b) != TUCKED:
                problems.append("%s %s overlaps %s %s" % (a, found[a], b, found[b]))
    if "health_bar" in found and "repair" in found:
        bar, button = found["health_bar"], found["repair"]
        if button[0] + button[2] - bar[0] > TUCK * button[2]:
            problems.append("the health bar %s runs far under the repair button %s" % (bar, button))
    if tower is None:
        problems.append("no base tower in the dump")
    else:
        if tower[1] + tower[3] > visible[1]:
            problems.append("the base's tower %s is cut at the top of %s" % (tower, visible))
        if "health_bar" in found:
            # The star marks hang under the bar, as deep as the bar is high.
            bar = found["health_bar"]
            marked = [bar[0], bar[1] - bar[3], bar[2], 2 * bar[3]]
            if overlap(tower, marked):
                problems.append("the base's tower %s reaches the health bar or its stars %s" % (tower, marked))
    if len([n for n in found if n.startswith("ring")]) != 5:
        problems.append("not five slot rings: %s" % names)
    print("\n".join(problems))


def check_tiles(w, h, path):
    state = json.load(open(path))
    visible = visible_for(w, h)
    tiles = [t["box"] for t in state["tiles"]]
    problems = []
    for i, a in enumerate(tiles):
        if not on_screen(a, visible):
            problems.append("tile %d %s is off the screen" % (i, a))
        for j in range(i + 1, len(tiles)):
            if overlap(a, tiles[j]):
                problems.append("tile %d %s overlaps tile %d %s" % (i, a, j, tiles[j]))
    if not tiles:
        problems.append("no tiles")
    print("\n".join(problems))


def layout_of(path):
    state = json.load(open(path))
    keep = ("visible", "controls", "tiles", "scene", "pack", "host_screen")
    figures = {k: state[k] for k in keep if k in state}
    figures["rings"] = boxes(state)
    return figures


def main(args):
    command = args[0]
    if command == "shape":
        check_shape(int(args[1]), int(args[2]), args[3])
    elif command == "centre":
        box = boxes(json.load(open(args[1])))[args[2]]
        print("%.1f %.1f" % (box[0] + box[2] / 2, box[1] + box[3] / 2))
    elif command == "tiles":
        check_tiles(int(args[1]), int(args[2]), args[3])
    elif command == "bars":
        print("%d %d %d %d" % bars(int(args[1]), int(args[2])))
    elif command == "same":
        a, b = layout_of(args[1]), layout_of(args[2])
        print("" if a == b else "%s\nagainst\n%s" % (a, b))


main(sys.argv[1:])
