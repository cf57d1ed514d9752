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
    mark                       start the clock of `at` here
    at SECONDS                 wait until SECONDS after the last mark (or the plan's start)
    tap X Y                    press and release at a point (a short press)
    press X Y | move X Y | release
    drag X0 Y0 X1 Y1 SECONDS   press, move there in small steps, release
    key NAME                   press and release a key (X keysym name: Escape, space, p, ...)
    shot FILE.png              a picture of the window, to see where things are
    close                      close the window (also done after the last line)

`xplay.py --plan-from RUN.replay [--skip-first-tap]` prints the touches of a
recorded run (say the autoplay bot's, `coaster --headless --autoplay --record`)
as `at`/`press`/`move`/`release` lines timed from its first press, so a person's
moves in a windowed race can follow the bot's line; paste them after a `mark`.

Uses only libX11 and libXtst through ctypes.
"""
import ctypes
import ctypes.util
import struct
import subprocess
import sys
import time
import zlib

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


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_ubyte)), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


class WindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("pad", ctypes.c_long * 32)]


x11.XGetImage.restype = ctypes.POINTER(XImage)
x11.XGetImage.argtypes = [ctypes.c_void_p, Window, ctypes.c_int, ctypes.c_int, ctypes.c_uint, ctypes.c_uint,
                          ctypes.c_ulong, ctypes.c_int]
x11.XGetWindowAttributes.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(WindowAttributes)]



def write_png(path, width, height, rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)
    raw = b"".join(b"\0" + r for r in rows)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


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

    def shot(self, path):
        attrs = WindowAttributes()
        x11.XGetWindowAttributes(self.d, self.window, ctypes.byref(attrs))
        img = x11.XGetImage(self.d, self.window, 0, 0, attrs.width, attrs.height, 0xffffffff, 2)  # ZPixmap
        if not img or img.contents.bits_per_pixel != 32:
            print("xplay: cannot read the window's picture", file=sys.stderr)
            return
        im = img.contents
        data = ctypes.string_at(im.data, im.bytes_per_line * im.height)
        rows = []
        for y in range(im.height):
            line = data[y * im.bytes_per_line: y * im.bytes_per_line + im.width * 4]
            rgb = bytearray(im.width * 3)
            rgb[0::3], rgb[1::3], rgb[2::3] = line[2::4], line[1::4], line[0::4]  # BGRX
            rows.append(bytes(rgb))
        write_png(path, im.width, im.height, rows)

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
    origin = time.time()
    for number, raw in enumerate(plan, 1):
        words = raw.split("#", 1)[0].split()
        if not words:
            continue
        cmd, args = words[0], words[1:]
        try:
            nums = [float(a) for a in args] if cmd not in ("key", "shot") else []
        except ValueError:
            sys.exit("xplay: line %d: numbers expected: %s" % (number, raw.strip()))
        if cmd == "wait" and len(nums) == 1:
            time.sleep(nums[0])
        elif cmd == "mark" and not nums:
            origin = time.time()
        elif cmd == "at" and len(nums) == 1:
            time.sleep(max(0.0, origin + nums[0] - time.time()))
        elif cmd == "tap" and len(nums) == 2:
            screen.move(*nums)
            time.sleep(0.05)
            screen.button(True)
            time.sleep(0.09)
            screen.button(False)
        elif cmd == "press" and len(nums) == 2:
            screen.move(*nums)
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
        elif cmd == "shot" and len(args) == 1:
            screen.shot(args[0])
        elif cmd == "close" and not nums:
            return
        else:
            sys.exit("xplay: line %d: not a gesture: %s" % (number, raw.strip()))


def plan_from(path, skip_first_tap):
    """The touches of a recorded run as plan lines, in window pixels (origin top-left)."""
    height, t, start, lines, skipping = 960.0, 0.0, None, [], skip_first_tap
    with open(path) as f:
        for raw in f:
            w = raw.split()
            if not w or w[0].startswith("#"):
                continue
            if w[0] == "size":
                height = float(w[2])
            elif w[0] == "screen":
                height = float(w[2])
            elif w[0] == "f":
                t += float(w[1]) * (int(w[2]) if len(w) > 2 else 1)
            elif w[0] in ("down", "move", "up") and w[1] == "0":
                if start is None:
                    start = t
                if skipping:
                    skipping = w[0] != "up"
                    continue
                x, y = float(w[2]), height - float(w[3])
                verb = {"down": "press", "move": "move", "up": "release"}[w[0]]
                lines.append("at %.3f" % (t - start))
                lines.append("%s %.1f %.1f" % (verb, x, y) if verb != "release" else "release")
    return lines


def main():
    if len(sys.argv) >= 3 and sys.argv[1] == "--plan-from":
        print("\n".join(plan_from(sys.argv[2], "--skip-first-tap" in sys.argv[3:])))
        return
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
