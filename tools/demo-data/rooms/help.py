"""The program's help window: the box that says a help page cannot be shown."""

TEXTS = [
    ("Help", [
        ("NotShown", "The help cannot be shown: its file %1 was not found."),
    ]),
]

GERMAN = {
    "Help": {
        "NotShown": "Die Hilfe kann nicht angezeigt werden: Ihre Datei %1 wurde nicht gefunden.",
    },
}
