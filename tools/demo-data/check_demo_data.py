#!/usr/bin/env python3
"""Check the demo working folder: catalogue, type data, capacity files, languages, line ends.

Splits lines the way the loaders do (quotes toggle, blanks outside quotes
dropped) and resolves every shipment value and limit for every capacity.
Every language of the settings file's [Language] must have its language file
and, in every type folder, its type files (named with the language's first
three letters), with the keys and parameters of the English ones; only texts
may differ. Files are UTF-8 with CR LF.
Exits 1 with a list of problems when something is wrong.

Usage: python3 tools/demo-data/check_demo_data.py [working folder]
"""
import configparser
import functools
import hashlib
import html
import os
import re
import sys

# Sections whose key names are the shown items of a list: in another language
# the keys are translated, the values (codes) stay.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import rooms  # noqa: E402

LNG_ITEM_SECTIONS = rooms.item_sections("LNG")
TYPE_INFO_ITEM_SECTIONS = rooms.item_sections("TYPE")
MOTOR_TYPE_SECTION = "Type(%s)"
# The fields of a type data line that another language may change: FName, FTitle, Unit.
INV_TEXT_FIELDS = {3, 4, 5}


def split(line):
    return list(_split(line))


# A folder checked again with one file changed (the checker's own tests spoil one
# file at a time) reads the same lines and files again: each is split and parsed
# once, by its text, so a check costs what changed.
@functools.lru_cache(maxsize=None)
def _split(line):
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
    return tuple(fields)


def read_lines(path, problems):
    with open(path, "rb") as f:
        data = f.read()
    if b"\n" in data.replace(b"\r\n", b""):
        problems.append("%s: line end other than CR LF" % path)
    if data.startswith(b"\xef\xbb\xbf"):
        problems.append("%s: byte order mark" % path)
    try:
        text = data.decode("utf-8")
    except UnicodeDecodeError as e:
        problems.append("%s: not UTF-8 (%s)" % (path, e))
        text = data.decode("utf-8", "replace")
    return text.split("\r\n")[:-1]


def ini(path):
    """Sections and keys in file order; '=' alone separates a key from its value.
    The parsed file is shared between readers of the same text: read it only."""
    with open(path, "rb") as f:
        return _parsed_ini(f.read(), path)


@functools.lru_cache(maxsize=None)
def _parsed_ini(data, path):
    cp = configparser.ConfigParser(interpolation=None, strict=True, delimiters=("=",))
    cp.optionxform = str
    cp.read_string(data.decode("utf-8", "replace"), path)
    return cp


def _signature(paths):
    """What the files at paths (a folder: every file in it) hold, as digests."""
    out = []
    for path in paths:
        names = sorted(os.listdir(path)) if os.path.isdir(path) else [None]
        for name in names:
            full = path if name is None else os.path.join(path, name)
            try:
                with open(full, "rb") as f:
                    out.append((full, hashlib.sha1(f.read()).digest()))
            except OSError:
                out.append((full, None))
    return tuple(out)


_CHECKED = {}


def _by_content(what, paths, run):
    """run(problems) once for what the files at paths hold; its problems (and
    result) again for the same contents."""
    key = (what, _signature(paths))
    if key not in _CHECKED:
        found = []
        _CHECKED[key] = (run(found), tuple(found))
    return _CHECKED[key]


def letters(text):
    return re.search("[^\\W\\d_]", text) is not None


def compare_ini(ref_path, path, item_sections, problems):
    _, found = _by_content(("ini", ref_path, path, frozenset(item_sections)), [ref_path, path],
                           lambda out: _compare_ini(ref_path, path, item_sections, out))
    problems.extend(found)


