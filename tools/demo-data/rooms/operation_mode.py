"""Operation and frequency command mode dialog.

QV7 takes its frequency command from the panel (0004 = 0), the volume (5) or
the terminals; two commands are switched by the frequency mode switch function
(0200 = 1) or at the switching frequency 0208 (0200 = 3 with mode 1 below it,
2 with mode 2 below it). QM3, the reduced type, has no forward/reverse function
codes for the dialog, no 0200 and no 0207; QL2 has neither. On a type without
0207 the terminal command writes 0004 = 0 (the signal going to 0200 where the
type has it), so QM3 and QL2 take the terminal VI at 0, the panel at 1 and the
volume at 2.
"""
from params import sel

F200_CHOICES = ["Mode 1 only", "Switch by terminal", "Switch at frequency 0208, mode 2 below",
                "Switch at frequency 0208, mode 1 below"]


def params(type_name, cpu):
    if type_name != "QV7":
        return []
    return [sel("0200", "Frequency priority selection", F200_CHOICES)]


def param_info(type_name):
    if type_name == "QV7":
        # 32: the frequency mode switch (list position 16, paired codes).
        return {"TB(FCHG+)": 32, "fmod(P)": 0, "fmod(V)": 5, "Flug(f200)": 1}
    if type_name in ("QM3", "QL2"):
        # No 0207: 0004 = 0 is the terminal command, so the panel is 1.
        return {"fmod(P)": 1, "fmod(V)": 2}
    return {}


GERMAN_CHOICES = {
    "Switch at frequency #, mode # below": "Umschalten bei Frequenz #, darunter Vorgabe #",
}

# The main window's menu items that open this room's dialogs, with the section
# holding each dialog's title.
MENU_TITLES = {"Menu34": "Std3-1"}

TEXTS = [
    ("Std3-1", [
        ("Form", "Operation and frequency command"), ("Tab", "Operation"),
        ("Radio1", "Run command from the operation panel"), ("Group1", "Run direction"),
        ("Radio11", "Forward run"), ("Radio12", "Reverse run"),
        ("Radio13", "Run command from the terminal block"),
        ("Label11", "Forward run terminal"), ("Label12", "Reverse run terminal"),
        ("Group2", "Forward and reverse both on"), ("Radio21", "Stop"), ("Radio22", "Reverse run"),
        ("Group3", "Run direction prohibition"), ("Radio31", "Both directions permitted"),
        ("Radio32", "Reverse run prohibited"), ("Radio33", "Forward run prohibited"),
        ("Button1", "Set"), ("Button2", "<< Back"), ("Button3", "Next >>"), ("Button4", "Cancel"),
        ("Button5", "Terminal..."),
    ]),
    ("Std3-2", [
        ("Tab", "Frequency"), ("Radio1", "Operation panel"), ("Radio2", "Internal potentiometer"),
        ("Radio3", "One terminal command"), ("Radio4", "Two terminal commands"),
        ("Group1", "Switching of the two commands"), ("Radio11", "Switch by a contact input"),
        ("Label11", "Switching terminal"), ("Label12", "OFF: command 1, ON: command 2"),
        ("Radio12", "Switch at a frequency"), ("Label21", "Switching frequency (Hz)"),
        ("Label22", "Below it"),
    ]),
    ("Std3-3", [
        ("Tab", "Analog input"), ("Group1", "Frequency command 1"), ("Group2", "Frequency command 2"),
        ("Button1", "Adjustment..."),
    ]),
]

GERMAN = {
    "Std3-1": {
        "Form": "Fahrbefehl und Sollwertquelle", "Tab": "Betrieb",
        "Radio1": "Startbefehl vom Bedienfeld", "Group1": "Drehrichtung",
        "Radio11": "Vorwärtslauf", "Radio12": "Rückwärtslauf",
        "Radio13": "Startbefehl von der Klemmenleiste",
        "Label11": "Klemme Vorwärtslauf", "Label12": "Klemme Rückwärtslauf",
        "Group2": "Vorwärts und rückwärts zugleich", "Radio21": "Halt", "Radio22": "Rückwärtslauf",
        "Group3": "Drehrichtungssperre", "Radio31": "Beide Richtungen erlaubt",
        "Radio32": "Rückwärtslauf gesperrt", "Radio33": "Vorwärtslauf gesperrt",
        "Button1": "Setzen", "Button2": "<< Zurück", "Button3": "Weiter >>", "Button4": "Abbrechen",
        "Button5": "Klemmen...",
    },
    "Std3-2": {
        "Tab": "Frequenz", "Radio1": "Bedienfeld", "Radio2": "Internes Potentiometer",
        "Radio3": "Eine Klemmenvorgabe", "Radio4": "Zwei Klemmenvorgaben",
        "Group1": "Umschalten der Vorgaben", "Radio11": "Über einen Kontakteingang",
        "Label11": "Umschaltklemme", "Label12": "AUS: Vorgabe 1, EIN: Vorgabe 2",
        "Radio12": "Bei einer Frequenz", "Label21": "Umschaltfrequenz (Hz)",
        "Label22": "Darunter gilt",
    },
    "Std3-3": {
        "Tab": "Analogeingang", "Group1": "Frequenzvorgabe 1", "Group2": "Frequenzvorgabe 2",
        "Button1": "Abgleich...",
    },
}

APP_HELP = {
    "Eng": [("12", "Operation and frequency command setting",
             "Chooses where the run command and the frequency command come from, the terminals of the run "
             "and switching functions and the analog signals of frequency commands 1 and 2.")],
    "Ger": [("12", "Fahrbefehl und Sollwertquelle einstellen",
             "Wählt, woher Startbefehl und Frequenzvorgabe kommen, die Klemmen der Start- und "
             "Umschaltfunktionen und die Analogsignale der Frequenzvorgaben 1 und 2.")],
}
