#!/usr/bin/python3
"""Writes down when labwork's meters come to rest, as a screen reader learns it over AT-SPI.

A meter is renamed with its reading once its needle has stopped («амперметр: 1,5 ампера»); each
such change is printed as "SECONDS<TAB>NAME" (wall-clock time), after a first line "ready" once the
listener is registered. Runs until it is ended; by /usr/bin/python3 (Debian's python3-pyatspi).
"""
import sys
import time

import pyatspi


def on_name(event):
    name = event.source.name or ""
    if name.startswith(("амперметр:", "вольтметр:")):
        print(f"{time.time():.3f}\t{name}", flush=True)


pyatspi.Registry.registerEventListener(on_name, "object:property-change:accessible-name")
print("ready", flush=True)
pyatspi.Registry.start()
