#!/usr/bin/env python3
"""Check the demo working folder: catalogue, type data, capacity files, line ends.

Splits lines the way the loaders do (quotes toggle, blanks outside quotes
dropped) and resolves every shipment value and limit for every capacity.
Exits 1 with a list of problems when something is wrong.
"""
import configparser
import os
import sys


def split(line):
    fields, cur, quoted, i = [], "", False, 0
    while i < len(line):
        ch = line[i]
        if ch == '"':
            if i + 1 < len(line) and line[i + 1] == '"':
                cur += "'"
            else:
                quoted = not quoted
        elif ch == "," and not quoted:
            fields.append(cur)
            cur = ""
        elif ch in " \t\r\n\v\f" and not quoted:
            pass
        else:
            cur += ch
        i += 1
    fields.append(cur)
    return fields


def read_lines(path, problems):
    data = open(path, "rb").read()
    if b"\n" in data.replace(b"\r\n", b""):
        problems.append("%s: line end other than CR LF" % path)
    return data.decode("ascii").split("\r\n")[:-1]


def ini(path):
    cp = configparser.ConfigParser(interpolation=None, strict=True)
    cp.optionxform = str
    cp.read(path, encoding="ascii")
    return cp


def check_type(folder, tname, caps, problems):
    inv = os.path.join(folder, "%s(Eng).inv" % tname)
    rows, order = {}, []
    seen_hidden = False
    for n, line in enumerate(read_lines(inv, problems)):
        f = split(line)
        where = "%s line %d" % (inv, n + 1)
        if len(line) < 7 or len(f) != 16:
            problems.append("%s: %d fields" % (where, len(f)))
            continue
        com = f[0]
        if len(com) != 4 or any(c not in "0123456789ABCDEF" for c in com):
            problems.append("%s: bad number %r" % (where, com))
        if com in rows:
            problems.append("%s: duplicate %s" % (where, com))
        if com.startswith("0"):
            if seen_hidden:
                problems.append("%s: user parameter %s after hidden ones" % (where, com))
            if order and order[-1].startswith("0") and int(order[-1], 16) >= int(com, 16):
                problems.append("%s: %s not ascending" % (where, com))
        else:
            seen_hidden = True
        if f[1] not in ("0", "1") or f[8] not in ("0", "1") or f[10] not in ("0", "1", "-1"):
            problems.append("%s: bad rule field" % where)
        rows[com] = f
        order.append(com)
    if "0000" not in rows or "FB91" not in rows:
        problems.append("%s: 0000 or FB91 missing" % inv)

    def resolve(com, shipment, depth=0):
        if com not in rows or depth > 20:
            raise ValueError("unresolvable reference %s" % com)
        f = rows[com]
        if f[1] == "1":
            return resolve(f[2], shipment, depth + 1)
        return int(shipment.get(com, f[2]))

    for cap in caps:
        cap_file = os.path.join(folder, "%s%s.cap" % (tname, cap))
        if not os.path.exists(cap_file):
            problems.append("missing %s" % cap_file)
            continue
        shipment = {}
        for line in read_lines(cap_file, problems):
            f = split(line)
            if f[0] not in rows:
                problems.append("%s: unknown number %s" % (cap_file, f[0]))
            elif rows[f[0]][1] != "0":
                problems.append("%s: %s has a reference rule" % (cap_file, f[0]))
            shipment[f[0]] = f[-1]
        for com, f in rows.items():
            try:
                v = resolve(com, shipment)
                hi = resolve(f[9], shipment) if f[8] != "0" else int(f[9])
                lo = int(f[11]) if f[10] == "0" else resolve(f[11], shipment)
                if f[10] == "-1":
                    lo = -lo
            except ValueError as e:
                problems.append("%s %s (%s): %s" % (tname, com, cap, e))
                continue
            if not lo <= v <= hi:
                problems.append("%s %s (%s): shipment %d outside %d..%d" % (tname, com, cap, v, lo, hi))
            if f[6] != "4" and not -32768 <= lo <= hi <= 65535:
                problems.append("%s %s: 16-bit limits %d..%d" % (tname, com, lo, hi))
    return rows


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "data")
    dat = os.path.join(root, "dat")
    problems = []
    for dirpath, _dirs, files in os.walk(root):
        for name in files:
            if name.endswith((".ini", ".inv", ".cap", ".html", ".hlp")):
                read_lines(os.path.join(dirpath, name), problems)
    cat = ini(os.path.join(dat, "Inverter.ini"))
    counts = {}
    for tname, code in cat["Type"].items():
        if "-" in tname or any(c in tname for c in "\\/:*?\"<>|()"):
            problems.append("type name %s" % tname)
        caps = list(cat[tname].keys())
        codes = list(cat[tname].values())
        if len(set(codes)) != len(codes):
            problems.append("%s: duplicate capacity codes" % tname)
        for cpu, cpu_code in cat[tname + " CPU Ver"].items():
            folder = os.path.join(dat, "%s(%s)" % (tname, cpu))
            rows = check_type(folder, tname, caps, problems)
            counts["%s(%s)" % (tname, cpu)] = len(rows)
            on_disk = sorted(n[len(tname):-4] for n in os.listdir(folder) if n.endswith(".cap"))
            if on_disk != sorted(caps):
                problems.append("%s: capacity files %s differ from catalogue" % (folder, on_disk))
            if rows.get("FE08", [None] * 3)[2] != cpu_code:
                problems.append("%s: FE08 default differs from catalogue code %s" % (folder, cpu_code))
            if code == "65":
                if "FB07" in rows or rows.get("FB05", [None] * 3)[2] != "65":
                    problems.append("%s: older type must lack FB07 and report 65 in FB05" % folder)
            elif rows.get("FB07", [None] * 3)[2] != code:
                problems.append("%s: FB07 default differs from catalogue code %s" % (folder, code))
            info = ini(os.path.join(folder, "%s(Eng).ini" % tname))
            if info["Info"]["Type"] != tname or info["Info"]["Cpu"] != cpu:
                problems.append("%s: [Info] mismatch" % folder)
            help_text = open(os.path.join(folder, "%s(Eng).html" % tname)).read()
            for com in rows:
                if com.startswith("0") and '<a name="%s">' % com not in help_text:
                    problems.append("%s: no help anchor for %s" % (folder, com))
    lng = ini(os.path.join(root, "lng", "English.ini"))
    keys = list(lng["General"].keys())
    if keys != ["Message%d" % (i + 1) for i in range(len(keys))]:
        problems.append("English.ini: [General] keys out of order")
    for p in problems:
        print(p)
    print("parameters per type folder:", counts)
    sys.exit(1 if problems else 0)


if __name__ == "__main__":
    main()