def _compare_ini(ref_path, path, item_sections, problems):
    """A file of another language against the English one.

    Same sections in the same order. An item-list section (its key names are
    shown texts) has as many keys with the same values in the same order;
    every other section has the same keys in the same order. A value without
    letters (a number, a code) is the same; a text keeps its numbers, and in a
    file-filter text ("description|pattern|...") the patterns stay as they are.
    """
    ref, other = ini(ref_path), ini(path)
    if ref.sections() != other.sections():
        problems.append("%s: sections %s differ from %s" % (path, other.sections(), ref.sections()))
    for sec in ref.sections():
        if not other.has_section(sec):
            continue
        rkeys, okeys = list(ref[sec].keys()), list(other[sec].keys())
        if sec in item_sections:
            if list(ref[sec].values()) != list(other[sec].values()):
                problems.append("%s: [%s] item values differ" % (path, sec))
            continue
        if rkeys != okeys:
            missing = [k for k in rkeys if k not in okeys]
            extra = [k for k in okeys if k not in rkeys]
            problems.append("%s: [%s] keys differ (missing %s, extra %s%s)" % (
                path, sec, missing, extra, ", order" if not missing and not extra else ""))
        for key in rkeys:
            if key not in other[sec]:
                continue
            rv, ov = ref[sec][key], other[sec][key]
            where = "%s: [%s] %s" % (path, sec, key)
            if not letters(rv):
                if rv != ov:
                    problems.append("%s: %r differs from %r" % (where, ov, rv))
                continue
            if not ov.strip():
                problems.append("%s: empty" % where)
            if sorted(re.findall(r"\d+", rv)) != sorted(re.findall(r"\d+", ov)):
                problems.append("%s: numbers of %r differ from %r" % (where, ov, rv))
            if "|" in rv and rv.split("|")[1::2] != ov.split("|")[1::2]:
                problems.append("%s: filter patterns of %r differ from %r" % (where, ov, rv))


# One thing, one word: an English term (a pattern) whose texts another language
# must render with its one word for it (a pattern, lower case), so that the menu,
# the dialogs and the table name a parameter alike.
GLOSSARY = {
    "Ger": [
        (r"deceleration|acc\./dec\.|\bdec\. time", r"rücklauf"),
        (r"acceleration|acc\./dec\.|\bacc\. time", r"hochlauf|hoch-/"),
    ],
}


def text_pairs(ref_path, path, item_sections):
    """(English text, its translation, where) for each shown text of an INI file pair."""
    ref, other = ini(ref_path), ini(path)
    for sec in ref.sections():
        if sec in item_sections or not other.has_section(sec):
            continue
        for key, rv in ref[sec].items():
            if key in other[sec] and letters(rv) and "|" not in rv:
                yield rv.strip(), other[sec][key].strip(), "%s: [%s] %s" % (os.path.basename(path), sec, key)


def check_terms(prefix, pairs, problems):
    """One English text, one translation; an English term, its one word (GLOSSARY)."""
    seen = {}
    for english, text, where in pairs:
        seen.setdefault(english, {}).setdefault(text, where)
        for pattern, word in GLOSSARY.get(prefix, []):
            if re.search(pattern, english, re.IGNORECASE) and not re.search(word, text.lower()):
                problems.append("%s: %r names %r without %r" % (where, text, english, word))
    for english, texts in seen.items():
        if len(texts) > 1:
            problems.append("%s: %r is named %s" % (prefix, english, " and ".join(
                "%r (%s)" % (t, w) for t, w in texts.items())))


# The wizard's page-turning buttons by their English text; every page of the
# wizard names them alike in each language.
WIZARD_BUTTONS = {"Back": r"^<+ *Back$", "Next": r"^Next *>+$"}


def check_names(path, english, problems):
    """One name for one thing in a language file: a menu item and the title of the
    dialog it opens (the title may add a qualifier in brackets), and the wizard
    buttons on every page."""
    _, found = _by_content(("names", path, english), [path] + ([english] if english else []),
                           lambda out: _check_names(path, english, out))
    problems.extend(found)


