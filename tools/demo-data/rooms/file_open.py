"""Open of a parameter data file: the box that lists values outside their limits
and the question before a file that may have been cut short is loaded."""

TEXTS = [
    ("FileOpen", [
        ("OutsideLimits", "These values of the file lie outside their limits. They are kept as the file "
                          "holds them and marked in the table:"),
        ("MoreOutside", "... and %1 more."),
        ("CutShort", "The last line of this file has no line end: the file may have been cut short, and its "
                     "last value with it. Load it anyway?"),
    ]),
]

GERMAN = {
    "FileOpen": {
        "OutsideLimits": "Diese Werte der Datei liegen außerhalb ihrer Grenzen. Sie bleiben, wie die Datei "
                         "sie enthält, und sind in der Tabelle markiert:",
        "MoreOutside": "... und %1 weitere.",
        "CutShort": "Die letzte Zeile dieser Datei hat kein Zeilenende: Die Datei ist vielleicht abgeschnitten "
                    "und ihr letzter Wert mit ihr. Trotzdem laden?",
    },
}
