#!/usr/bin/env python3
"""Clicks a window's close button the way a window manager does it: a WM_DELETE_WINDOW client
message. With no window manager on the virtual display, nobody else would send it.

  close_window.py X_WINDOW_ID        (on $DISPLAY)
"""
import ctypes
import sys

from xlib_calls import EVENT_LONGS, load_xlib, open_display

CLIENT_MESSAGE = 33
NO_EVENT_MASK = 0
CURRENT_TIME = 0


class ClientMessageEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("data", ctypes.c_long * 5)]


class Event(ctypes.Union):
    _fields_ = [("client", ClientMessageEvent), ("pad", ctypes.c_long * EVENT_LONGS)]


def send_delete_window(window):
    xlib = load_xlib()
    display = open_display(xlib)
    try:
        event = Event()
        event.client.type = CLIENT_MESSAGE
        event.client.window = window
        event.client.message_type = xlib.XInternAtom(display, b"WM_PROTOCOLS", False)
        event.client.format = 32
        event.client.data[0] = xlib.XInternAtom(display, b"WM_DELETE_WINDOW", False)
        event.client.data[1] = CURRENT_TIME
        if not xlib.XSendEvent(display, window, False, NO_EVENT_MASK, ctypes.byref(event)):
            raise OSError("XSendEvent failed")
        xlib.XFlush(display)
    finally:
        xlib.XCloseDisplay(display)


def main(argv):
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    send_delete_window(int(argv[1], 0))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
