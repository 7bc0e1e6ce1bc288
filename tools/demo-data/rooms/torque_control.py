"""Torque control dialog and its torque characteristic window: the control
mode 0015 (7 sensorless vector, 8 PG vector with torque control), the
speed/torque switching terminal TB(TRQCHG+), the torque reference source 0420
with the panel torque 0725, the speed limit (0430-0433), forward and reverse
speed limits (0425-0428), synchronized and tension torque bias (0422, 0726;
0423, 0727), load sharing gain (0424, 0728) and the twelve analog torque
points (0201-0221), which the window writes.

QV7 has all of them. Its panel code fmod(P) is 0, so the torque reference
source lists the panel first; the other sources name it 5, after "Off".
"""
from params import sel
import rooms.terminals as terminals


def params(type_name, cpu):
    if type_name != "QV7":
        return []
    return [sel("0420", "Torque reference source",
                ["Panel", "Terminal VI", "Terminal II", "Terminal RR", "Terminal RX"], 3)]


def param_info(type_name):
    if type_name != "QV7":
        return {}
    names = [e for e, _g in terminals.INPUT_FUNCTIONS]
    return {"TB(TRQCHG+)": 2 * names.index("Speed/torque switch")}


# The main window's menu items that open this room's dialogs, with the section
# holding each dialog's title.
MENU_TITLES = {"Menu49": "Adv8-1"}

TEXTS = [
    ("Adv8-1", [
        ("Form", "Torque control setting"), ("Tab", "Control mode"), ("Check1", "Use torque control"),
        ("Group1", "Control mode selection"), ("Radio11", "Sensorless vector control (speed/torque)"),
        ("Radio12", "PG feedback vector control (speed/torque)"),
        ("Label1", "Speed/torque switching function terminal"), ("Group2", "Torque reference selection"),
        ("Radio21", "Panel setting"), ("Label21", "Panel torque (%)"), ("Button21", "Characteristic"),
        ("Button1", "Set"),
    ]),
    ("Adv8-2", [
        ("Tab", "Speed limit"), ("Check1", "Use speed limit"), ("Group1", "Speed limit reference (Hz)"),
        ("Radio11", "Panel setting"), ("Label1", "Speed limit band (Hz)"), ("Label2", "Speed limit recovery time (s)"),
        ("Check2", "Use forward speed limit"), ("Group2", "Forward speed limit (Hz)"), ("Radio21", "Panel setting"),
        ("Check3", "Use reverse speed limit"), ("Group3", "Reverse speed limit (Hz)"), ("Radio31", "Panel setting"),
    ]),
    ("Adv8-3", [
        ("Tab", "Synchronized torque bias"), ("Check1", "Use synchronized torque bias"),
        ("Group1", "Synchronized torque bias (%)"), ("Label1", "Torque reference"),
        ("Label2", "Synchronized bias"), ("Label3", "Torque command"),
    ]),
    ("Adv8-4", [
        ("Tab", "Tension torque bias/load sharing gain"), ("Check1", "Use tension torque bias"),
        ("Group1", "Tension torque bias (%)"), ("Radio11", "Panel setting"),
        ("Check2", "Use load sharing gain"), ("Group2", "Load sharing gain (%)"), ("Radio21", "Panel setting"),
        ("Label1", "Load sharing gain"), ("Label2", "Torque reference"), ("Label3", "Tension bias"),
        ("Label4", "Torque command"),
    ]),
    ("Tb11", [("Form", "Torque characteristic"), ("Button1", "Set")]),
]

GERMAN = {
    "Adv8-1": {
        "Form": "Drehmomentregelung einstellen", "Tab": "Regelungsart", "Check1": "Drehmomentregelung verwenden",
        "Group1": "Auswahl der Regelungsart", "Radio11": "Geberlose Vektorregelung (Drehzahl/Moment)",
        "Radio12": "Vektorregelung mit Geber (Drehzahl/Moment)",
        "Label1": "Klemme Drehzahl-/Momentumschaltung", "Group2": "Auswahl des Momentsollwerts",
        "Radio21": "Bedienfeld", "Label21": "Moment Bedienfeld (%)", "Button21": "Kennlinie",
        "Button1": "Setzen",
    },
    "Adv8-2": {
        "Tab": "Drehzahlgrenze", "Check1": "Drehzahlgrenze verwenden", "Group1": "Bezug Drehzahlgrenze (Hz)",
        "Radio11": "Bedienfeld", "Label1": "Band Drehzahlgrenze (Hz)", "Label2": "Erholzeit Drehzahlgrenze (s)",
        "Check2": "Grenze vorwärts verwenden", "Group2": "Drehzahlgrenze vorwärts (Hz)", "Radio21": "Bedienfeld",
        "Check3": "Grenze rückwärts verwenden", "Group3": "Drehzahlgrenze rückwärts (Hz)", "Radio31": "Bedienfeld",
    },
    "Adv8-3": {
        "Tab": "Synchron-Momentvorgabe", "Check1": "Synchron-Momentvorgabe verwenden",
        "Group1": "Synchron-Momentvorgabe (%)", "Label1": "Momentsollwert",
        "Label2": "Synchronvorgabe", "Label3": "Momentbefehl",
    },
    "Adv8-4": {
        "Tab": "Zugvorgabe/Lastaufteilung", "Check1": "Zug-Momentvorgabe verwenden",
        "Group1": "Zug-Momentvorgabe (%)", "Radio11": "Bedienfeld",
        "Check2": "Lastaufteilung verwenden", "Group2": "Lastaufteilung (%)", "Radio21": "Bedienfeld",
        "Label1": "Lastaufteilung", "Label2": "Momentsollwert", "Label3": "Zugvorgabe",
        "Label4": "Momentbefehl",
    },
    "Tb11": {"Form": "Drehmomentkennlinie", "Button1": "Setzen"},
}

APP_HELP = {
    "Eng": [("39", "Torque control setting",
             "Runs the drive under torque control: the vector control used, the terminal that switches between "
             "speed and torque control, where the torque reference comes from (with its characteristic for an "
             "analog input), the speed limits, and the synchronized and tension torque biases and the load "
             "sharing gain.")],
    "Ger": [("39", "Drehmomentregelung einstellen",
             "Betreibt den Antrieb mit Drehmomentregelung: die verwendete Vektorregelung, die Klemme, die zwischen "
             "Drehzahl- und Drehmomentregelung umschaltet, die Quelle des Momentsollwerts (mit seiner Kennlinie "
             "bei einem Analogeingang), die Drehzahlgrenzen sowie Synchron- und Zug-Momentvorgabe und die "
             "Lastaufteilung.")],
}
