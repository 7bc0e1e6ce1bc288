"""Acc./dec. time and run frequency dialog with its S-pattern and DC braking
windows.

The parameters are in the core tables. QM3 says by Flug(f502) that it has no
S-pattern 2 and lacks 0506, 0507 and 0253; QL2 lacks the S-pattern and DC
braking parameters altogether.
"""


def param_info(type_name):
    return {"Flug(f502)": 1} if type_name == "QM3" else {}


# The main window's menu items that open this room's dialogs, with the section
# holding each dialog's title.
MENU_TITLES = {"Menu35": "Std1", "Menu3a": "Std12"}

TEXTS = [
    ("Std1", [
        ("Form", "Acc./dec. time and run frequency setting"),
        ("Label1", "Max. frequency (Hz)"), ("Label2", "Upper limit (Hz)"), ("Label3", "Lower limit (Hz)"),
        ("Label4", "Acceleration time (s)"), ("Label5", "Deceleration time (s)"),
        ("Label6", "Frequency command (Hz)"), ("Label7", "Calc. acc. time (s)"), ("Label8", "Calc. dec. time (s)"),
        ("Check1", "Use S-pattern"), ("Button1", "Adjustment"), ("Check2", "Use DC braking"),
        ("Button2", "Adjustment"), ("Button3", "Set"), ("Button4", "<< Back"), ("Button5", "Next >>"),
        ("Button6", "Cancel"),
    ]),
    ("Std12", [
        ("Form", "DC injection braking setting"), ("Check1", "Use DC injection braking"),
        ("Label1", "DC braking start frequency (Hz)"), ("Label2", "DC braking current (%)"),
        ("Label3", "DC braking time (s)"), ("Group1", "Operation command during DC braking"),
        ("Radio11", "Braking is discontinued to restart the operation"),
        ("Radio12", "Priority is given to DC braking"), ("Button1", "Set"),
    ]),
    ("Std14", [
        ("Form", "S-pattern setting"), ("Radio1", "Use S-pattern #1"), ("Radio2", "Use S-pattern #2"),
        ("Check1", "Set S-pattern adjustment amount"), ("Group1", "S-pattern adjustment amount"),
        ("Label11", "Upper limit adjustment (%)"), ("Label12", "Lower limit adjustment (%)"),
    ]),
]

GERMAN = {
    "Std1": {
        "Form": "Hoch-/Rücklaufzeit und Betriebsfrequenz einstellen",
        "Label1": "Maximalfrequenz (Hz)", "Label2": "Obere Grenze (Hz)", "Label3": "Untere Grenze (Hz)",
        "Label4": "Hochlaufzeit (s)", "Label5": "Rücklaufzeit (s)", "Label6": "Frequenzsollwert (Hz)",
        "Label7": "Ber. Hochlaufzeit (s)", "Label8": "Ber. Rücklaufzeit (s)",
        "Check1": "S-Kurve verwenden", "Button1": "Anpassen", "Check2": "DC-Bremse verwenden",
        "Button2": "Anpassen", "Button3": "Setzen", "Button4": "<< Zurück", "Button5": "Weiter >>",
        "Button6": "Abbrechen",
    },
    "Std12": {
        "Form": "Gleichstrombremsung einstellen", "Check1": "Gleichstrombremsung verwenden",
        "Label1": "Startfrequenz der DC-Bremse (Hz)", "Label2": "Bremsstrom (%)", "Label3": "Bremszeit (s)",
        "Group1": "Fahrbefehl während der DC-Bremsung",
        "Radio11": "Bremsung wird für den Neustart abgebrochen",
        "Radio12": "DC-Bremsung hat Vorrang", "Button1": "Setzen",
    },
    "Std14": {
        "Form": "S-Kurve einstellen", "Radio1": "S-Kurve 1 verwenden", "Radio2": "S-Kurve 2 verwenden",
        "Check1": "Anpassung der S-Kurve einstellen", "Group1": "Anpassung der S-Kurve",
        "Label11": "Anpassung oben (%)", "Label12": "Anpassung unten (%)",
    },
}

APP_HELP = {
    "Eng": [
        ("13", "Acc./dec. time and run frequency setting",
         "Sets the maximum, upper and lower limit frequency and the acceleration and deceleration times, "
         "switches the S-pattern and shows the run from the lower limit to a frequency command and back, with "
         "the times that command needs."),
        ("18", "DC injection braking setting",
         "Sets the frequency at which DC braking starts at the end of a deceleration, the braking current and "
         "time, and what a run command does during braking."),
    ],
    "Ger": [
        ("13", "Hoch-/Rücklaufzeit und Betriebsfrequenz einstellen",
         "Legt Maximalfrequenz, obere und untere Grenzfrequenz sowie Hoch- und Rücklaufzeit fest, schaltet die "
         "S-Kurve und zeigt den Lauf von der unteren Grenze zu einem Frequenzsollwert und zurück mit den "
         "Zeiten, die dieser Sollwert braucht."),
        ("18", "Gleichstrombremsung einstellen",
         "Legt fest, bei welcher Frequenz am Ende des Rücklaufs die Gleichstrombremsung beginnt, Bremsstrom "
         "und Bremszeit, und was ein Fahrbefehl während der Bremsung bewirkt."),
    ],
}
