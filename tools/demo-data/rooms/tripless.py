"""Tripless setting dialog: ramps, stall protection, the dynamic braking resistor,
torque boost, carrier frequency, DC braking, motor over-load and the measures at
a power failure and after a trip.

QV7 keeps the resistor as resistance (0308, ohm) and capacity (0309, kW):
Flug(f308) = 0. QM3 keeps the share the resistor may brake (0308, 1..100) and
its capacity in watts, converted from what the person types: Flug(f308) = 2;
it picks the carrier frequency from the list [Cf Set] (Flug(f300)) and lacks
0302 and 0310. QL2 has no Flug(f308): its resistor edits show the no-match text.
"""
from params import CARRIER_CHOICES


def param_info(type_name):
    if type_name == "QV7":
        return {"Flug(f000)": 1, "Flug(f302)": 2, "Flug(f308)": 0,
                "f626(Max)": 150, "f626(Min)": 110, "f309": 30}
    if type_name == "QM3":
        return {"Flug(f000)": 1, "Flug(f308)": 2, "Flug(f300)": 1}
    return {}


GERMAN_CARRIER = {c: c.replace(".", ",") for c in CARRIER_CHOICES}


def type_sections(type_name, prefix):
    if type_name != "QM3":
        return []
    items = [(GERMAN_CARRIER[c] if prefix == "Ger" else c) for c in CARRIER_CHOICES]
    return [("Cf Set", [(name, str(i)) for i, name in enumerate(items)])]


TYPE_ITEM_SECTIONS = {"Cf Set"}

GERMAN_NAMES = {"Braking resistor duty": "Einschaltdauer Bremswiderstand"}
GERMAN_CHOICES = {"#.# kHz": "#,# kHz"}

# The main window's menu items that open this room's dialogs, with the section
# holding each dialog's title.
MENU_TITLES = {"Menu3c": "Std9-1"}

TEXTS = [
    ("Std9-1", [
        ("Form", "Tripless setting (Avoiding trip)"), ("Tab", "Voltage"),
        ("Group1", "Over-voltage during acceleration (OP1)"), ("Label11", "Extend acceleration time (s)"),
        ("Group2", "Over-voltage during deceleration (OP2)"), ("Label21", "Extend deceleration time (s)"),
        ("Check21", "Use over-voltage stall protection"), ("Label22", "Stall protection level (%)"),
        ("Check22", "Use dynamic braking resistor"), ("Label23", "Dynamic braking resistance (ohm)"),
        ("Label24", "Dynamic braking resistor capacity (W)"), ("Label25", "Dynamic braking resistor capacity (kW)"),
        ("Check3", "Use automatic acc./dec. time function"), ("Button1", "Set"),
    ]),
    ("Std9-2", [
        ("Tab", "Current"), ("Group1", "Over-current during acceleration (OC1)"),
        ("Label11", "Extend acceleration time (s)"), ("Label12", "Reduce manual torque boost (%)"),
        ("Label13", "Shipment value(%): "), ("Group2", "In case of using special motor"),
        ("Label21", "Raise PWM carrier frequency"), ("Check3", "Use automatic acc./dec. time function"),
    ]),
    ("Std9-3", [
        ("Tab", "Load"), ("Group1", "Inverter over-load (OL1)"), ("Label11", "Extend acceleration time (s)"),
        ("Label12", "Reduce DC injection braking current (%)"), ("Label13", "Reduce DC injection braking time (s)"),
        ("Group2", "Avoiding motor over-load (OL2)"), ("Label21", "Check motor data"), ("Button21", "Motor Info."),
        ("Check21", "Use motor over-load stall protection"),
        ("Label22", "Reduce over-load reduction start-up frequency (Hz)"),
    ]),
    ("Std9-4", [
        ("Tab", "Auto-restart, retry"), ("Group1", "Measure of momentary power failure"),
        ("Check11", "Use motor speed search function at power failure"),
        ("Check12", "Use motor speed search function at ST ON/OFF"),
        ("Check13", "Use following control at momentary power failure"),
        ("Radio11", "Continue operation using the regenerative power"), ("Label11", "Ride-through time (s)"),
        ("Radio12", "Stop the motor quickly compulsorily"), ("Label12", "Deceleration time (s)"),
        ("Group2", "Retry function setting"), ("Check21", "Automatically resets itself when it has tripped"),
        ("Label21", "Times of restart"),
    ]),
]

