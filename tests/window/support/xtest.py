#!/usr/bin/python3
# Real input for the launcher's windows through the X server's XTEST
# extension, as a mouse and a keyboard send it (the WebDriver's own clicks
# wait on the page, which a click that hides the window can keep from
# answering, and it cannot reach a native GTK dialog):
#   xtest.py ponteiro <x> <y> [button, 1 by default] [times, 1 by default]
#       moves the pointer to a point of the screen (root-window coordinates)
#       and clicks the button there; buttons 4 and 5 are the wheel's steps
#       up and down
#   xtest.py teclas <window id, e.g. 0x20004f> <keysym name>...
#       gives the X window the input focus, then presses and releases each key
import ctypes
import sys
import time

x11 = ctypes.CDLL('libX11.so.6')
xtst = ctypes.CDLL('libXtst.so.6')
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XStringToKeysym.restype = ctypes.c_ulong
x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
x11.XKeysymToKeycode.restype = ctypes.c_ubyte
x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x11.XSetInputFocus.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_ulong]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_ulong]
xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]

d = x11.XOpenDisplay(None)
if not d:
    sys.exit('no X display')


def apertar(evento, codigo, depois):
    """Presses and releases one button or key."""
    evento(d, codigo, 1, 0)
    x11.XSync(d, 0)
    time.sleep(0.05)
    evento(d, codigo, 0, 0)
    x11.XSync(d, 0)
    time.sleep(depois)


modo, args = sys.argv[1], sys.argv[2:]
if modo == 'ponteiro':
    x, y = int(args[0]), int(args[1])
    botao = int(args[2]) if len(args) > 2 else 1
    vezes = int(args[3]) if len(args) > 3 else 1
    xtst.XTestFakeMotionEvent(d, -1, x, y, 0)
    x11.XSync(d, 0)
    time.sleep(0.1)
    for _ in range(vezes):
        apertar(xtst.XTestFakeButtonEvent, botao, 0.05)
elif modo == 'teclas':
    x11.XSetInputFocus(d, int(args[0], 16), 1, 0)  # RevertToPointerRoot, CurrentTime
    x11.XSync(d, 0)
    time.sleep(0.2)
    for nome in args[1:]:
        codigo = x11.XKeysymToKeycode(d, x11.XStringToKeysym(nome.encode()))
        if not codigo:
            sys.exit('unknown key ' + nome)
        apertar(xtst.XTestFakeKeyEvent, codigo, 0.2)
else:
    sys.exit('usage: xtest.py ponteiro <x> <y> [button] [times] | teclas <window> <key>...')
x11.XCloseDisplay(d)
