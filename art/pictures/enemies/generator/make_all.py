#!/usr/bin/env python3
"""Writes the SVG drawings of the enemy fleet and everything that flies or
bursts around it. The SVGs it writes are committed; the asset build renders
them and never runs this script. Run it again after changing a drawing:

    python3 art/pictures/enemies/generator/make_all.py [FOLDER]

FOLDER (by default the pictures folder this one is in) is where the files go;
the tests write them into a folder of their own and compare.
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True

import effects  # noqa: E402
import sea  # noqa: E402
import ships  # noqa: E402
import weapons  # noqa: E402

PICTURES = os.path.normpath(os.path.join(HERE, "..", ".."))


OUT = PICTURES


def out(*rel):
    return os.path.join(OUT, *rel)


def main():
    global OUT
    if len(sys.argv) > 1:
        OUT = sys.argv[1]
    ships.build(out("enemies"))
    for i, s in enumerate(effects.explosion_frames(), 1):
        s.save(out("explosions", f"exp_{i}.svg"))
    for i, s in enumerate(effects.freeze_frames(), 1):
        s.save(out("explosions", f"freeze_{i}.svg"))
    effects.engine_bubbles().save(out("engine_bubbles.svg"))
    effects.ship_flame().save(out("ship_flame.svg"))
    effects.particle(1.0).save(out("particleTexture.svg"))
    effects.particle(0.45).save(out("particleTexture_transparent.svg"))
    weapons.build(out)
    sea.build(out)


if __name__ == "__main__":
    main()
