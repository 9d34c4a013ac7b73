#!/usr/bin/python3
# Real keyboard input for a native window of the launcher (a GTK dialog the
# WebDriver cannot reach): gives the X window the input focus, then presses
# and releases each key through the XTEST extension, as a keyboard would.
#   teclado.py <window id, e.g. 0x20004f> <keysym name>...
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
xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]

d = x11.XOpenDisplay(None)
if not d:
    sys.exit('no X display')
janela = int(sys.argv[1], 16)
x11.XSetInputFocus(d, janela, 1, 0)  # RevertToPointerRoot, CurrentTime
x11.XSync(d, 0)
time.sleep(0.2)
for nome in sys.argv[2:]:
    codigo = x11.XKeysymToKeycode(d, x11.XStringToKeysym(nome.encode()))
    if not codigo:
        sys.exit('unknown key ' + nome)
    xtst.XTestFakeKeyEvent(d, codigo, 1, 0)
    x11.XSync(d, 0)
    time.sleep(0.05)
    xtst.XTestFakeKeyEvent(d, codigo, 0, 0)
    x11.XSync(d, 0)
    time.sleep(0.2)
x11.XCloseDisplay(d)
