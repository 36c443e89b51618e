#!/usr/bin/python3
# Drops files on the X window under a screen point the way a file manager
# does, through the XDND protocol (version 5): it owns the XdndSelection,
# sends XdndEnter with the text/uri-list type and XdndPosition to the window
# that takes drops there, answers the target's requests for the
# text/uri-list data and sends XdndDrop once the target has accepted.
#
#     xdnd_drop.py X Y FILE...    (absolute Unix paths, in the order given)
#
# Exits 0 when the target has finished the drop, 1 when it refused it or
# did not answer within 10 s, and 2 for bad arguments. Needs python3-xlib
# and DISPLAY.
import os
import sys
import time
import urllib.parse

from Xlib import X, Xatom, display
from Xlib.protocol import event

XDND_VERSION = 5
TIMEOUT = 10.0
USAGE = "usage: xdnd_drop.py X Y FILE..."


def uri_list(paths):
    return "".join("file://" + urllib.parse.quote(os.path.abspath(p)) + "\r\n" for p in paths).encode()


def drop_target(d, atoms, x, y):
    """The deepest window under (x, y) that says it takes XDND drops, or None."""
    window = d.screen().root
    found = None
    while window is not None:
        prop = window.get_full_property(atoms["XdndAware"], Xatom.ATOM)
        if prop is not None:
            found = window
        child = window.translate_coords(d.screen().root, x, y).child
        window = child if child else None
    return found


def client_message(d, target, message_type, source, data):
    payload = [source.id] + data
    payload += [0] * (5 - len(payload))
    message = event.ClientMessage(window=target, client_type=message_type, data=(32, payload))
    target.send_event(message, event_mask=0, propagate=False)
    d.flush()


def main():
    if len(sys.argv) < 4:
        print(USAGE, file=sys.stderr)
        return 2
    x, y = int(sys.argv[1]), int(sys.argv[2])
    data = uri_list(sys.argv[3:])
    d = display.Display()
    names = ["XdndAware", "XdndSelection", "XdndEnter", "XdndPosition", "XdndStatus", "XdndDrop",
             "XdndFinished", "XdndLeave", "XdndActionCopy", "XdndTypeList", "text/uri-list", "TARGETS"]
    atoms = {name: d.intern_atom(name) for name in names}
    root = d.screen().root
    source = root.create_window(-10, -10, 1, 1, 0, X.CopyFromParent, event_mask=X.PropertyChangeMask)
    source.change_property(atoms["XdndTypeList"], Xatom.ATOM, 32, [atoms["text/uri-list"]])
    source.set_selection_owner(atoms["XdndSelection"], X.CurrentTime)
    d.flush()

    target = drop_target(d, atoms, x, y)
    if target is None:
        print("xdnd_drop: no window takes drops at %d,%d" % (x, y), file=sys.stderr)
        return 1
    version = min(XDND_VERSION, target.get_full_property(atoms["XdndAware"], Xatom.ATOM).value[0])
    client_message(d, target, atoms["XdndEnter"], source, [version << 24, atoms["text/uri-list"], 0, 0])
    client_message(d, target, atoms["XdndPosition"], source,
                   [0, (x << 16) | y, X.CurrentTime, atoms["XdndActionCopy"]])

    dropped = False
    deadline = time.monotonic() + TIMEOUT
    while time.monotonic() < deadline:
        if not d.pending_events():
            time.sleep(0.01)
            continue
        e = d.next_event()
        if e.type == X.SelectionRequest:
            # The target asks for the data, in the one type offered.
            prop = e.property if e.property != X.NONE else e.target
            if e.target == atoms["text/uri-list"]:
                e.requestor.change_property(prop, atoms["text/uri-list"], 8, data)
            elif e.target == atoms["TARGETS"]:
                e.requestor.change_property(prop, Xatom.ATOM, 32, [atoms["TARGETS"], atoms["text/uri-list"]])
            else:
                prop = X.NONE
            notify = event.SelectionNotify(time=e.time, requestor=e.requestor, selection=e.selection,
                                           target=e.target, property=prop)
            e.requestor.send_event(notify, event_mask=0, propagate=False)
            d.flush()
        elif e.type == X.ClientMessage and e.client_type == atoms["XdndStatus"] and not dropped:
            if not e.data[1][1] & 1:
                print("xdnd_drop: the target refused the drop", file=sys.stderr)
                client_message(d, target, atoms["XdndLeave"], source, [0])
                return 1
            client_message(d, target, atoms["XdndDrop"], source, [0, X.CurrentTime])
            dropped = True
        elif e.type == X.ClientMessage and e.client_type == atoms["XdndFinished"]:
            return 0
    print("xdnd_drop: no answer from the target", file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())