def _check_names(path, english, problems):
    lng = ini(path)
    ref = lng if english is None else ini(english)
    name = os.path.basename(path)
    for key, section in rooms.menu_titles().items():
        caption = lng.get("Main", key, fallback=None)
        title = lng.get(section, "Form", fallback=None)
        if caption is None or title is None:
            continue
        c, t = caption.strip().casefold(), title.strip().casefold()
        if t != c and not (t.startswith(c + " (") and t.endswith(")")):
            problems.append("%s: menu item [Main] %s %r opens the dialog titled [%s] Form %r" % (
                name, key, caption, section, title))
    for button, pattern in WIZARD_BUTTONS.items():
        seen = {}
        for sec in ref.sections():
            for key, text in ref[sec].items():
                if re.match(pattern, text.strip()) and lng.has_option(sec, key):
                    seen.setdefault(lng[sec][key].strip(), "[%s] %s" % (sec, key))
        if len(seen) > 1:
            problems.append("%s: the wizard's %s button reads %s" % (name, button, " and ".join(
                "%r (%s)" % kv for kv in seen.items())))


def check_type(folder, tname, caps, problems):
    rows, found = _by_content(("type", folder, tname, tuple(caps)), [folder],
                              lambda out: _check_type(folder, tname, caps, out))
    problems.extend(found)
    return rows


def _check_type(folder, tname, caps, problems):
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


def check_languages(root, problems, pairs=None, files=None):
    """[Language] of the settings file and the language files; returns the prefixes
    (and puts each one's language file in files)."""
    settings = ini(os.path.join(root, "HQDT284.ini"))
    langs = list(settings["Language"].items()) if settings.has_section("Language") else []
    if not langs:
        problems.append("HQDT284.ini: no [Language]")
    prefixes = []
    english = os.path.join(root, "lng", "English.ini")
    for name, flag in langs:
        if flag not in ("0", "1"):
            problems.append("HQDT284.ini: [Language] %s=%s is no decimal-comma flag" % (name, flag))
        if len(name) < 3 or any(c in name for c in "\\/:*?\"<>|()"):
            problems.append("HQDT284.ini: language name %r" % name)
            continue
        if name[:3] in prefixes:
            problems.append("HQDT284.ini: %s shares its first three letters with another language" % name)
        prefixes.append(name[:3])
        path = os.path.join(root, "lng", name + ".ini")
        if files is not None:
            files[name[:3]] = path
        if not os.path.isfile(path):
            problems.append("missing %s" % path)
            continue
        check_names(path, None if path == english else english, problems)
        if path != english:
            compare_ini(english, path, LNG_ITEM_SECTIONS, problems)
            if pairs is not None:
                pairs.setdefault(name[:3], []).extend(text_pairs(english, path, LNG_ITEM_SECTIONS))
    lang_no = settings.get("Default", "LangNo", fallback="0")
    if not lang_no.isdigit() or int(lang_no) >= max(len(langs), 1):
        problems.append("HQDT284.ini: [Default] LangNo=%s outside the language list" % lang_no)
    if "Eng" not in prefixes:
        problems.append("HQDT284.ini: English missing from [Language]")
    return prefixes


# Type-info keys that give a code: the terminal functions (TB(...), those of the
# output terminals apart) and the control modes (Pt(...)) of 0015, beside the
# modes the torque control and replacement dialogs write as fixed values. Keys of
# one type that share a code must name one function or mode: TB(SS1+) and
# TB(SS1), TB(P1+) and TB(PTN1) do; TB(JOG) and TB(F+JOG), Pt(Vec) and Pt(Drp) do not.
OUTPUT_FUNCTIONS = {"POUT", "CI1", "CI2"}
FUNCTION_ALIASES = {"PTN1": "P1", "PTN2": "P2", "CSW": "CICHG"}
FIXED_MODES = {"7": "sensorless vector torque control", "8": "PG vector control (speed/torque)",
               "9": "PG vector control (speed/position)"}


