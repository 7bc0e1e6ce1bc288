"""Motor information dialog: motor capacity, type and overload characteristic,
rated voltage, poles, base frequency and the overload level computed from the
motor's and the inverter's rated currents.

The motor capacity 0412 is limited by the inverter's own capacity (8412, from the
capacity file), so the dialog's capacity list stops there. QV7 keeps its rated
voltage in volts (0306); QM3 keeps it per voltage class (0409: 100 is 200 V on a
200 V inverter and 400 V on a 400 V one).
"""
from params import num

MOTOR_TYPES = ("QV7", "QM3")


def params(type_name, cpu):
    if type_name not in MOTOR_TYPES:
        return []
    out = [
        num("0412", "Motor rated capacity", "kW", 0.1, 30.0, 0.75, 100, href="8412"),
        num("8412", "Inverter rated capacity", "kW", 0.1, 30.0, 0.75, 100, flag="1"),
    ]
    if type_name == "QM3":
        out.append(num("0409", "Motor rated voltage per voltage class", "V", 25, 250, 100))
    return out


def cap_rows(type_name, cap):
    if type_name not in MOTOR_TYPES:
        return []
    return [("8412", "F412", int(round(cap.kw * 100)))]


def param_info(type_name):
    if type_name == "QV7":
        return {"VlvSet": 306, "Flug(Vlv)": 1}
    if type_name == "QM3":
        return {"VlvSet": 409, "Flug(Vlv)": 0}
    return {}


GERMAN_NAMES = {
    "Inverter rated capacity": "Umrichter-Nennleistung",
    "Motor rated voltage per voltage class": "Motor-Nennspannung je Spannungsklasse",
}

# The main window's menu items that open this room's dialogs, with the section
# holding each dialog's title.
MENU_TITLES = {"Menu33": "Std2"}

TEXTS = [
    ("Std2", [
        ("Form", "Motor information setting"), ("Label1", "Motor capacity (kW)"),
        ("Check1", "Change \"Motor info. and basic parameters setting\""),
        ("Group1", "Motor info. and basic parameters setting"), ("Label2", "Type"),
        ("Label3", "Rated frequency (Hz)"), ("Label4", "Rated voltage (V)"), ("Label5", "Rated current (A)"),
        ("Label6", "Poles"), ("Label7", "Overload protection level (%)"), ("Label8", "Inverter current (A)"),
        ("Label9", "Protection base current (A)"), ("Check2", "Use overload trip"),
        ("Label10", "About special motor ->"), ("Label11", "Base frequency (Hz)"),
        ("Button1", "Set"), ("Button2", "Next >>"), ("Button3", "Cancel"),
    ]),
]

GERMAN = {
    "Std2": {
        "Form": "Motordaten einstellen", "Label1": "Motorleistung (kW)",
        "Check1": "\"Motordaten und Grundparameter\" ändern",
        "Group1": "Motordaten und Grundparameter", "Label2": "Typ",
        "Label3": "Nennfrequenz (Hz)", "Label4": "Nennspannung (V)", "Label5": "Nennstrom (A)",
        "Label6": "Polzahl", "Label7": "Überlastschutzpegel (%)", "Label8": "Umrichterstrom (A)",
        "Label9": "Schutz-Bezugsstrom (A)", "Check2": "Überlastabschaltung verwenden",
        "Label10": "Zum Sondermotor ->", "Label11": "Eckfrequenz (Hz)",
        "Button1": "Setzen", "Button2": "Weiter >>", "Button3": "Abbrechen",
    },
}

APP_HELP = {
    "Eng": [
        ("11", "Motor information setting",
         "Sets the motor capacity, type, rated voltage, poles and base frequency. The overload protection level is "
         "the motor's rated current, taken from the motor catalogue or typed, over the inverter's rated current."),
        ("basic1", "Special motors",
         "A special motor (the motor types from the third on) has its own overload characteristic; check its rated "
         "current on the motor's name plate."),
    ],
    "Ger": [
        ("11", "Motordaten einstellen",
         "Stellt Motorleistung, Typ, Nennspannung, Polzahl und Eckfrequenz ein. Der Überlastschutzpegel ist der "
         "Nennstrom des Motors (aus dem Motorkatalog oder eingegeben) bezogen auf den Nennstrom des Umrichters."),
        ("basic1", "Sondermotoren",
         "Ein Sondermotor (die Motortypen ab dem dritten) hat eine eigene Überlastkennlinie; prüfen Sie "
         "seinen Nennstrom auf dem Typenschild."),
    ],
}
