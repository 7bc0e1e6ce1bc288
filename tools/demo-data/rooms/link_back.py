"""Getting the link back: how the boxes that report a lost link, and the line
indicator while it shows the failure, tell the person to take the line up again.
%1 is the indicator's own hint ([Main] ToolB1), %2 the menu path of the
communication setup."""

TEXTS = [
    ("LinkLost", [
        ("Hint", 'When the inverter is ready again, click "%1" (the round button at the left of the tool bar) '
                 "or give the command again: the line is opened anew. %2 shows its settings."),
    ]),
]

GERMAN = {
    "LinkLost": {
        "Hint": "Sobald der Umrichter wieder bereit ist, auf „%1“ klicken (der runde Knopf links in der "
                "Werkzeugleiste) oder den Befehl wiederholen: Die Leitung wird neu geöffnet. %2 zeigt ihre "
                "Einstellungen.",
    },
}
