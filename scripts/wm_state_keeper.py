#!/usr/bin/env python3
"""Keeps the WM_STATE property of every top-level window on $DISPLAY, the one duty of a window
manager that Wine waits for: before it hides a window it waits until the window is marked normal,
and gives up only after two seconds, on every dialog and box. Runs until it is stopped.

  wm_state_keeper.py READY_FILE      (writes READY_FILE once it listens)
"""
import ctypes
import sys

from xlib_calls import EVENT_LONGS, ErrorHandler, load_xlib, open_display

SUBSTRUCTURE_NOTIFY_MASK = 1 << 19
UNMAP_NOTIFY, MAP_NOTIFY = 18, 19
PROP_MODE_REPLACE = 0
WITHDRAWN_STATE, NORMAL_STATE = 0, 1


class MapEvent(ctypes.Structure):
    # The common head of XMapEvent and XUnmapEvent.
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("event", ctypes.c_ulong), ("window", ctypes.c_ulong),
                ("override_redirect", ctypes.c_int)]


class Event(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("map", MapEvent), ("pad", ctypes.c_long * EVENT_LONGS)]


def keep_wm_state(ready_file):
    xlib = load_xlib()
    display = open_display(xlib)
    # A window may be gone by the time its state is written; that is no error here.
    ignore_errors = ErrorHandler(lambda _display, _error: 0)
    xlib.XSetErrorHandler(ignore_errors)
    wm_state = xlib.XInternAtom(display, b"WM_STATE", False)
    xlib.XSelectInput(display, xlib.XDefaultRootWindow(display), SUBSTRUCTURE_NOTIFY_MASK)
    xlib.XSync(display, False)
    open(ready_file, "w").close()

    event = Event()
    while True:
        xlib.XNextEvent(display, ctypes.byref(event))
        if event.type not in (MAP_NOTIFY, UNMAP_NOTIFY):
            continue
        if event.type == MAP_NOTIFY and event.map.override_redirect:
            continue
        state = (ctypes.c_long * 2)(NORMAL_STATE if event.type == MAP_NOTIFY else WITHDRAWN_STATE, 0)
        xlib.XChangeProperty(display, event.map.window, wm_state, wm_state, 32, PROP_MODE_REPLACE,
                             state, 2)
        xlib.XFlush(display)


def main(argv):
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    keep_wm_state(argv[1])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
