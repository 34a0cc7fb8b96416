#!/usr/bin/env python3
"""Gives every new top-level window of the X display the keyboard focus the moment it is mapped.

No window manager runs under the test's X server, and the game window speaks only while it holds the focus: a
focus given later than the game's first screen (a tool polling for the window on a loaded machine) leaves that
screen unsaid. Runs until it is ended; needs only the X library (libX11) through ctypes.

    focus_on_map.py [READY_FILE]

With READY_FILE the helper creates that file once it listens for new windows: a window mapped before then goes
unnoticed, so a caller that starts a program right away waits for the file first.
"""
import ctypes
import ctypes.util
import sys

x11 = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11"))
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
x11.XSetInputFocus.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_ulong]
x11.XFlush.argtypes = [ctypes.c_void_p]
# A window gone before its focus arrives is no fault here: errors are ignored instead of ending the program.
ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
ignore_errors = ERROR_HANDLER(lambda display, error: 0)
x11.XSetErrorHandler(ignore_errors)

display = x11.XOpenDisplay(None)
if not display:
    raise SystemExit("focus_on_map: cannot open the display")
SUBSTRUCTURE_NOTIFY = 1 << 19
MAP_NOTIFY = 19
REVERT_TO_PARENT = 2
x11.XSelectInput(display, x11.XDefaultRootWindow(display), SUBSTRUCTURE_NOTIFY)
x11.XFlush(display)
# The server has the selection once a round trip has passed: only then is no later map missed.
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
x11.XSync(display, 0)
if len(sys.argv) > 1:
    with open(sys.argv[1], "w", encoding="utf-8") as ready:
        ready.write("listening\n")
event = (ctypes.c_long * 24)()
while True:
    x11.XNextEvent(display, event)
    # XMapEvent as longs: type, serial, send_event, display, event, window, override_redirect. The int fields fill
    # only the low half of their long: the high half keeps bytes of an earlier event (a CreateNotify's or
    # ConfigureNotify's y there), which made a window with override_redirect unset look set and left it unfocused.
    if event[0] & 0xFFFFFFFF == MAP_NOTIFY and not event[6] & 0xFFFFFFFF:
        x11.XSetInputFocus(display, event[5], REVERT_TO_PARENT, 0)
        x11.XFlush(display)
