# Destroys an X window as another client may: python3 destroy_window.py WINDOW_ID (decimal or 0x...).
import sys

from Xlib import display

connection = display.Display()
connection.create_resource_object("window", int(sys.argv[1], 0)).destroy()
connection.sync()
