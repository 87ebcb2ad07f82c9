"""Where a screen reader is told the named controls of the running labwork lie, through AT-SPI.

Prints one line "NAME<TAB>x y width height" (screen coordinates) for each name given, of the showing
control of that name; "NAME<TAB>none" where no showing control has it. Run with /usr/bin/python3
(Debian's python3-pyatspi) in the D-Bus session labwork runs in.

usage: accessible_places.py NAME...
"""

import sys
import time

import pyatspi


def walk(node):
    yield node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child)


def application(seconds=20):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == "labwork" and app.childCount > 0:
                return app
        time.sleep(0.1)
    return None


def main():
    app = application()
    if app is None:
        print("no labwork application on the accessibility bus", file=sys.stderr)
        return 1
    showing = {}
    for node in walk(app):
        if node.name and node.getState().contains(pyatspi.STATE_SHOWING):
            showing.setdefault(node.name, node)
    for name in sys.argv[1:]:
        node = showing.get(name)
        if node is None:
            print(f"{name}\tnone")
            continue
        box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        print(f"{name}\t{box.x} {box.y} {box.width} {box.height}")
    return 0


sys.exit(main())