GERMAN = {
    "Std9-1": {
        "Form": "Abschaltvermeidung einstellen", "Tab": "Spannung",
        "Group1": "Überspannung beim Hochlauf (OP1)", "Label11": "Hochlaufzeit verlängern (s)",
        "Group2": "Überspannung beim Rücklauf (OP2)", "Label21": "Rücklaufzeit verlängern (s)",
        "Check21": "Überspannungs-Kippschutz verwenden", "Label22": "Kippschutzpegel (%)",
        "Check22": "Bremswiderstand verwenden", "Label23": "Bremswiderstandswert (Ohm)",
        "Label24": "Leistung Bremswiderstand (W)", "Label25": "Leistung Bremswiderstand (kW)",
        "Check3": "Automatische Hoch-/Rücklaufzeit verwenden", "Button1": "Setzen",
    },
    "Std9-2": {
        "Tab": "Strom", "Group1": "Überstrom beim Hochlauf (OC1)",
        "Label11": "Hochlaufzeit verlängern (s)", "Label12": "Drehmomentanhebung senken (%)",
        "Label13": "Werkseinstellung (%): ", "Group2": "Bei Verwendung eines Sondermotors",
        "Label21": "PWM-Taktfrequenz erhöhen", "Check3": "Automatische Hoch-/Rücklaufzeit verwenden",
    },
    "Std9-3": {
        "Tab": "Last", "Group1": "Umrichterüberlast (OL1)", "Label11": "Hochlaufzeit verlängern (s)",
        "Label12": "Gleichstrombremsstrom senken (%)", "Label13": "Gleichstrombremszeit senken (s)",
        "Group2": "Motorüberlast vermeiden (OL2)", "Label21": "Motordaten prüfen", "Button21": "Motordaten",
        "Check21": "Motorüberlast-Kippschutz verwenden",
        "Label22": "Startfrequenz der Überlastabsenkung senken (Hz)",
    },
    "Std9-4": {
        "Tab": "Wiederanlauf", "Group1": "Maßnahme bei kurzem Netzausfall",
        "Check11": "Fangschaltung bei Netzausfall verwenden",
        "Check12": "Fangschaltung bei ST EIN/AUS verwenden",
        "Check13": "Folgende Regelung bei kurzem Netzausfall verwenden",
        "Radio11": "Betrieb mit der Rückspeiseenergie fortsetzen", "Label11": "Überbrückungszeit (s)",
        "Radio12": "Motor zwangsweise schnell anhalten", "Label12": "Rücklaufzeit (s)",
        "Group2": "Automatische Wiederholung", "Check21": "Setzt sich nach einer Störung selbst zurück",
        "Label21": "Anzahl Wiederanläufe",
    },
}

APP_HELP = {
    "Eng": [("20", "Tripless setting",
             "Sets what keeps the inverter from tripping: longer ramps, the over-voltage stall protection and the "
             "dynamic braking resistor, less torque boost and a higher carrier frequency, weaker DC braking, the "
             "motor over-load stall, the measures at a momentary power failure and the automatic retry.")],
    "Ger": [("20", "Abschaltvermeidung",
             "Stellt ein, was den Umrichter vor dem Abschalten bewahrt: längere Rampen, den Überspannungs-Kippschutz "
             "und den Bremswiderstand, weniger Drehmomentanhebung und eine höhere Taktfrequenz, schwächeres "
             "Gleichstrombremsen, den Motorüberlast-Kippschutz, die Maßnahmen bei kurzem Netzausfall und die "
             "automatische Wiederholung.")],
}
