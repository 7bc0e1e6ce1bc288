"""Auto tuning dialog: 0400 = 2 starts the inverter's measurement of the motor
constants 0402, 0403, 0404 and 0410 (the simulated inverter changes them soon
after), which the dialog then shows and lets a person correct.

QV7 has every parameter in the core tables and keeps its constants as shown
(Flug(VecVal) = 1), with FE70 and FB58 for its rated current. QM3 gets 0400 here
and the auto tuning menu: it keeps 0402, 0403 and 0404 relative to its rating,
so the dialog converts them to mOhm and mH with FE70 (it has no FB58).
"""
from params import sel


def params(type_name, cpu):
    if type_name == "QM3":
        return [sel("0400", "Auto tuning", ["Off", "Reset motor constants", "Tune"], memory="RAM")]
    return []


def menu(type_name):
    if type_name in ("QV7", "QM3"):
        return {"Adv2": 1}
    return {}


CAUTIONS = [
    "The inverter measures the motor with the motor at standstill.",
    "Enter the motor's rated current, capacity and poles first.",
    "Connect the motor and make sure that it is stopped and free of load.",
    "The inverter cannot be run while tuning.",
    "The measured constants appear below; change them only when needed.",
]

# The main window's menu items that open this room's dialogs, with the section
# holding each dialog's title.
MENU_TITLES = {"Menu42": "Adv13"}

TEXTS = [
    ("Adv13", [
        ("Form", "Auto tuning"), ("Label1", "Cautions during auto-tuning"), ("Cautions", str(len(CAUTIONS))),
    ] + [("Caution%d" % (i + 1), text) for i, text in enumerate(CAUTIONS)] + [
        ("Button1", "Auto-tuning execution"), ("Check1", "Change \"Motor constant setting\""),
        ("Group1", "Motor constant setting"), ("Label11", "Primary resistance (m ohm)"),
        ("Label12", "Secondary resistance (m ohm)"), ("Label13", "Exciting inductance (mH)"),
        ("Label14", "Leak inductance (mH)"), ("Button2", "Set"),
    ]),
]

GERMAN = {
    "Adv13": {
        "Form": "Automatische Einmessung", "Label1": "Hinweise zur Einmessung", "Cautions": str(len(CAUTIONS)),
        "Caution1": "Der Umrichter misst den Motor im Stillstand.",
        "Caution2": "Zuerst Nennstrom, Leistung und Polzahl des Motors eingeben.",
        "Caution3": "Motor anschließen; er muss stillstehen und ohne Last sein.",
        "Caution4": "Während der Einmessung kann der Umrichter nicht laufen.",
        "Caution5": "Die gemessenen Konstanten erscheinen unten; nur bei Bedarf ändern.",
        "Button1": "Einmessung starten", "Check1": "\"Motorkonstanten einstellen\" ändern",
        "Group1": "Motorkonstanten einstellen", "Label11": "Ständerwiderstand (mOhm)",
        "Label12": "Läuferwiderstand (mOhm)", "Label13": "Hauptinduktivität (mH)",
        "Label14": "Streuinduktivität (mH)", "Button2": "Setzen",
    },
}

APP_HELP = {
    "Eng": [("32", "Auto tuning",
             "Starts the inverter's auto tuning of the motor constants after a question, shows the primary and "
             "secondary resistance and the exciting and leak inductance while the tuning runs, and lets them be "
             "changed by hand. Err. means the inverter did not report its rated current.")],
    "Ger": [("32", "Automatische Einmessung",
             "Startet nach einer Rückfrage die Einmessung der Motorkonstanten durch den Umrichter, zeigt Ständer- "
             "und Läuferwiderstand, Haupt- und Streuinduktivität während der Einmessung und lässt sie von Hand "
             "ändern. Err. heißt, der Umrichter hat seinen Nennstrom nicht gemeldet.")],
}
