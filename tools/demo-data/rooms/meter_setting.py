"""Meter setting dialog: the items the FM and AM meter outputs show, their gains
and the monitors the live calibration polls.

QV7 has both meters, the AM gain in tenths (scale 10) and a signed 32-bit speed
monitor; one of its items names a monitor the type lacks. QM3 has only the FM
meter (no 0670, 0671). Both say by fmsl(Out) (the terminals room) which 0005
value gives the FM terminal to a terminal function.
"""
from params import P, num

# (English, German, selection value, monitor) per type.
ITEMS = {
    "QV7": [
        ("Output frequency", "Ausgangsfrequenz", 0, "FE00"),
        ("Frequency command", "Frequenzsollwert", 1, "FE02"),
        ("Output current", "Ausgangsstrom", 2, "FE03"),
        ("Output voltage", "Ausgangsspannung", 3, "FE04"),
        ("DC voltage", "Zwischenkreisspannung", 4, "FE05"),
        ("Torque", "Drehmoment", 5, "FE18"),
        ("Rotation speed", "Drehzahl", 6, "FE40"),
        ("Input power", "Eingangsleistung", 7, "FE23"),
        ("Option input", "Optionseingang", 8, "FE45"),  # no such monitor on this type
    ],
    "QM3": [
        ("Output frequency", "Ausgangsfrequenz", 0, "FE00"),
        ("Frequency command", "Frequenzsollwert", 1, "FE02"),
        ("Output current", "Ausgangsstrom", 2, "FE03"),
    ],
}


def menu(type_name):
    # QM3's FM meter makes the dialog (and the wizard's last page) its own too.
    return {"Std6": 1} if type_name == "QM3" else {}


def params(type_name, cpu):
    if type_name != "QV7":
        return []
    return [
        num("0671", "AM terminal meter adjustment", "", 0, 128.0, 51.2, 10),
        P("FE40", "Rotation speed monitor", None, "min-1", -100000, 100000, 0, 1, byte="4",
          memory="RAM", flag="1"),
    ]


def type_sections(type_name, prefix):
    items = ITEMS.get(type_name)
    if not items:
        return []
    name = lambda en, de: de if prefix == "Ger" else en
    return [("Meter", [(name(en, de), str(v)) for en, de, v, _mon in items]),
            ("Meter(Monitor)", [(name(en, de), mon) for en, de, _v, mon in items])]


TYPE_ITEM_SECTIONS = {"Meter", "Meter(Monitor)"}

GERMAN_NAMES = {"Rotation speed monitor": "Drehzahlanzeige"}

# The main window's menu items that open this room's dialogs, with the section
# holding each dialog's title.
MENU_TITLES = {"Menu38": "Std11"}

TEXTS = [
    ("Std11", [
        ("Form", "Meter setting"), ("Tab1", "FM terminal setting"), ("Tab2", "AM terminal setting"),
        ("Label1", "FM terminal meter item"), ("Label2", "AM terminal meter item"),
        ("Group1", "Automatic setting"), ("Label11", "present value:"),
        ("Label12", "Value the meter shows now"), ("Button11", "Adjustment"),
        ("Group2", "Manual setting (gain)"),
        ("Button1", "Set"), ("Button2", "<< Back"), ("Button3", "Finish"), ("Button4", "Cancel"),
    ]),
]

GERMAN = {
    "Std11": {
        "Form": "Messgerät einstellen", "Tab1": "Klemme FM", "Tab2": "Klemme AM",
        "Label1": "Anzeige an Klemme FM", "Label2": "Anzeige an Klemme AM",
        "Group1": "Automatischer Abgleich", "Label11": "aktueller Wert:",
        "Label12": "Anzeige des Messgeräts jetzt", "Button11": "Anpassen",
        "Group2": "Manueller Abgleich (Verstärkung)",
        "Button1": "Setzen", "Button2": "<< Zurück", "Button3": "Fertig", "Button4": "Abbrechen",
    },
}

APP_HELP = {
    "Eng": [("16", "Meter setting",
             "Chooses what the meters on the FM and AM terminals show and sets their gain. A change takes effect "
             "in the inverter at once; closing without Set puts the values back. While the dialog is active it "
             "shows the monitored value every second: enter what the meter shows and press Adjustment.")],
    "Ger": [("16", "Messgerät einstellen",
             "Wählt, was die Messgeräte an den Klemmen FM und AM anzeigen, und stellt ihre Verstärkung ein. Eine "
             "Änderung wirkt sofort im Umrichter; Schließen ohne Setzen stellt die Werte wieder her. Solange der "
             "Dialog aktiv ist, zeigt er jede Sekunde den überwachten Wert: die Anzeige des Messgeräts eingeben "
             "und Abgleich drücken.")],
}
