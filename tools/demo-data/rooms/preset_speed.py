"""Preset-speed dialog: the speed-selection functions SS1 to SS4 and the texts of
the dialog and its frequency list.

QV7 has all four functions (paired codes) and fifteen speeds (0018..0024,
0287..0294); QM3 has SS1 and SS2 only and speeds 1 to 4. The speed parameters
themselves are core parameters.
"""
from rooms.terminals import FUNCTION_KEYS

SS_KEYS = {"QV7": 4, "QM3": 2}


def param_info(type_name):
    count = SS_KEYS.get(type_name)
    if not count:
        return {}
    step = 2 if type_name == "QV7" else 1
    position = dict(FUNCTION_KEYS)
    return {"TB(SS%d+)" % n: position["TB(SS%d)" % n] * step for n in range(1, count + 1)}


# The main window's menu items that open this room's dialogs, with the section
# holding each dialog's title.
MENU_TITLES = {"Menu36": "Std10"}

TEXTS = [
    ("Std10", [
        ("Form", "Preset-speed setting"), ("Label1", "Number of Preset-speed"), ("Group1", "Terminal setting"),
        ("Label11", "Terminal #1 (S1)"), ("Label12", "Terminal #2 (S2)"), ("Label13", "Terminal #3 (S3)"),
        ("Label14", "Terminal #4 (S4)"), ("Group2", "Show preset-speed"), ("Check21", "Terminal #1 ON"),
        ("Check22", "Terminal #2 ON"), ("Check23", "Terminal #3 ON"), ("Check24", "Terminal #4 ON"),
        ("Button1", "Set"), ("Button2", "<< Back"), ("Button3", "Next >>"), ("Button4", "Cancel"),
        ("Button5", "Terminal"),
    ]),
    ("Adv111", [("Form", "Frequency"), ("Label1", "No."), ("Label2", "Hz")]),
]

GERMAN = {
    "Std10": {
        "Form": "Festdrehzahlen einstellen", "Label1": "Anzahl Festdrehzahlen", "Group1": "Klemmen einstellen",
        "Label11": "Klemme 1 (S1)", "Label12": "Klemme 2 (S2)", "Label13": "Klemme 3 (S3)",
        "Label14": "Klemme 4 (S4)", "Group2": "Festdrehzahl anzeigen", "Check21": "Klemme 1 EIN",
        "Check22": "Klemme 2 EIN", "Check23": "Klemme 3 EIN", "Check24": "Klemme 4 EIN",
        "Button1": "Setzen", "Button2": "<< Zurück", "Button3": "Weiter >>", "Button4": "Abbrechen",
        "Button5": "Klemmen",
    },
    "Adv111": {"Form": "Frequenz", "Label1": "Nr.", "Label2": "Hz"},
}

APP_HELP = {
    "Eng": [("14", "Preset-speed setting",
             "Sets the number of preset speeds in use, the input terminals S1 to S4 whose ON/OFF pattern selects "
             "a speed, and the frequency of each speed. A speed button opens the frequency list.")],
    "Ger": [("14", "Festdrehzahlen einstellen",
             "Stellt die Anzahl der Festdrehzahlen, die Eingangsklemmen S1 bis S4, deren EIN/AUS-Muster eine "
             "Drehzahl wählt, und die Frequenz jeder Drehzahl ein. Eine Drehzahltaste öffnet die Frequenzliste.")],
}
