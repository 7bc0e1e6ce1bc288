"""Acc./dec. #1-4 selection dialog: four sets of acceleration and deceleration
times and patterns, and how the inverter chooses among them (0504, the switching
frequencies 0505/0513/0517, or the contact inputs AD2+ and AD3+).

QV7 has every parameter (in the core tables), four selectable sets counted from
1, AD2+ and AD3+ with paired codes and the combined forward-run-and-AD2+
function; its 0500 has narrower limits than 0009. QM3 is the reduced type: sets
1 and 2 only, 0504 counted from 0 with two selectable sets, one switching
frequency and AD2+ without AD3+.
"""
from params import freq, num, time_s
from rooms.terminals import INPUT_FUNCTIONS

AD2 = [f for f, _ in INPUT_FUNCTIONS].index("Acc./dec. 2")
COMBINED = [f for f, _ in INPUT_FUNCTIONS].index("Forward run + acc./dec. 2")


def params(type_name, cpu):
    if type_name == "QV7":
        return [time_s("0500", "Acceleration time 2", "ACC2", lo=0.5, hi=600.0, dref="8009")]
    if type_name == "QM3":
        return [num("0504", "Acc./dec. set selection", "", 0, 1, 0),
                freq("0505", "Acc./dec. 1-2 switching frequency", default=0.0)]
    return []


def param_info(type_name):
    if type_name == "QV7":
        return {"Flug(f504MinVal)": 1, "Flug(f504No)": 4, "TB(AD2+)": AD2 * 2, "TB(AD3+)": (AD2 + 1) * 2,
                "TB(F+AD2+)": COMBINED * 2}
    if type_name == "QM3":
        return {"Flug(f504No)": 2, "TB(AD2+)": AD2}
    return {}


# The main window's menu items that open this room's dialogs, with the section
# holding each dialog's title.
MENU_TITLES = {"Menu45": "Adv2"}

TEXTS = [
    ("Adv2", [
        ("Form", "Acc./dec. #1,2,3,4 selection setting"), ("Radio1", "Select by parameter"),
        ("Radio2", "Switch by output frequency"), ("Label1", "Switching frequency (Hz)"),
        ("Radio3", "Select by contact inputs"), ("Label2", "Terminal #1"), ("Label3", "Terminal #2"),
        ("Group1", "Show set of"), ("Check11", "Terminal #1 ON"), ("Check12", "Terminal #2 ON"),
        ("Label4", "Acc. time #1 (s)"), ("Label5", "Acc. time #2 (s)"), ("Label6", "Acc. time #3 (s)"),
        ("Label7", "Acc. time #4 (s)"), ("Label8", "Dec. time #1 (s)"), ("Label9", "Dec. time #2 (s)"),
        ("Label10", "Dec. time #3 (s)"), ("Label11", "Dec. time #4 (s)"), ("Label12", "Pattern #1"),
        ("Label13", "Pattern #2"), ("Label14", "Pattern #3"), ("Label15", "Pattern #4"),
        ("Button1", "Terminal"), ("Button2", "Set"),
    ]),
    ("Adv2(Items1)", [("Acc./dec. #1", "0"), ("Acc./dec. #2", "1"), ("Acc./dec. #3", "2"),
                      ("Acc./dec. #4", "3")]),
    ("Adv2(Items2)", [("Linear", "0"), ("S-pattern 1", "1"), ("S-pattern 2", "2")]),
]

LNG_ITEM_SECTIONS = {"Adv2(Items1)", "Adv2(Items2)"}

GERMAN = {
    "Adv2": {
        "Form": "Auswahl Hoch-/Rücklauf #1,2,3,4 einstellen", "Radio1": "Wahl per Parameter",
        "Radio2": "Umschalten nach Ausgangsfrequenz", "Label1": "Umschaltfrequenz (Hz)",
        "Radio3": "Wahl per Kontakteingang", "Label2": "Klemme 1", "Label3": "Klemme 2",
        "Group1": "Satz anzeigen bei", "Check11": "Klemme 1 EIN", "Check12": "Klemme 2 EIN",
        "Label4": "Hochlaufzeit 1 (s)", "Label5": "Hochlaufzeit 2 (s)", "Label6": "Hochlaufzeit 3 (s)",
        "Label7": "Hochlaufzeit 4 (s)", "Label8": "Rücklaufzeit 1 (s)", "Label9": "Rücklaufzeit 2 (s)",
        "Label10": "Rücklaufzeit 3 (s)", "Label11": "Rücklaufzeit 4 (s)", "Label12": "Kurvenform 1",
        "Label13": "Kurvenform 2", "Label14": "Kurvenform 3", "Label15": "Kurvenform 4",
        "Button1": "Klemmen", "Button2": "Setzen",
    },
    "Adv2(Items1)": {"Acc./dec. #1": "Satz 1", "Acc./dec. #2": "Satz 2", "Acc./dec. #3": "Satz 3",
                     "Acc./dec. #4": "Satz 4"},
    "Adv2(Items2)": {"Linear": "Linear", "S-pattern 1": "S-Kurve 1", "S-pattern 2": "S-Kurve 2"},
}

GERMAN_NAMES = {"Acc./dec. set selection": "Wahl des Hoch-/Rücklaufsatzes",
                "Acc./dec. 1-2 switching frequency": "Umschaltfrequenz Satz 1-2"}

APP_HELP = {
    "Eng": [("35", "Acc./dec. #1,2,3,4 selection setting",
             "Sets the acceleration time, deceleration time and pattern of up to four sets, and how the "
             "inverter chooses among them: by parameter, by the output frequency passing switching "
             "frequencies, or by two input terminals. The chart shows which set acts where in a run.")],
    "Ger": [("35", "Auswahl Hoch-/Rücklauf #1,2,3,4 einstellen",
             "Stellt Hochlaufzeit, Rücklaufzeit und Kurvenform von bis zu vier Sätzen ein und wie der "
             "Umrichter zwischen ihnen wählt: per Parameter, beim Durchlaufen von Umschaltfrequenzen oder "
             "über zwei Eingangsklemmen. Das Diagramm zeigt, welcher Satz wo im Lauf wirkt.")],
}