def code_meaning(key):
    """(what the code selects, what it means) for a key that gives a code, else None."""
    m = re.fullmatch(r"(TB|Pt)\((.+)\)", key)
    if not m:
        return None
    name = m.group(2).upper()
    if m.group(1) == "Pt":
        return "control mode", name
    name = name.rstrip("+")
    name = FUNCTION_ALIASES.get(name, name)
    return ("output function" if name in OUTPUT_FUNCTIONS else "input function"), name


def check_codes(path, info, problems):
    """Two keys of one type with one code and different meanings."""
    if not info.has_section("Parameter Info"):
        return
    seen = {("control mode", code): ("the fixed mode %s" % code, meaning) for code, meaning in FIXED_MODES.items()}
    for key, value in info["Parameter Info"].items():
        found = code_meaning(key)
        value = value.strip()
        if not found or value in ("999", "-", ""):
            continue
        kind, meaning = found
        first = seen.setdefault((kind, value), (key, meaning))
        if first[1] != meaning:
            problems.append("%s: %s and %s share the %s code %s" % (path, first[0], key, kind, value))


def stems(text):
    """The first five letters of each word of four letters or more (German joins
    words: "Parametereinstellung" holds "param")."""
    return {w[:5] for w in re.findall(r"[^\W\d_]+", text.lower()) if len(w) >= 4}


def check_titles(path, titles, info, lng, problems):
    """A parameter title that names another control of the dialog that writes it
    better than its own (rooms' title_controls): the table would call the
    parameter one thing and the dialog another. Words every control of the form
    shares ("disable") tell nothing."""
    for controls in rooms.title_controls(info):
        captions = {com: lng.get(sec, key, fallback="") for com, (sec, key) in controls.items()}
        shared = set.intersection(*(stems(c) for c in captions.values()))
        words = {com: stems(c) - shared for com, c in captions.items()}
        for com, title in titles.items():
            if com not in controls:
                continue
            score = {other: sum(1 for w in ws if w in title.lower()) for other, ws in words.items()}
            sec, key = controls[com]
            better = [other for other in score if score[other] > score[com]]
            if score[com] == 0 or better:
                problems.append("%s: %s %r names %s, not its own [%s] %s %r" % (
                    path, com, title, " or ".join("[%s] %s %r" % (controls[o] + (captions[o],)) for o in better)
                    or "nothing", sec, key, captions[com]))


# The help viewer drops what looks like a tag and reads "&" as the start of an
# entity: help text writes "&lt;", "&gt;" and "&amp;". These are the tags help uses.
HELP_TAGS = {"html", "head", "meta", "title", "body", "h1", "h2", "h3", "p", "a", "hr", "br", "b", "i",
             "em", "strong", "ul", "ol", "li", "table", "tr", "td", "th", "div", "span", "code", "pre"}
MARKUP = re.compile(r"<!DOCTYPE[^<>]*>|<!--.*?-->|</?([A-Za-z][A-Za-z0-9]*)(\s[^<>]*)?/?>|"
                    r"&(#[0-9]+|#x[0-9A-Fa-f]+|[A-Za-z][A-Za-z0-9]*);")


def check_help_markup(path, problems):
    """Text of a help file that the viewer would swallow: a raw "<" or "&", or a tag it does not know."""
    with open(path, "rb") as f:
        problems.extend(_help_markup_problems(f.read(), path))


@functools.lru_cache(maxsize=None)
def _help_markup_problems(data, path):
    problems = []
    lines = data.decode("utf-8", "replace").split("\r\n")[:-1]
    for n, line in enumerate(lines, 1):
        rest, pos = [], 0
        for m in MARKUP.finditer(line):
            rest.append(line[pos:m.start()])
            pos = m.end()
            if m.group(1) and m.group(1).lower() not in HELP_TAGS:
                problems.append("%s line %d: %r is no help markup (write &lt; and &gt;)" % (path, n, m.group(0)))
        rest.append(line[pos:])
        text = "".join(rest)
        for ch, name in (("<", "&lt;"), ("&", "&amp;")):
            if ch in text:
                at = text.index(ch)
                problems.append("%s line %d: raw %r in help text (write %s) near %r" % (
                    path, n, ch, name, text[max(at - 20, 0):at + 20]))
    return tuple(problems)


