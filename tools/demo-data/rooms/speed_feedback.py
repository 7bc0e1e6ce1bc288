"""Speed feedback control dialog: the PG (encoder) data 0367, 0368 and 0411, the
switch of the control mode 0015 to the PG feedback value Pt(PG), the protection
parameters 0622, 0623, 0624 and 0369, and a test run over the link (FA00 run
command, FA01 frequency) watched through FE16 (feedback frequency) and FE33 (PG
pulse counter, rising forward, falling reverse). FE47's last hexadecimal digit
names the encoder type; 2 and more is a line driver, which can detect a broken
PG line.

QV7 has every parameter in the core tables; its PG feedback modes are 11 and
12, the highest control modes (the dialog takes every value from Pt(PG) up as
PG feedback), apart from the torque dialog's 7 and 8. QM3 has none of them.
"""


def menu(type_name):
    if type_name == "QV7":
        return {"Adv8": 1}
    return {}


def param_info(type_name):
    if type_name == "QV7":
        return {"Pt(PG)": 11}
    return {}


# The main window's menu items that open this room's dialogs, with the section
# holding each dialog's title.
MENU_TITLES = {"Menu48": "Adv7-1"}

TEXTS = [
    ("Adv7-1", [
        ("Form", "Speed feedback control setting"), ("Tab", "PG feedback"),
        ("Check1", "Use speed feedback (vector control with PG)"), ("Group1", "Motor / PG information"),
        ("Label11", "PG pulses (ppr)"), ("Label12", "PG phases"), ("Label13", "Motor poles"),
        ("Group2", "PG connection test"), ("Label21", "Test setting"), ("Label22", "Feedback"),
        ("Label23", "Direction"), ("Label24", "Frequency (Hz)"), ("Button21", "Start"), ("Button22", "Stop"),
        ("Cautions", "The motor turns during the test. Make sure that it may run freely."),
        ("Button1", "Set"),
    ]),
    ("Adv7-2", [
        ("Tab", "Protection"), ("Check1", "Over-speed detection"), ("Label1", "Detection band (Hz)"),
        ("Check2", "Speed drop detection"), ("Label2", "Detection band (Hz)"),
        ("Label3", "Abnormal speed detection time (s)"), ("Check3", "PG disconnection detection"),
        ("Label4", "Only with a line-driver encoder."),
    ]),
    ("Adv7(Items1)", [("Single phase", "1"), ("Two phases", "2")]),
    ("Adv7(Items2)", [("Forward", "0"), ("Reverse", "1")]),
]

LNG_ITEM_SECTIONS = {"Adv7(Items1)", "Adv7(Items2)"}

GERMAN = {
    "Adv7-1": {
        "Form": "Drehzahlrückführung einstellen", "Tab": "PG-Rückführung",
        "Check1": "Drehzahlrückführung mit PG verwenden", "Group1": "Motor / PG-Daten",
        "Label11": "PG-Impulse (ppr)", "Label12": "PG-Phasen", "Label13": "Polzahl",
        "Group2": "PG-Anschlusstest", "Label21": "Testvorgabe", "Label22": "Rückführung",
        "Label23": "Drehrichtung", "Label24": "Frequenz (Hz)", "Button21": "Start", "Button22": "Halt",
        "Cautions": "Der Motor dreht sich beim Test. Er muss frei laufen können.",
        "Button1": "Setzen",
    },
    "Adv7-2": {
        "Tab": "Schutz", "Check1": "Überdrehzahl erkennen", "Label1": "Erkennungsband (Hz)",
        "Check2": "Drehzahlabfall erkennen", "Label2": "Erkennungsband (Hz)",
        "Label3": "Erkennungszeit Drehzahlfehler (s)", "Check3": "PG-Drahtbrucherkennung",
        "Label4": "Nur mit Line-Driver-Geber.",
    },
    "Adv7(Items1)": {"Single phase": "Einphasig", "Two phases": "Zweiphasig"},
    "Adv7(Items2)": {"Forward": "Vorwärts", "Reverse": "Rückwärts"},
}

APP_HELP = {
    "Eng": [("38", "Speed feedback control setting",
             "Sets the PG data (pulses, phases, motor poles), switches the control mode to speed feedback and "
             "sets the protection against over-speed, speed drop and a broken PG line. The connection test runs "
             "the motor at the test frequency and shows the direction and frequency the PG reports; Stop or "
             "closing the dialog stops the motor.")],
    "Ger": [("38", "Drehzahlrückführung einstellen",
             "Stellt die PG-Daten (Impulse, Phasen, Polzahl) ein, schaltet die Regelungsart auf "
             "Drehzahlrückführung und stellt den Schutz gegen Überdrehzahl, Drehzahlabfall und PG-Leitungsbruch "
             "ein. Der Anschlusstest lässt den Motor mit der Testfrequenz laufen und zeigt Drehrichtung und "
             "Frequenz, die der PG meldet; Halt oder Schließen des Dialogs hält den Motor an.")],
}
