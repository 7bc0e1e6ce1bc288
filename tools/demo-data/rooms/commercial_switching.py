"""Commercial/inverter switching dialog: the switching functions, the parameters
the reduced type lacks, and the texts of the dialog.

QV7 has the switching input CICHG+ and both contactor outputs CI1+ and CI2+
(paired codes). QM3 has the switching parameters 0354 to 0357 (added here),
the switching input and output #1 only: no CI2+.
"""
from params import freq, num, sel
import rooms.terminals as terminals


def params(type_name, cpu):
    if type_name != "QM3":
        return []
    return [
        sel("0354", "Commercial/inverter switching", ["Off", "On trip", "At frequency", "Both"]),
        freq("0355", "Commercial switching frequency", default=50.0),
        num("0356", "Inverter-side switching wait", "s", 0.1, 10.0, 0.62, 100, tmul="#.#x"),
        num("0357", "Commercial-side switching wait", "s", 0.38, 10.0, 0.67, 100, tmul="#.#x"),
    ]


def param_info(type_name):
    if type_name not in ("QV7", "QM3"):
        return {}
    step = 2 if type_name == "QV7" else 1
    inputs = [e for e, _g in (terminals.INPUT_FUNCTIONS if type_name == "QV7" else terminals.QM3_INPUT_FUNCTIONS)]
    outputs = [e for e, _g in terminals.OUTPUT_FUNCTIONS]
    info = {"TB(CICHG+)": step * inputs.index("Commercial switch"),
            "TB(CI1+)": step * outputs.index("Inverter-side contactor")}
    if type_name == "QV7":
        info["TB(CI2+)"] = step * outputs.index("Commercial-side contactor")
    return info


# The main window's menu items that open this room's dialogs, with the section
# holding each dialog's title.
MENU_TITLES = {"Menu46": "Adv4-1"}

TEXTS = [
    ("Adv4-1", [
        ("Form", "Commercial/inverter switching setting"), ("Tab", "Switching setting"),
        ("Label1", "Output frequency"), ("Label2", "Switching output #1"), ("Label3", "Switching output #2"),
        ("Label4", "Commercial power switching signal"),
        ("Check1", "Use commercial/inverter switching"), ("Check2", "Automatic switching in case of trip"),
        ("Check3", "Set switching frequency"), ("Label5", "Switching frequency (Hz)"),
        ("Check4", "Use contact input of terminal"), ("Label6", "Switching function terminal (Commercial/inv.)"),
        ("Group1", "Output terminal setting for switching"),
        ("Label11", "Switching output #1 for inverter operation"),
        ("Label12", "Switching output #2 for commercial power"),
        ("Button1", "Terminal"), ("Button2", "Set"),
    ]),
    ("Adv4-2", [
        ("Tab", "Switching timing setting"), ("Check1", "Adjust switching timing"),
        ("Group1", "Inverter side switching waiting time (s)"), ("Label11", "* Output terminal #1:"),
        ("Label12", "Terminal of MC output for inverter operation"),
        ("Group2", "Commercial power side switching waiting time (s)"), ("Label21", "* Output terminal #2:"),
        ("Label22", "Terminal of MC output for commercial power"),
    ]),
]

GERMAN = {
    "Adv4-1": {
        "Form": "Netz-/Umrichterumschaltung einstellen", "Tab": "Umschaltung",
        "Label1": "Ausgangsfrequenz", "Label2": "Schaltausgang 1", "Label3": "Schaltausgang 2",
        "Label4": "Signal Netzumschaltung",
        "Check1": "Netz-/Umrichterumschaltung verwenden", "Check2": "Automatisch umschalten bei Störung",
        "Check3": "Umschaltfrequenz einstellen", "Label5": "Umschaltfrequenz (Hz)",
        "Check4": "Kontakteingang einer Klemme verwenden", "Label6": "Klemme Umschaltfunktion (Netz/Umr.)",
        "Group1": "Ausgangsklemmen für die Umschaltung",
        "Label11": "Schaltausgang 1 für Umrichterbetrieb",
        "Label12": "Schaltausgang 2 für Netzbetrieb",
        "Button1": "Klemmen", "Button2": "Setzen",
    },
    "Adv4-2": {
        "Tab": "Umschaltzeiten", "Check1": "Umschaltzeiten anpassen",
        "Group1": "Wartezeit Umrichterseite (s)", "Label11": "* Ausgangsklemme 1:",
        "Label12": "Klemme des Schützes für Umrichterbetrieb",
        "Group2": "Wartezeit Netzseite (s)", "Label21": "* Ausgangsklemme 2:",
        "Label22": "Klemme des Schützes für Netzbetrieb",
    },
}

APP_HELP = {
    "Eng": [("36", "Commercial/inverter switching setting",
             "Sets whether the motor is handed over between commercial power and the inverter, automatically after "
             "a trip or at a set frequency, the input terminal that commands the switch, the two output terminals "
             "that drive the contactors and the two waiting times of the changeover.")],
    "Ger": [("36", "Netz-/Umrichterumschaltung einstellen",
             "Stellt ein, ob der Motor zwischen Netz und Umrichter umgeschaltet wird, automatisch nach einer Störung "
             "oder bei einer eingestellten Frequenz, die Eingangsklemme, die umschaltet, die beiden Ausgangsklemmen "
             "der Schütze und die beiden Wartezeiten der Umschaltung.")],
}