def help_topics(path):
    """{anchor: its first paragraph's text} of a type help file."""
    text = "\n".join(read_lines(path, []))
    out = {}
    for m in re.finditer(r'<a name="([^"]+)"></a>.*?<p>(.*?)</p>', text, re.S):
        out[m.group(1)] = html.unescape(re.sub(r"<[^<>]*>", "", m.group(2)))
    return out


def stated_codes(text):
    """{"0": meaning, "bit 1": meaning, ...}: the codes and bits a parameter's text states
    ("Name. 0: Off; 1: On", "Bit 0: overload stall, bit 1: no overload trip")."""
    out = {}
    for m in re.finditer(r"(?:^|[.;,]\s+)((?:bit\s+)?\d+):\s*(.+?)(?=[;,]\s+(?:bit\s+)?\d+:|\.?$)",
                         text, re.I):
        out[m.group(1).lower()] = m.group(2).strip()
    return out


# What a code or bit of a parameter means where the dialogs rely on it: the
# parameter's text in every language, and each dialog control that writes it,
# must name it so (a pattern per language prefix, lower case).
CODE_MEANINGS = [
    # Both run commands on: the operation dialog's "Stop" writes 0, "Reverse run" 1.
    ("0105", "0", {"Eng": r"stop", "Ger": r"halt"}, [("Std3-1", "Radio21")]),
    ("0105", "1", {"Eng": r"reverse", "Ger": r"rückwärts"}, [("Std3-1", "Radio22")]),
    # Tripless converting's load page switches bit 0, motor information bit 1 (cleared when ticked).
    ("0017", "bit 0", {"Eng": r"over-?load stall", "Ger": r"kippschutz"}, [("Std9-3", "Check21")]),
    ("0017", "bit 1", {"Eng": r"over-?load trip", "Ger": r"überlastabschaltung"}, [("Std2", "Check2")]),
]


def check_meanings(base, prefix, rows, problems):
    """The type's help (its parameter text) states each code of CODE_MEANINGS as the dialogs write it."""
    if not os.path.isfile(base + ".html"):
        return
    topics = help_topics(base + ".html")
    for com, code, words, _controls in CODE_MEANINGS:
        word = words.get(prefix)
        if com not in rows or word is None or com not in topics:
            continue
        stated = stated_codes(topics[com])
        if code in stated and not re.search(word, stated[code].lower()):
            problems.append("%s.html: %s %s is %r, the dialogs write it as %r" % (base, com, code, stated[code], word))


def check_meaning_captions(path, prefix, problems):
    """The dialog controls of CODE_MEANINGS name the code they write."""
    lng = ini(path)
    for com, code, words, controls in CODE_MEANINGS:
        word = words.get(prefix)
        for sec, key in controls:
            caption = lng.get(sec, key, fallback=None)
            if caption is None:
                problems.append("%s: no [%s] %s, the control that writes %s %s" % (
                    os.path.basename(path), sec, key, com, code))
            elif word and not re.search(word, caption.lower()):
                problems.append("%s: [%s] %s %r writes %s %s, which means %r" % (
                    os.path.basename(path), sec, key, caption, com, code, word))


# Terminal function parameters: the input rows' parameters (named by the keys of
# [Input Terminal]) and the output rows' (0130 + row).
INPUT_TERMINAL_PARAMS = ["0108"] + ["011%d" % k for k in range(9)]
OUTPUT_TERMINAL_PARAMS = ["0130", "0131", "0132"]


