"""Terminal setting dialog: its captions.

The parameters it shows (input and output functions, response, delay and
holding times, the FM meter selection, the frequency modes and the analog
points) are in the core tables and the terminal room.
"""

# The main window's menu items that open this room's dialogs, with the section
# holding each dialog's title.
MENU_TITLES = {"Menu5": "Tb1"}

TEXTS = [
    ("Tb1", [
        ("Form", "Terminal setting"), ("Tab1", "Input terminal function"), ("Tab2", "Output terminal function"),
        ("Tab3", "Advanced setting"), ("Tab4", "Analog input setting"),
        ("Radio1", "Positive"), ("Radio2", "Negative"), ("Radio1S", "Sink"), ("Radio2S", "Source"),
        ("Group31", "Input terminal response time (ms)"), ("Group32", "Output terminal"),
        ("Group321", "Delay time (ms)"), ("Group322", "Holding time (ms)"),
        ("Group41", "Analog input selection (primary)"), ("Group42", "Analog input selection (secondary)"),
        ("Label41", "Point 1"), ("Label42", "Point 2"),
        ("RadioGroup1", "Contact (positive)"), ("RadioGroup1S", "Contact (sink)"),
        ("RadioGroup2", "Contact (negative)"), ("RadioGroup2S", "Contact (source)"),
        ("RadioGroup3", "Analog input"),
        ("Button1", "Set"), ("Button2", "Cancel"),
    ]),
]

GERMAN = {
    "Tb1": {
        "Form": "Klemmen einstellen", "Tab1": "Eingangsklemmen", "Tab2": "Ausgangsklemmen",
        "Tab3": "Erweitert", "Tab4": "Analogeingänge",
        "Radio1": "Positiv", "Radio2": "Negativ", "Radio1S": "Sink", "Radio2S": "Source",
        "Group31": "Ansprechzeit der Eingänge (ms)", "Group32": "Ausgangsklemmen",
        "Group321": "Verzögerung (ms)", "Group322": "Haltezeit (ms)",
        "Group41": "Analogeingang (primär)", "Group42": "Analogeingang (sekundär)",
        "Label41": "Punkt 1", "Label42": "Punkt 2",
        "RadioGroup1": "Kontakt (positiv)", "RadioGroup1S": "Kontakt (Sink)",
        "RadioGroup2": "Kontakt (negativ)", "RadioGroup2S": "Kontakt (Source)",
        "RadioGroup3": "Analogeingang",
        "Button1": "Setzen", "Button2": "Abbrechen",
    },
}

APP_HELP = {
    "Eng": [("50", "Terminal setting",
             "Assigns functions and logic to the input and output terminals, sets their times and the "
             "characteristics of the two frequency signals of the analog inputs.")],
    "Ger": [("50", "Klemmen einstellen",
             "Ordnet den Ein- und Ausgangsklemmen Funktionen und Logik zu, stellt ihre Zeiten und die "
             "Kennlinien der beiden Frequenzsignale der Analogeingänge ein.")],
}
