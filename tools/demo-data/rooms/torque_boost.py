"""Torque-up dialogs (two model variants) and the control characteristic dialog.

QM3 (Flug(Adv1) = 0) opens the torque-up dialog with the motor constants: it
keeps 0402, 0403 and 0404 relative to its rating (Flug(VecVal) = 0), so the
dialog shows them in mOhm and mH computed from the inverter's rated current
(FE70; QM3 has no FB58). It offers automatic torque boost and vector control
without their energy-saving forms.

QV7 (Flug(Adv1) = 1) opens the model variant: primary resistance 0402 in %,
motor rated current 0415, no-load current 0416 and rated speed 0417 as stored.
Its S- capacities report FB58 = 0 beside their rated current in FE70. It has
every control mode, the energy-saving ones included.

0413 counts the motor types in the order the torque-up dialog maps them onto the
catalogue's type list: 0 standard, 1 constant-torque, 2 older model, 3
high-efficiency motor.
"""
from params import num, sel

MOTOR_TYPE_CHOICES = ["Standard motor", "Constant-torque motor", "Older model motor", "High-efficiency motor",
                      "Other"]


def params(type_name, cpu):
    if type_name == "QM3":
        return [
            sel("0015", "Control mode", ["Constant torque V/f", "Variable torque V/f", "Automatic boost",
                                         "Sensorless vector"], title="PT"),
            num("0402", "Primary resistance", "%", 0, 50, 5.0, 100, byte="4"),
            num("0403", "Secondary resistance", "%", 0, 50, 4.0, 100, byte="4"),
            num("0404", "Exciting inductance", "%", 0, 650, 150, 10),
            num("0410", "Leak inductance", "%", 0, 50, 10.0, 100),
            sel("0413", "Motor type", MOTOR_TYPE_CHOICES),
        ]
    if type_name == "QV7":
        return [
            num("0402", "Primary resistance", "%", 0, 30, 5.0, 10, byte="4"),
            num("0403", "Secondary resistance", "%", 0, 30, 5.0, 10, byte="4"),
            sel("0413", "Motor type", MOTOR_TYPE_CHOICES),
        ]
    return []


def cap_rows(type_name, cap):
    if type_name != "QM3":
        return []
    from params import r1_pct
    return [
        ("0403", "F403", int(round(r1_pct(cap.kw) * 0.8 * 100))),
        ("0404", "F404", int(round((180 - 6 * cap.kw) * 10))),
    ]


def param_info(type_name):
    if type_name == "QM3":
        return {"Flug(VecVal)": 0, "Pt(Cst)": 0, "Pt(Sql)": 1, "Pt(Trq)": 2, "Pt(Vec)": 3}
    if type_name == "QV7":
        return {"Flug(VecVal)": 1, "Pt(Cst)": 0, "Pt(Sql)": 1, "Pt(Trq)": 2, "Pt(TrqS)": 4, "Pt(Vec)": 3,
                "Pt(VecS)": 5}
    return {}


GERMAN_CHOICES = {
    "Standard motor": "Normmotor",
    "Constant-torque motor": "Konstantmomentmotor",
    "Older model motor": "Motor Vorgängermodell",
    "High-efficiency motor": "Hocheffizienzmotor",
}

# The main window's menu items that open this room's dialogs, with the section
# holding each dialog's title.
MENU_TITLES = {"Menu41": "Adv1", "Menu43": "Adv5"}