def check_terminals(path, info, rows, problems):
    """A type whose table holds terminal function parameters names their terminals and
    functions, lists its codes in position order (paired: 2k) and ships each terminal
    with a listed function inside its parameter's limits."""
    def section(name):
        return list(info[name].items()) if info.has_section(name) else []

    paired = info.get("Parameter Info", "TBFuncSet", fallback="0").strip() == "1"
    step = 2 if paired else 1
    inputs = {"0" + key[1:].upper(): name.strip() for key, name in section("Input Terminal")[:10]}
    outputs = section("Output Terminal")
    for kind, params, named, funcs in (
            ("input", INPUT_TERMINAL_PARAMS, lambda com: inputs.get(com, "-") != "-", "Input Terminal Function"),
            ("output", OUTPUT_TERMINAL_PARAMS,
             lambda com: int(com) - 130 < len(outputs) and outputs[int(com) - 130][1].strip() != "-",
             "Output Terminal Function")):
        present = [com for com in params if com in rows]
        if not present:
            continue
        for com in present:
            if not named(com):
                problems.append("%s: %s is an %s terminal function parameter, but [%s] names no terminal for it" % (
                    path, com, kind, "Input Terminal" if kind == "input" else "Output Terminal"))
        codes = [value.strip() for _key, value in section(funcs)]
        if not codes:
            problems.append("%s: %s terminal function parameters %s, but no [%s]" % (path, kind, present, funcs))
            continue
        if codes != [str(k * step) for k in range(len(codes))]:
            problems.append("%s: [%s] codes %s are not the list positions%s" % (
                path, funcs, codes, " times 2" if paired else ""))
        for com in present:
            f = rows[com]
            if not named(com) or f[1] != "0" or f[8] != "0" or f[10] != "0":
                continue
            default, lo, hi = int(f[2]), int(f[11]), int(f[9])
            if str(default) not in codes and str(default - default % step) not in codes:
                problems.append("%s: %s ships code %d, which [%s] does not list" % (path, com, default, funcs))
            if lo > 0 or hi < int(codes[-1]) + step - 1:
                problems.append("%s: %s limits %d..%d leave out codes of [%s] (0..%s)" % (
                    path, com, lo, hi, funcs, int(codes[-1]) + step - 1))


def check_type_language(folder, tname, prefix, rows, problems, pairs=None, lng_path=None):
    """The type files of one language beside the English ones: same parameters, numbers and keys."""
    # What it finds follows from the folder's files and the language file alone
    # (rows are the folder's English parameters).
    def run(out):
        found_pairs = []
        _check_type_language(folder, tname, prefix, rows, out, found_pairs, lng_path)
        return tuple(found_pairs)
    found_pairs, found = _by_content(("language", folder, tname, prefix, lng_path),
                                     [folder] + ([lng_path] if lng_path else []), run)
    problems.extend(found)
    if pairs is not None:
        pairs.extend(found_pairs)


