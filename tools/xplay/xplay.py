#!/usr/bin/env python3
"""Plays the windowed game as a person would, with synthetic X input (XTest).

Starts the game in a window on the current X display (run it under Xvfb),
waits for the window, plays a list of gestures on it and then closes the
window the way a window manager would (the game shuts down cleanly, so a
`--record FILE` given to the game is complete).

    xvfb-run -a -s "-screen 0 540x960x24" tools/xplay/xplay.py PLAN -- build/coaster --record F.replay --data-dir D

PLAN is a text file, one gesture per line, '#' comments. Points are window
pixels, origin top-left (the game's 540 x 960 window at its default size):

    wait SECONDS               let the game run
    tap X Y                    press and release at a point (a short press)
    press X Y | move X Y | release
    drag X0 Y0 X1 Y1 SECONDS   press, move there in small steps, release
    key NAME                   press and release a key (X keysym name: Escape, space, p, ...)
    close                      close the window (also done after the last line)

Uses only libX11 and libXtst through ctypes.
"""
import ctypes
import ctypes.util
import subprocess
import sys
import time

WINDOW_TITLE = b"Coaster Rush"
STEP_SECONDS = 1.0 / 60.0  # how often a drag moves the pointer

x11 = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11") or "libX11.so.6")
xtst = ctypes.cdll.LoadLibrary(ctypes.util.find_library("Xtst") or "libXtst.so.6")

Window = ctypes.c_ulong
Atom = ctypes.c_ulong
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = Window
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XQueryTree.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(Window), ctypes.POINTER(Window),
                           ctypes.POINTER(ctypes.POINTER(Window)), ctypes.POINTER(ctypes.c_uint)]
x11.XFetchName.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(ctypes.c_char_p)]
x11.XFree.argtypes = [ctypes.c_void_p]
x11.XTranslateCoordinates.argtypes = [ctypes.c_void_p, Window, Window, ctypes.c_int, ctypes.c_int,
                                      ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int),
                                      ctypes.POINTER(Window)]
x11.XFlush.argtypes = [ctypes.c_void_p]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
x11.XInternAtom.restype = Atom
x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x11.XStringToKeysym.restype = ctypes.c_ulong
x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
x11.XKeysymToKeycode.restype = ctypes.c_ubyte
x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x11.XSendEvent.argtypes = [ctypes.c_void_p, Window, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
x11.XSetInputFocus.argtypes = [ctypes.c_void_p, Window, ctypes.c_int, ctypes.c_ulong]
xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_ulong]
xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]


class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", Window), ("message_type", Atom),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class XEvent(ctypes.Union):
    _fields_ = [("client", ClientMessage), ("pad", ctypes.c_long * 24)]


CLIENT_MESSAGE = 33


