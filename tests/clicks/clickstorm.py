#!/usr/bin/python3
"""Sends a storm of left clicks through the XTest extension, alternating between two points.

usage: clickstorm.py CLICKS X1 Y1 X2 Y2 [PAUSE_MS]

The points are in root coordinates. Two points far enough apart never make a double click of two
clicks in a row, whatever the pause between them; xdotool, which pauses 100 ms between the commands
of a chain, cannot move between clicks this fast.
"""
import ctypes
import sys
import time

clicks, x1, y1, x2, y2 = (int(a) for a in sys.argv[1:6])
pause = (float(sys.argv[6]) if len(sys.argv) > 6 else 1.0) / 1000.0

xlib = ctypes.CDLL("libX11.so.6")
xtst = ctypes.CDLL("libXtst.so.6")
xlib.XOpenDisplay.restype = ctypes.c_void_p
xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
xlib.XFlush.argtypes = [ctypes.c_void_p]
xlib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_ulong]
xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]

display = xlib.XOpenDisplay(None)
if not display:
    sys.exit("clickstorm.py: cannot open the display")
for i in range(clicks):
    x, y = (x1, y1) if i % 2 == 0 else (x2, y2)
    xtst.XTestFakeMotionEvent(display, -1, x, y, 0)
    xtst.XTestFakeButtonEvent(display, 1, 1, 0)
    xtst.XTestFakeButtonEvent(display, 1, 0, 0)
    xlib.XFlush(display)
    time.sleep(pause)
xlib.XSync(display, 0)
xlib.XCloseDisplay(display)
