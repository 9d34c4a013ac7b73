#!/usr/bin/python3
# Real pointer input for the launcher's window: moves the pointer to a point
# of the screen and clicks a button there through the XTEST extension, as a
# mouse would (the WebDriver's own clicks wait on the page, which a click
# that hides the window can keep from answering). Buttons 4 and 5 are the
# wheel's steps up and down.
#   ponteiro.py <x> <y> [button, 1 by default] [times, 1 by default]
#   (root-window coordinates)
import ctypes
import sys
import time

x11 = ctypes.CDLL('libX11.so.6')
xtst = ctypes.CDLL('libXtst.so.6')
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_ulong]
xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]

d = x11.XOpenDisplay(None)
if not d:
    sys.exit('no X display')
x, y = int(sys.argv[1]), int(sys.argv[2])
botao = int(sys.argv[3]) if len(sys.argv) > 3 else 1
vezes = int(sys.argv[4]) if len(sys.argv) > 4 else 1
xtst.XTestFakeMotionEvent(d, -1, x, y, 0)
x11.XSync(d, 0)
time.sleep(0.1)
for _ in range(vezes):
    xtst.XTestFakeButtonEvent(d, botao, 1, 0)
    x11.XSync(d, 0)
    time.sleep(0.05)
    xtst.XTestFakeButtonEvent(d, botao, 0, 0)
    x11.XSync(d, 0)
    time.sleep(0.05)
x11.XCloseDisplay(d)