class Screen:
    def __init__(self):
        self.d = x11.XOpenDisplay(None)
        if not self.d:
            sys.exit("xplay: no X display (run it under xvfb-run)")
        self.root = x11.XDefaultRootWindow(self.d)
        self.window = None

    def find_window(self, seconds):
        end = time.time() + seconds
        while time.time() < end:
            w = self._find(self.root)
            if w:
                self.window = w
                return True
            time.sleep(0.1)
        return False

    def _find(self, w):
        name = ctypes.c_char_p()
        if x11.XFetchName(self.d, w, ctypes.byref(name)) and name.value:
            found = name.value == WINDOW_TITLE
            x11.XFree(name)
            if found:
                return w
        root, parent = Window(), Window()
        children = ctypes.POINTER(Window)()
        count = ctypes.c_uint()
        if not x11.XQueryTree(self.d, w, ctypes.byref(root), ctypes.byref(parent), ctypes.byref(children),
                              ctypes.byref(count)):
            return None
        kids = [children[i] for i in range(count.value)]
        if children:
            x11.XFree(children)
        for k in kids:
            f = self._find(k)
            if f:
                return f
        return None

    def _to_screen(self, x, y):
        sx, sy, child = ctypes.c_int(), ctypes.c_int(), Window()
        x11.XTranslateCoordinates(self.d, self.window, self.root, int(round(x)), int(round(y)), ctypes.byref(sx),
                                  ctypes.byref(sy), ctypes.byref(child))
        return sx.value, sy.value

    def move(self, x, y):
        sx, sy = self._to_screen(x, y)
        xtst.XTestFakeMotionEvent(self.d, -1, sx, sy, 0)
        x11.XFlush(self.d)

    def button(self, down):
        xtst.XTestFakeButtonEvent(self.d, 1, 1 if down else 0, 0)
        x11.XFlush(self.d)

    def key(self, name):
        sym = x11.XStringToKeysym(name.encode())
        code = x11.XKeysymToKeycode(self.d, sym) if sym else 0
        if not code:
            sys.exit("xplay: no key named %s" % name)
        x11.XSetInputFocus(self.d, self.window, 1, 0)
        xtst.XTestFakeKeyEvent(self.d, code, 1, 0)
        x11.XFlush(self.d)
        time.sleep(0.08)
        xtst.XTestFakeKeyEvent(self.d, code, 0, 0)
        x11.XFlush(self.d)

    def close(self):
        e = XEvent()
        e.client.type = CLIENT_MESSAGE
        e.client.window = self.window
        e.client.message_type = x11.XInternAtom(self.d, b"WM_PROTOCOLS", 0)
        e.client.format = 32
        e.client.data[0] = x11.XInternAtom(self.d, b"WM_DELETE_WINDOW", 0)
        x11.XSendEvent(self.d, self.window, 0, 0, ctypes.byref(e))
        x11.XFlush(self.d)


def play(screen, plan):
    for number, raw in enumerate(plan, 1):
        words = raw.split("#", 1)[0].split()
        if not words:
            continue
        cmd, args = words[0], words[1:]
        try:
            nums = [float(a) for a in args] if cmd != "key" else []
        except ValueError:
            sys.exit("xplay: line %d: numbers expected: %s" % (number, raw.strip()))
        if cmd == "wait" and len(nums) == 1:
            time.sleep(nums[0])
        elif cmd == "tap" and len(nums) == 2:
            screen.move(*nums)
            time.sleep(0.05)
            screen.button(True)
            time.sleep(0.09)
            screen.button(False)
        elif cmd == "press" and len(nums) == 2:
            screen.move(*nums)
            time.sleep(0.05)
            screen.button(True)
        elif cmd == "move" and len(nums) == 2:
            screen.move(*nums)
        elif cmd == "release" and not nums:
            screen.button(False)
        elif cmd == "drag" and len(nums) == 5:
            x0, y0, x1, y1, seconds = nums
            screen.move(x0, y0)
            time.sleep(0.05)
            screen.button(True)
            steps = max(1, int(seconds / STEP_SECONDS))
            for i in range(1, steps + 1):
                time.sleep(seconds / steps)
                screen.move(x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps)
            time.sleep(0.05)
            screen.button(False)
        elif cmd == "key" and len(args) == 1:
            screen.key(args[0])
        elif cmd == "close" and not nums:
            return
        else:
            sys.exit("xplay: line %d: not a gesture: %s" % (number, raw.strip()))


def main():
    if "--" not in sys.argv or sys.argv.index("--") != 2:
        sys.exit(__doc__)
    plan_path, game = sys.argv[1], sys.argv[3:]
    with open(plan_path) as f:
        plan = f.readlines()
    proc = subprocess.Popen(game)
    screen = Screen()
    if not screen.find_window(20):
        proc.kill()
        sys.exit("xplay: the game's window did not appear")
    time.sleep(0.5)
    play(screen, plan)
    screen.close()
    try:
        code = proc.wait(timeout=30)
    except subprocess.TimeoutExpired:
        proc.kill()
        sys.exit("xplay: the game did not close")
    sys.exit(code)


if __name__ == "__main__":
    main()
