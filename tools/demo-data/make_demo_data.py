#!/usr/bin/env python3
"""Generate the demo working folder data/ (fictional inverter types).

Writes the inverter catalogue, the motor catalogue, one type folder per type
and CPU version (type data, type info, help, capacity files), the English
language file and the settings file. Everything is invented demo data.

Usage: python3 tools/demo-data/make_demo_data.py [output folder]
       (default: data/ beside tools/)
"""
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from params import build_types  # noqa: E402
from texts import english_ini, settings_ini, motor_ini, app_help_html  # noqa: E402

CRLF = "\r\n"


def write(path, lines):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="ascii", newline="") as f:
        f.write(CRLF.join(lines) + CRLF)


def q(text):
    """Quote a text field: the loader drops blanks outside quotes.

    An empty text stays unquoted: two quotes in a row stand for an apostrophe.
    """
    if not text:
        return ""
    return '"' + text.replace('"', "'") + '"'


def inv_line(p):
    fields = [
        p.com, p.dindex, str(p.default), q(p.fname), q(p.ftitle), q(p.unit),
        p.byte, p.sign, p.hindex, str(p.high), p.lindex, str(p.low),
        p.tmul, p.mul, p.memory, p.flag,
    ]
    return ",".join(fields)


def help_html(t, params):
    out = [
        "<!DOCTYPE html>",
        "<html><head><meta charset=\"utf-8\"><title>%s parameter help</title></head><body>" % t.name,
        "<h1>%s (CPU %s) parameters</h1>" % (t.name, t.cpu),
    ]
    for p in params:
        if not p.com.startswith("0"):
            continue
        out.append('<a name="%s"></a>' % p.com)
        out.append("<h2>%s %s - %s</h2>" % (p.com, p.ftitle, p.fname))
        out.append("<p>%s</p>" % p.help)
        rng = p.range_text()
        if rng:
            out.append("<p>Setting range: %s</p>" % rng)
        out.append("<p>Shipment value: %s</p>" % p.default_text())
        out.append("<hr>")
    out.append("</body></html>")
    return out


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "data")
    root = os.path.abspath(root)
    dat = os.path.join(root, "dat")
    types = build_types()

    # Inverter catalogue.
    cat = ["[Type]"]
    cat += ["%s=%d" % (t.name, t.code) for t in types.values()]
    for t in types.values():
        cat += ["", "[%s]" % t.name]
        cat += ["%s=%d" % (c.name, c.code) for c in t.capacities]
        cat += ["", "[%s CPU Ver]" % t.name]
        cat += ["%s=%d" % (cpu, code) for cpu, code, _ in t.cpus]
    write(os.path.join(dat, "Inverter.ini"), cat)

    for t in types.values():
        for cpu, code, params in t.cpus:
            t.cpu = cpu
            folder = os.path.join(dat, "%s(%s)" % (t.name, cpu))
            base = os.path.join(folder, "%s(Eng)" % t.name)
            write(base + ".inv", [inv_line(p) for p in params])
            info = ["[Info]", "Type=%s" % t.name, "Cpu=%s" % cpu, "", "[Menu Info]"]
            info += ["Std%d=%d" % (i, t.menu.get("Std%d" % i, 0)) for i in range(1, 11)]
            info += ["Adv%d=%d" % (i, t.menu.get("Adv%d" % i, 0)) for i in range(1, 14)]
            write(base + ".ini", info)
            write(base + ".html", help_html(t, params))
            write(base + ".hlp", ["Parameter help of %s: see %s(Eng).html in this folder." % (t.name, t.name)])
            names = {p.com for p in params}
            for c in t.capacities:
                lines = []
                for com, title, value in t.cap_rows(c):
                    assert com in names, (t.name, cpu, com)
                    lines.append("%s,%s,%d" % (com, q(title), value))
                write(os.path.join(folder, "%s%s.cap" % (t.name, c.name)), lines)

    write(os.path.join(dat, "Motor.ini"), motor_ini())
    write(os.path.join(root, "lng", "English.ini"), english_ini())
    write(os.path.join(root, "HQDT284.ini"), settings_ini())
    write(os.path.join(root, "HQDT284(Eng).html"), app_help_html())
    write(os.path.join(root, "HQDT284(Eng).hlp"), ["Program help: see HQDT284(Eng).html in this folder."])


if __name__ == "__main__":
    main()
