#!/usr/bin/env python3
"""The game's subsystem folders may only depend on each other in one
direction. Every include that names another folder ("battle/BWLevel.h" from
gui/) is a dependency; a set of folders that reach each other in a circle is
a knot, and any dependency that closes one fails this test, which prints the
circle it closes. The folders stand in layers, each including only those
below it:

  core < widgets, effects < enemies < projectiles < turrets < levels
       < progress < battle < gui < watch < menus < app

Where a lower folder must tell or ask one above, it defines a narrow
interface that the upper one implements or registers.

  folder_cycles_test.py CLASSES-FOLDER
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z]+)/[^"]+"', re.M)


def dependencies(classes):
    edges = {}
    for folder in sorted(os.listdir(classes)):
        path = os.path.join(classes, folder)
        if not os.path.isdir(path):
            continue
        for name in sorted(os.listdir(path)):
            if not name.endswith((".h", ".cpp")):
                continue
            text = open(os.path.join(path, name), encoding="utf-8").read()
            for target in INCLUDE.findall(text):
                if target != folder and os.path.isdir(os.path.join(classes, target)):
                    edges.setdefault((folder, target), name)
    return edges


def reaches(edges, start, goal):
    seen, todo = set(), [start]
    while todo:
        node = todo.pop()
        if node == goal:
            return True
        if node in seen:
            continue
        seen.add(node)
        todo.extend(b for (a, b) in edges if a == node)
    return False


def path(edges, start, goal):
    # breadth first, for the shortest circle to print
    previous, todo = {start: None}, [start]
    while todo:
        node = todo.pop(0)
        if node == goal:
            steps = []
            while node is not None:
                steps.append(node)
                node = previous[node]
            return list(reversed(steps))
        for (a, b) in edges:
            if a == node and b not in previous:
                previous[b] = node
                todo.append(b)
    return []


def main():
    classes = sys.argv[1]
    edges = dependencies(classes)
    failures = 0
    for (a, b), where in sorted(edges.items()):
        if reaches(edges, b, a):
            circle = " -> ".join([a] + path(edges, b, a))
            print("a circle of folders: %s (%s/%s includes %s/)" % (circle, a, where, b))
            failures += 1
    print("%d dependencies between folders, %d of them in circles" % (len(edges), failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
