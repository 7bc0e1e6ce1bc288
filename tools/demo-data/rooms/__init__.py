"""What each dialog or window adds to the demo data, one module per room.

A room module may define any of these; the generator and the checker take the
modules in the order of their file names.

  params(type_name, cpu) -> [P]
      parameters the room needs in that type folder; one with the number of a
      parameter already there replaces it, the others are added in number order
  cap_rows(type_name, cap) -> [(com, title, raw)]
      further rows of the capacity files (cap is params.Cap: name, kw, vclass, volts)
  menu(type_name) -> {key: 0 or 1}
      keys of the type-info file's [Menu Info] that the room turns on or off
  param_info(type_name) -> {key: value}
      keys of the type-info file's [Parameter Info]
  type_sections(type_name, prefix) -> [(section, [(key, value)])]
      further type-info sections in the language with that prefix ("Eng", "Ger")
  TYPE_ITEM_SECTIONS = {section, ...}
      those of them whose key names are shown items (translated, values kept)
  TEXTS = [(section, [(key, english)])]
      language-file sections; two rooms may add keys to one section
  GERMAN = {section: {key: german}}
      their German wording (a text without one stays English and is reported)
  LNG_ITEM_SECTIONS = {section, ...}
      language sections whose key names are shown items
  MENU_TITLES = {menu key: section}
      the [Main] menu items that open the room's dialogs, each with the section
      whose "Form" is that dialog's title (the two must name the dialog alike)
  title_controls(info) -> {parameter: (language section, key)}
      the dialog controls that write each parameter on a type whose type-info
      [Parameter Info] is info (the form the type gets); a parameter's title
      names what its own control names, not what another of them names
  MESSAGES = {n: english}, GERMAN_MESSAGES = {n: german}
      messages of [General] by number (n is the index, key "Message<n+1>")
  APP_HELP = {prefix: [(anchor, heading, text)]}
      sections of the program help (anchor: the help context number), per language;
      heading and text are HTML: a "<", ">" or "&" meant as text is written
      "&lt;", "&gt;", "&amp;" (the help viewer drops what looks like a tag)
  GERMAN_NAMES, GERMAN_CHOICES, GERMAN_HELPS = {english: german}
      German parameter names, choices and help texts of the room's parameters,
      by their digit template ("Preset speed #")
"""
import functools
import importlib
import os
import pkgutil


def modules():
    return list(_modules())


# The room modules, found once: every lookup below asks for them.
@functools.lru_cache(maxsize=None)
def _modules():
    here = os.path.dirname(os.path.abspath(__file__))
    names = sorted(m.name for m in pkgutil.iter_modules([here]))
    return tuple(importlib.import_module("rooms." + name) for name in names)


def params(type_name, cpu):
    out = []
    for room in modules():
        if hasattr(room, "params"):
            out += room.params(type_name, cpu)
    return out


def cap_rows(type_name, cap):
    out = []
    for room in modules():
        if hasattr(room, "cap_rows"):
            out += room.cap_rows(type_name, cap)
    return out


def menu(type_name):
    out = {}
    for room in modules():
        if hasattr(room, "menu"):
            out.update(room.menu(type_name))
    return out


def param_info(type_name):
    out = {}
    for room in modules():
        if hasattr(room, "param_info"):
            out.update(room.param_info(type_name))
    return out


def _merge(pairs_list):
    """[(section, [(key, value)])] of several rooms, one entry per section in first-seen order."""
    order, merged = [], {}
    for section, pairs in pairs_list:
        if section not in merged:
            order.append(section)
            merged[section] = []
        merged[section] += list(pairs)
    return [(s, merged[s]) for s in order]


def type_sections(type_name, prefix):
    out = []
    for room in modules():
        if hasattr(room, "type_sections"):
            out += room.type_sections(type_name, prefix)
    return _merge(out)


def texts():
    out = []
    for room in modules():
        out += getattr(room, "TEXTS", [])
    return _merge(out)


def german(section, key):
    for room in modules():
        text = getattr(room, "GERMAN", {}).get(section, {}).get(key)
        if text is not None:
            return text
    return None


def menu_titles():
    out = {}
    for room in modules():
        out.update(getattr(room, "MENU_TITLES", {}))
    return out


def title_controls(info):
    """[{parameter: (section, key)}]: one table per room (the controls of one form)."""
    return [room.title_controls(info) for room in modules() if hasattr(room, "title_controls")]


def messages(german_texts=False):
    out = {}
    for room in modules():
        out.update(getattr(room, "GERMAN_MESSAGES" if german_texts else "MESSAGES", {}))
    return out


def item_sections(kind):
    """kind "TYPE" or "LNG": the item-list sections of all rooms."""
    out = set()
    for room in modules():
        out |= set(getattr(room, kind + "_ITEM_SECTIONS", ()))
    return out


def german_table(name):
    """name "NAMES", "CHOICES" or "HELPS": the German wording the rooms add."""
    out = {}
    for room in modules():
        out.update(getattr(room, "GERMAN_" + name, {}))
    return out


def app_help(prefix):
    """The program help's sections of all rooms in one language, as HTML lines."""
    out = []
    for room in modules():
        for anchor, heading, text in getattr(room, "APP_HELP", {}).get(prefix, []):
            out += ['<a name="%s"></a><h2>%s</h2>' % (anchor, heading), "<p>%s</p>" % text]
    return out
