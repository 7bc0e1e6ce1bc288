"""Open of a parameter data file: the box that lists values outside their limits."""

TEXTS = [
    ("FileOpen", [
        ("OutsideLimits", "These values of the file lie outside their limits. They are kept as the file "
                          "holds them and marked in the table:"),
    ]),
]

GERMAN = {
    "FileOpen": {
        "OutsideLimits": "Diese Werte der Datei liegen außerhalb ihrer Grenzen. Sie bleiben, wie die Datei "
                         "sie enthält, und sind in der Tabelle markiert:",
    },
}
