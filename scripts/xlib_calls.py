"""The few Xlib calls the helpers make, declared for ctypes (no extra packages needed)."""
import ctypes

# Xlib's XEvent is a union padded to 24 longs.
EVENT_LONGS = 24
ErrorHandler = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)


def load_xlib():
    xlib = ctypes.cdll.LoadLibrary("libX11.so.6")
    declarations = {
        "XOpenDisplay": (ctypes.c_void_p, [ctypes.c_char_p]),
        "XCloseDisplay": (ctypes.c_int, [ctypes.c_void_p]),
        "XDefaultRootWindow": (ctypes.c_ulong, [ctypes.c_void_p]),
        "XInternAtom": (ctypes.c_ulong, [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]),
        "XSelectInput": (ctypes.c_int, [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]),
        "XNextEvent": (ctypes.c_int, [ctypes.c_void_p, ctypes.c_void_p]),
        "XSendEvent": (ctypes.c_int, [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                      ctypes.c_void_p]),
        "XChangeProperty": (ctypes.c_int, [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong,
                                           ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                           ctypes.c_void_p, ctypes.c_int]),
        "XFlush": (ctypes.c_int, [ctypes.c_void_p]),
        "XSync": (ctypes.c_int, [ctypes.c_void_p, ctypes.c_int]),
        "XSetErrorHandler": (ctypes.c_void_p, [ErrorHandler]),
    }
    for name, (result, arguments) in declarations.items():
        function = getattr(xlib, name)
        function.restype = result
        function.argtypes = arguments
    return xlib


def open_display(xlib):
    """The display of $DISPLAY."""
    display = xlib.XOpenDisplay(None)
    if not display:
        raise OSError("cannot open the X display")
    return display