TEXTS = [
    ("Adv1", [
        ("Form", "Torque up (vector control)"), ("Check1", "Use vector control"),
        ("Radio1", "Automatic torque boost"), ("Radio2", "Use vector control"),
        ("Group1", "Motor standard information"), ("Label11", "Type"), ("Label12", "Rated capacity (kW)"),
        ("Label13", "Poles"), ("Check2", "Change motor constants"),
        ("Group2", "Motor constant parameters setting"),
        ("Label21", "Primary resistance (m ohm)"), ("Label22", "Secondary resistance (m ohm)"),
        ("Label23", "Exciting inductance (mH)"), ("Label24", "Leak inductance (mH)"),
        ("Label21S", "Primary resistance (%)"), ("Label22S", "Motor rated current (A)"),
        ("Label23S", "Motor no-load current (%)"), ("Label24S", "Motor rated speed (min-1)"),
        ("Button1", "Set"),
    ]),
    ("Adv5", [
        ("Form", "Control characteristic setting"),
        ("Radio1", "Set characteristic according to the load condition"), ("Group1", "Application type"),
        ("Radio11", "For belt conveyors and cranes (Rated torque)"),
        ("Radio12", "For fans, pumps (square reduction torque)"),
        ("Radio2", "Torque up at start (automatic torque boost)"),
        ("Radio3", "Reduce load variation by slip (vector control)"),
        ("Check1", "Energy-saving by the output current"), ("Radio4", "Other setup"), ("Button1", "Set"),
    ]),
]

GERMAN = {
    "Adv1": {
        "Form": "Momentanhebung einstellen", "Check1": "Vektorregelung verwenden",
        "Radio1": "Automatische Drehmomentanhebung", "Radio2": "Vektorregelung verwenden",
        "Group1": "Motor-Standarddaten", "Label11": "Typ", "Label12": "Nennleistung (kW)",
        "Label13": "Polzahl", "Check2": "Motorkonstanten ändern",
        "Group2": "Motorkonstanten einstellen",
        "Label21": "Ständerwiderstand (mOhm)", "Label22": "Läuferwiderstand (mOhm)",
        "Label23": "Hauptinduktivität (mH)", "Label24": "Streuinduktivität (mH)",
        "Label21S": "Ständerwiderstand (%)", "Label22S": "Motor-Nennstrom (A)",
        "Label23S": "Motor-Leerlaufstrom (%)", "Label24S": "Motor-Nenndrehzahl (min-1)",
        "Button1": "Setzen",
    },
    "Adv5": {
        "Form": "Regelkennlinie einstellen",
        "Radio1": "Kennlinie nach der Last wählen", "Group1": "Anwendung",
        "Radio11": "Förderbänder und Krane (Nennmoment)",
        "Radio12": "Lüfter, Pumpen (quadratisches Moment)",
        "Radio2": "Anlaufmoment erhöhen (automatische Anhebung)",
        "Radio3": "Lastschwankung ausregeln (Vektorregelung)",
        "Check1": "Energiesparen nach dem Ausgangsstrom", "Radio4": "Andere Einstellung", "Button1": "Setzen",
    },
}

APP_HELP = {
    "Eng": [
        ("31", "Torque up (vector control)",
         "Chooses automatic torque boost or vector control, the motor's type, rated capacity and poles, and on "
         "request the motor constants. The resistances and the exciting inductance are shown in mOhm and mH "
         "computed from the inverter's rated current; Err. means the inverter did not report it."),
        ("33", "Control characteristic setting",
         "Chooses the control mode by the application: constant or square reduction torque for the load, "
         "automatic torque boost or vector control, each optionally with energy saving."),
    ],
    "Ger": [
        ("31", "Momentanhebung einstellen",
         "Wählt automatische Drehmomentanhebung oder Vektorregelung, Typ, Nennleistung und Polzahl des Motors "
         "und auf Wunsch die Motorkonstanten. Widerstände und Hauptinduktivität werden in mOhm und mH aus dem "
         "Nennstrom des Umrichters berechnet; Err. heißt, der Umrichter hat ihn nicht gemeldet."),
        ("33", "Regelkennlinie einstellen",
         "Wählt die Regelungsart nach der Anwendung: konstantes oder quadratisches Moment für die Last, "
         "automatische Drehmomentanhebung oder Vektorregelung, jeweils wahlweise mit Energiesparen."),
    ],
}
