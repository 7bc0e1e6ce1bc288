"""Replacement set-up dialog (older KRM2 installations): the motor block (0412,
0014, 0306, 0600 from the catalogue's older-model series, 0017, 0411), the PG
control mode 0015 (8 or 9, offered where the type has Pt(PG)), the PG encoder (0367, 0368), position
control (0370-0373; 0373 of 8001 means no frequency limit), the speed limits
0425-0428 and the braking resistor 0304, 0308, 0309 (keys of the tripless room).

Only QV7 has the dialog ([Menu Info] Adv13) and the PG modes; the inverter rated
current comes from FE70 (FB58 where FE70 is missing).
"""
from params import num


def params(type_name, cpu):
    if type_name != "QV7":
        return []
    return [num("0373", "Frequency limit in position control", "", 1, 8001, 8001)]


def param_info(type_name):
    if type_name == "QV7":
        return {"Pt(PG)": 11}
    return {}


# The phase list "Adv7(Items1)" is the speed feedback room's.

# The main window's menu items that open this room's dialogs, with the section
# holding each dialog's title.
MENU_TITLES = {"Menu4d": "Adv12-1"}

TEXTS = [
    ("Adv12-1", [
        ("Form", "KRM2 replacement setting"), ("Tab", "Motor Info./speed feedback setting"),
        ("Label1", "Motor capacity (kW)"), ("Check1", "Change \"Motor information\""),
        ("Group1", "Motor information"), ("Label11", "Type"), ("Label12", "Motor rated frequency (Hz)"),
        ("Label13", "Motor rated voltage (V)"), ("Label14", "Motor rated current (A)"), ("Label15", "Poles"),
        ("Group2", "V/f control selection"), ("Radio21", "Speed/torque switching"),
        ("Radio22", "Speed/Position switching"), ("Group3", "PG information"),
        ("Label31", "Number of PG pulses (ppr)"), ("Label32", "Number of PG phases"), ("Button1", "Set"),
    ]),
    ("Adv12-2", [
        ("Tab", "Position control setting"), ("Group1", "Position control setting"),
        ("Label11", "Electronic gear (pulse/rotation)"), ("Label12", "Position loop gain"),
        ("Label13", "Positioning completion range"), ("Check11", "Set frequency limit at position control"),
        ("Label14", "Frequency limit"), ("Check2", "Set forward speed limit"),
        ("Group2", "Forward speed limit input selection"), ("Radio21", "Fixed speed (Hz)"),
        ("Check3", "Set reverse speed limit"), ("Group3", "Reverse speed limit input selection"),
        ("Radio31", "Fixed speed (Hz)"),
    ]),
    ("Adv12-3", [
        ("Tab", "Dynamic braking setting"), ("Check1", "Use dynamic braking resistor"),
        ("Label1", "Dynamic braking resistance (ohm)"), ("Label2", "Dynamic braking resistor capacity (W)"),
        ("Label3", "Dynamic braking resistor capacity (kW)"),
    ]),
]

GERMAN = {
    "Adv12-1": {
        "Form": "KRM2-Ersatz einstellen", "Tab": "Motordaten/Drehzahlrückführung",
        "Label1": "Motorleistung (kW)", "Check1": "\"Motordaten\" ändern",
        "Group1": "Motordaten", "Label11": "Typ", "Label12": "Motor-Nennfrequenz (Hz)",
        "Label13": "Motor-Nennspannung (V)", "Label14": "Motor-Nennstrom (A)", "Label15": "Polzahl",
        "Group2": "Regelverfahren", "Radio21": "Drehzahl/Drehmoment umschalten",
        "Radio22": "Drehzahl/Position umschalten", "Group3": "Drehgeber",
        "Label31": "Drehgeberimpulse (ppr)", "Label32": "Drehgeberphasen", "Button1": "Setzen",
    },
    "Adv12-2": {
        "Tab": "Positionsregelung", "Group1": "Positionsregelung",
        "Label11": "Elektronisches Getriebe (Imp./U)", "Label12": "Verstärkung Lageregelkreis",
        "Label13": "Positionierfenster", "Check11": "Frequenzgrenze bei Positionsregelung",
        "Label14": "Frequenzgrenze", "Check2": "Drehzahlgrenze vorwärts setzen",
        "Group2": "Quelle der Drehzahlgrenze vorwärts", "Radio21": "Feste Drehzahl (Hz)",
        "Check3": "Drehzahlgrenze rückwärts setzen", "Group3": "Quelle der Drehzahlgrenze rückwärts",
        "Radio31": "Feste Drehzahl (Hz)",
    },
    "Adv12-3": {
        "Tab": "Widerstandsbremsung einstellen", "Check1": "Bremswiderstand verwenden",
        "Label1": "Bremswiderstandswert (Ohm)", "Label2": "Leistung Bremswiderstand (W)",
        "Label3": "Leistung Bremswiderstand (kW)",
    },
}

APP_HELP = {
    "Eng": [("43", "KRM2 replacement setting",
             "Sets the inverter up to take over an installation that the older KRM2 model drove: the motor "
             "data from the motor catalogue, PG speed feedback vector control with speed/torque or "
             "speed/position switching, the PG encoder, position control, the forward and reverse speed "
             "limits and the dynamic braking resistor, all written by one Set.")],
    "Ger": [("43", "KRM2-Ersatz einstellen",
             "Richtet den Umrichter für eine Anlage ein, die bisher das ältere Modell KRM2 antrieb: die "
             "Motordaten aus dem Motorkatalog, die Vektorregelung mit Drehgeber und Umschaltung "
             "Drehzahl/Drehmoment oder Drehzahl/Position, den Drehgeber, die Positionsregelung, die "
             "Drehzahlgrenzen vorwärts und rückwärts und den Bremswiderstand, alles mit einem Setzen.")],
}
