#!/usr/bin/env python3
"""Generate the demo working folder data/ (fictional inverter types).

Writes the inverter catalogue, the motor catalogue, one type folder per type
and CPU version (per language type data, type info and help; capacity files),
per language the language file and the program help, and the settings file.
Everything is invented demo data. Files are UTF-8 with CR LF.

Usage: python3 tools/demo-data/make_demo_data.py [output folder]
       (default: data/ beside tools/)
"""
import html
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from params import build_types  # noqa: E402
import rooms  # noqa: E402
import texts  # noqa: E402
import texts_de  # noqa: E402

# The texts of each language of texts.LANGUAGES, by its first three letters.
LANGUAGE_TEXTS = {"Eng": texts, "Ger": texts_de}

CRLF = "\r\n"


def write(path, lines):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="") as f:
        f.write(CRLF.join(lines) + CRLF)


def q(text):
    """Quote a text field: the loader drops blanks outside quotes.

    An empty text stays unquoted: two quotes in a row stand for an apostrophe.
    """
    if not text:
        return ""
    return '"' + text.replace('"', "'") + '"'


def inv_line(p, lang):
    fname, unit = lang.param_texts(p)[:2]
    fields = [
        p.com, p.dindex, str(p.default), q(fname), q(p.ftitle), q(unit),
        p.byte, p.sign, p.hindex, str(p.high), p.lindex, str(p.low),
        p.tmul, p.mul, p.memory, p.flag,
    ]
    return ",".join(fields)


def help_html(t, params, lang):
    """The type's help: the parameters' texts are plain text, escaped here."""
    esc = lambda text: html.escape(text, quote=False)  # noqa: E731
    page = lang.HELP_PAGE
    out = [
        "<!DOCTYPE html>",
        page["html"] + "<head><meta charset=\"utf-8\"><title>%s</title></head><body>" % (page["title"] % t.name),
        "<h1>%s</h1>" % (page["heading"] % (t.name, t.cpu)),
    ]
    for p in params:
        if not p.com.startswith("0"):
            continue
        fname, _unit, help_text, rng, default = map(esc, lang.param_texts(p))
        out.append('<a name="%s"></a>' % p.com)
        out.append("<h2>%s %s - %s</h2>" % (p.com, esc(p.ftitle), fname))
        out.append("<p>%s</p>" % help_text)
        if rng:
            out.append("<p>%s</p>" % (page["range"] % rng))
        out.append("<p>%s</p>" % (page["default"] % default))
        out.append("<hr>")
    out.append("</body></html>")
    return out


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "data")
    root = os.path.abspath(root)
    dat = os.path.join(root, "dat")
    types = build_types()
    langs = [(name, name[:3], LANGUAGE_TEXTS[name[:3]]) for name, _comma in texts.LANGUAGES]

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
            info = ["[Info]", "Type=%s" % t.name, "Cpu=%s" % cpu, "", "[Menu Info]"]
            info += ["Std%d=%d" % (i, t.menu.get("Std%d" % i, 0)) for i in range(1, 11)]
            info += ["Adv%d=%d" % (i, t.menu.get("Adv%d" % i, 0)) for i in range(1, 14)]
            if t.param_info:
                info += ["", "[Parameter Info]"] + ["%s=%s" % kv for kv in t.param_info.items()]
            for _name, prefix, lang in langs:
                base = os.path.join(folder, "%s(%s)" % (t.name, prefix))
                write(base + ".inv", [inv_line(p, lang) for p in params])
                lang_info = list(info)
                for section, pairs in rooms.type_sections(t.name, prefix):
                    lang_info += ["", "[%s]" % section] + ["%s=%s" % kv for kv in pairs]
                write(base + ".ini", lang_info)
                write(base + ".html", help_html(t, params, lang))
                write(base + ".hlp", [lang.HELP_PAGE["hlp"] % (t.name, t.name)])
            names = {p.com for p in params}
            for c in t.capacities:
                lines = []
                for com, title, value in t.cap_rows(c):
                    assert com in names, (t.name, cpu, com)
                    lines.append("%s,%s,%d" % (com, q(title), value))
                write(os.path.join(folder, "%s%s.cap" % (t.name, c.name)), lines)

    write(os.path.join(dat, "Motor.ini"),
          texts.motor_ini([(prefix, lang.motor_type_name) for _name, prefix, lang in langs]))
    write(os.path.join(root, "HQDT284.ini"), texts.settings_ini())
    for name, prefix, lang in langs:
        write(os.path.join(root, "lng", name + ".ini"), lang.language_ini())
        write(os.path.join(root, "HQDT284(%s).html" % prefix), lang.app_help_html())
        write(os.path.join(root, "HQDT284(%s).hlp" % prefix), [lang.APP_HLP])
    if texts_de.MISSING:
        sys.stderr.write("German text missing, English used: %s\n" % "; ".join(sorted(set(texts_de.MISSING))))


if __name__ == "__main__":
    main()
