#!/usr/bin/env python3
"""The game's subsystem folders may only depend on each other in one
direction. Every include that names another folder ("battle/BWLevel.h" from
gui/) is a dependency; a set of folders that reach each other in a circle is
a knot. The knots the game still has are listed in folder_cycles_known.txt,
one dependency a line ("gui -> battle"); a dependency that closes a circle
and is not listed fails this test, which prints the circle it closes.
Taking a dependency away is always welcome: drop its line from the list.
The layers aimed at are written at the top of the list.

  folder_cycles_test.py CLASSES-FOLDER KNOWN-LIST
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
    classes, known_list = sys.argv[1], sys.argv[2]
    known = set()
    for line in open(known_list, encoding="utf-8"):
        line = line.split("#")[0].strip()
        if line:
            a, b = (part.strip() for part in line.split("->"))
            known.add((a, b))
    edges = dependencies(classes)
    failures = 0
    for (a, b), where in sorted(edges.items()):
        if reaches(edges, b, a) and (a, b) not in known:
            circle = " -> ".join([a] + path(edges, b, a))
            print("a new circle of folders: %s (%s/%s includes %s/)" % (circle, a, where, b))
            failures += 1
    gone = sorted(e for e in known if e not in edges or not reaches(edges, e[1], e[0]))
    for a, b in gone:
        print("no longer in a circle, drop it from the list: %s -> %s" % (a, b))
    in_circles = sum(1 for (a, b) in edges if reaches(edges, b, a))
    print("%d dependencies between folders, %d of them in circles" % (len(edges), in_circles))
    return 1 if failures or gone else 0


if __name__ == "__main__":
    sys.exit(main())