def _check_type_language(folder, tname, prefix, rows, problems, pairs, lng_path):
    base = os.path.join(folder, "%s(%s)" % (tname, prefix))
    for ext in (".inv", ".ini", ".hlp", ".html"):
        if not os.path.isfile(base + ext):
            problems.append("missing %s%s" % (base, ext))
    if not os.path.isfile(base + ".inv"):
        return
    if prefix != "Eng":
        other = [split(line) for line in read_lines(base + ".inv", problems)]
        coms = [f[0] for f in other]
        if coms != list(rows):
            missing = [c for c in rows if c not in coms]
            extra = [c for c in coms if c not in rows]
            problems.append("%s.inv: parameters differ from English (missing %s, extra %s%s)" % (
                base, missing, extra, ", order" if not missing and not extra else ""))
        for n, f in enumerate(other):
            ef = rows.get(f[0])
            if ef is None:
                continue
            diff = [i + 1 for i in range(max(len(f), len(ef)))
                    if i not in INV_TEXT_FIELDS and (f[i:i + 1] != ef[i:i + 1])]
            if diff:
                problems.append("%s.inv line %d (%s): fields %s differ from English" % (base, n + 1, f[0], diff))
            elif ef[3] and not f[3]:
                problems.append("%s.inv line %d (%s): no function name" % (base, n + 1, f[0]))
            if pairs is not None and letters(ef[3]):
                pairs.append((ef[3], f[3], "%s(%s).inv %s" % (tname, prefix, f[0])))
        if os.path.isfile(base + ".ini"):
            compare_ini(os.path.join(folder, "%s(Eng).ini" % tname), base + ".ini", TYPE_INFO_ITEM_SECTIONS, problems)
    info = ini(os.path.join(folder, "%s(Eng).ini" % tname))
    if lng_path and os.path.isfile(lng_path) and info.has_section("Parameter Info"):
        titles = {f[0]: f[3] for f in (split(line) for line in read_lines(base + ".inv", []))}
        check_titles(base + ".inv", titles, dict(info["Parameter Info"]), ini(lng_path), problems)
    check_meanings(base, prefix, rows, problems)
    if os.path.isfile(base + ".html"):
        help_text = "\n".join(read_lines(base + ".html", problems))
        for com in rows:
            if com.startswith("0") and '<a name="%s">' % com not in help_text:
                problems.append("%s.html: no help anchor for %s" % (base, com))


def check(root):
    """All problems of the working folder at root, and the parameter count per type folder."""
    dat = os.path.join(root, "dat")
    problems = []
    for dirpath, _dirs, files in os.walk(root):
        for name in files:
            if name.endswith((".ini", ".inv", ".cap", ".html", ".hlp")):
                read_lines(os.path.join(dirpath, name), problems)
            if name.endswith(".html"):
                check_help_markup(os.path.join(dirpath, name), problems)
    pairs = {}
    lng_files = {}
    prefixes = check_languages(root, problems, pairs, lng_files)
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
            check_codes(os.path.join(folder, "%s(Eng).ini" % tname), info, problems)
            check_terminals(os.path.join(folder, "%s(Eng).ini" % tname), info, rows, problems)
            for prefix in prefixes:
                check_type_language(folder, tname, prefix, rows, problems, pairs.setdefault(prefix, []),
                                    lng_files.get(prefix))
    motor = ini(os.path.join(dat, "Motor.ini"))
    eng_types = MOTOR_TYPE_SECTION % "Eng"
    for prefix in prefixes:
        sec = MOTOR_TYPE_SECTION % prefix
        if not motor.has_section(sec):
            problems.append("Motor.ini: no [%s]" % sec)
        elif list(motor[sec].values()) != list(motor[eng_types].values()):
            problems.append("Motor.ini: [%s] series differ from [%s]" % (sec, eng_types))
    if os.path.isfile(os.path.join(root, "HQDT284(Eng).hlp")):
        for prefix in prefixes:
            for ext in (".hlp", ".html"):
                path = os.path.join(root, "HQDT284(%s)%s" % (prefix, ext))
                if not os.path.isfile(path):
                    problems.append("missing %s" % path)
    for prefix, found in pairs.items():
        if prefix != "Eng":
            check_terms(prefix, found, problems)
    for prefix, path in lng_files.items():
        if os.path.isfile(path):
            check_meaning_captions(path, prefix, problems)
    lng = ini(os.path.join(root, "lng", "English.ini"))
    keys = list(lng["General"].keys())
    if keys != ["Message%d" % (i + 1) for i in range(len(keys))]:
        problems.append("English.ini: [General] keys out of order")
    return problems, counts


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "data")
    problems, counts = check(os.path.normpath(root))
    for p in problems:
        print(p)
    print("parameters per type folder:", counts)
    sys.exit(1 if problems else 0)


if __name__ == "__main__":
    main()
