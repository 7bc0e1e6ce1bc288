"""Status monitor dialog: the panel's display unit, frequency multiplier, monitor
items and decimals.

QV7 says by Flug(f702) that 0701 also chooses Hz or the multiplier (0701 then
runs 0..3); QM3 lacks the flag, 0702, 0703, 0704 and monitors 2 to 4.
"""
from params import sel

MONITOR_ITEMS = [
    ("Output frequency", "Ausgangsfrequenz"), ("Frequency command", "Frequenzsollwert"),
    ("Output current", "Ausgangsstrom"), ("DC voltage", "Zwischenkreisspannung"),
    ("Output voltage", "Ausgangsspannung"), ("Input terminal state", "Eingangsklemmen"),
    ("Output terminal state", "Ausgangsklemmen"), ("CPU version", "CPU-Version"),
    ("Past trip 1", "Frühere Störung 1"), ("Past trip 2", "Frühere Störung 2"),
    ("Past trip 3", "Frühere Störung 3"), ("Past trip 4", "Frühere Störung 4"),
    ("Cumulative run time", "Betriebsstunden"), ("Torque", "Drehmoment"),
    ("Torque current", "Drehmomentstrom"), ("Motor overload", "Motorüberlast"),
    ("Inverter overload", "Umrichterüberlast"), ("Braking resistor load", "Bremswiderstandslast"),
    ("Input power", "Eingangsleistung"), ("Output power", "Ausgangsleistung"),
    ("PID feedback", "PID-Istwert"), ("Analog input VI", "Analogeingang VI"),
    ("Analog input II", "Analogeingang II"), ("Analog input RR", "Analogeingang RR"),
    ("Analog input RX", "Analogeingang RX"), ("Speed feedback", "Drehzahlrückführung"),
    ("Rotation speed", "Drehzahl"),
]

ITEM_COUNT = {"QV7": 27, "QM3": 13}


def params(type_name, cpu):
    if type_name == "QV7":
        return [sel("0701", "Current/voltage and frequency display unit",
                    ["%, Hz", "A/V, Hz", "%, multiplier", "A/V, multiplier"])]
    return []


def param_info(type_name):
    return {"Flug(f702)": 1} if type_name == "QV7" else {}


def type_sections(type_name, prefix):
    count = ITEM_COUNT.get(type_name)
    if not count:
        return []
    items = [(de if prefix == "Ger" else en) for en, de in MONITOR_ITEMS[:count]]
    return [("Monitor", [(name, str(i)) for i, name in enumerate(items)])]


TYPE_ITEM_SECTIONS = {"Monitor"}

GERMAN_NAMES = {"Current/voltage and frequency display unit": "Anzeigeeinheit Strom/Spannung und Frequenz"}
GERMAN_CHOICES = {"%, Hz": "%, Hz", "A/V, Hz": "A/V, Hz", "%, multiplier": "%, Faktor", "A/V, multiplier": "A/V, Faktor"}

# The main window's menu items that open this room's dialogs, with the section
# holding each dialog's title.
MENU_TITLES = {"Menu37": "Std4-1"}

TEXTS = [
    ("Std4-1", [
        ("Form", "Status monitor setting"), ("Tab", "Panel display setting"),
        ("Group1", "Current/Voltage display form setting"), ("Radio11", "%"), ("Radio12", "A/V"),
        ("Group2", "Frequency display form setting"), ("Radio21", "Hz"),
        ("Radio22", "Number of motor synchronous rotations"), ("Label21", "Number of motor poles"),
        ("Radio23", "Set frequency multiplier"), ("Label22", "Multiplier value"),
        ("Button1", "Set"), ("Button2", "<< Back"), ("Button3", "Next >>"), ("Button4", "Cancel"),
    ]),
    ("Std4-2", [
        ("Tab", "Status monitor item, etc. setting"), ("Label1", "Monitor display mode"),
        ("Label2", "Status monitor #1"), ("Label3", "Status monitor #2"), ("Label4", "Status monitor #3"),
        ("Label5", "Status monitor #4"), ("Group1", "Decimal place number"), ("Group11", "Frequency display"),
        ("Group12", "Acc./dec. time display"), ("Radio11", "1s"), ("Radio12", "0.1s"), ("Radio13", "0.01s"),
    ]),
]

GERMAN = {
    "Std4-1": {
        "Form": "Statusanzeige einstellen", "Tab": "Anzeige am Bedienfeld",
        "Group1": "Anzeige von Strom und Spannung", "Radio11": "%", "Radio12": "A/V",
        "Group2": "Anzeige der Frequenz", "Radio21": "Hz",
        "Radio22": "Synchrondrehzahl des Motors", "Label21": "Motorpolzahl",
        "Radio23": "Frequenz mit Faktor", "Label22": "Faktor",
        "Button1": "Setzen", "Button2": "<< Zurück", "Button3": "Weiter >>", "Button4": "Abbrechen",
    },
    "Std4-2": {
        "Tab": "Anzeigepunkte und weitere", "Label1": "Anzeigeart",
        "Label2": "Betriebsanzeige 1", "Label3": "Betriebsanzeige 2", "Label4": "Betriebsanzeige 3",
        "Label5": "Betriebsanzeige 4", "Group1": "Nachkommastellen", "Group11": "Frequenzanzeige",
        "Group12": "Hoch-/Rücklaufzeit", "Radio11": "1s", "Radio12": "0.1s", "Radio13": "0.01s",
    },
}

APP_HELP = {
    "Eng": [("15", "Status monitor setting",
             "Sets how the inverter's panel shows current and voltage, the frequency (in Hz, as the motor's "
             "synchronous revolutions or with a multiplier), the items of the status monitors and the decimals.")],
    "Ger": [("15", "Statusanzeige einstellen",
             "Legt fest, wie das Bedienfeld des Umrichters Strom und Spannung, die Frequenz (in Hz, als "
             "Synchrondrehzahl des Motors oder mit Faktor), die Anzeigepunkte und die Nachkommastellen zeigt.")],
}
