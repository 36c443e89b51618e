#!/usr/bin/python3
# Reads the X display's CLIPBOARD selection as another program would paste
# from it: with no target, prints the targets its owner offers, one a line;
# with a target, writes the owner's data of that type to OUT.
#
#     x_clipboard.py [TARGET OUT]
#
# Exits 0 when it got an answer, 1 when nothing owns the clipboard, the
# owner refused the target or did not answer within 10 s, and 2 for bad
# arguments. Needs python3-xlib and DISPLAY. (Wine offers the clipboard of
# its programs there, a CF_DIB as image/bmp among others.)
import sys
import time

from Xlib import X, Xatom, display

TIMEOUT = 10.0


def convert(d, window, target, prop):
    clipboard = d.intern_atom("CLIPBOARD")
    if d.get_selection_owner(clipboard) == X.NONE:
        return None
    window.convert_selection(clipboard, target, prop, X.CurrentTime)
    d.flush()
    end = time.monotonic() + TIMEOUT
    while time.monotonic() < end:
        while d.pending_events():
            e = d.next_event()
            if e.type == X.SelectionNotify:
                if e.property == X.NONE:
                    return None
                reply = window.get_full_property(prop, X.AnyPropertyType, sizehint=1 << 24)
                return reply
        time.sleep(0.02)
    return None


def main():
    if len(sys.argv) not in (1, 3):
        print("usage: x_clipboard.py [TARGET OUT]", file=sys.stderr)
        return 2
    d = display.Display()
    window = d.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
    prop = d.intern_atom("X_CLIPBOARD_TEST")
    if len(sys.argv) == 1:
        reply = convert(d, window, d.intern_atom("TARGETS"), prop)
        if reply is None:
            return 1
        for atom in reply.value:
            print(d.get_atom_name(atom))
        return 0
    reply = convert(d, window, d.intern_atom(sys.argv[1]), prop)
    if reply is None:
        return 1
    data = reply.value
    with open(sys.argv[2], "wb") as out:
        out.write(bytes(data) if not isinstance(data, (bytes, bytearray)) else data)
    return 0


if __name__ == "__main__":
    sys.exit(main())
