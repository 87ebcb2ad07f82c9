# Watches the root window of DISPLAY for its children being created, configured and mapped, and prints
# each as a line "create|configure|map WINDOW X Y WIDTH HEIGHT" (WINDOW in hex; map gives the geometry
# the window had when it was mapped). Prints "ready" once the server delivers to it, so that the test
# starts the program only then. Runs until killed: python3 firstmap_watcher.py
import sys

from Xlib import X, display

connection = display.Display()
root = connection.screen().root
root.change_attributes(event_mask=X.SubstructureNotifyMask)
connection.sync()
print("ready", flush=True)

geometry = {}
while True:
    event = connection.next_event()
    if event.type == X.CreateNotify:
        geometry[event.window.id] = (event.x, event.y, event.width, event.height)
        kind = "create"
    elif event.type == X.ConfigureNotify:
        geometry[event.window.id] = (event.x, event.y, event.width, event.height)
        kind = "configure"
    elif event.type == X.MapNotify:
        kind = "map"
    else:
        continue
    x, y, width, height = geometry.get(event.window.id, (0, 0, 0, 0))
    print(kind, hex(event.window.id), x, y, width, height, flush=True)
