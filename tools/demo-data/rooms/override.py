"""Over-ride control dialog: the addition input 0660 and the multiplication
input 0661 take the codes of the frequency command mode 0004 (panel fmod(P),
volume fmod(V), the analog terminals fmod(TBVI) to fmod(TBRX)); 0661 = 5 takes
the fixed multiplication value 0729 (signed per cent). The chart reads the
maximum frequency 0011 and the analog points 0201-0219.
"""
from params import num, sel

CODES = ["Off", "Terminal VI", "Terminal II", "Terminal RR", "Terminal RX", "Volume"]
MULTIPLICATION = ["Off", "Terminal VI", "Terminal II", "Terminal RR", "Terminal RX", "Fixed value 0729"]


def params(type_name, cpu):
    if type_name != "QV7":
        return []
    return [sel("0660", "Override addition input", CODES),
            sel("0661", "Override multiplication input", MULTIPLICATION),
            num("0729", "Override multiplication value", "%", -100, 100, 0)]


LNG_ITEM_SECTIONS = {"Adv10(Items)"}

# The main window's menu items that open this room's dialogs, with the section
# holding each dialog's title.
MENU_TITLES = {"Menu4b": "Adv10"}

TEXTS = [
    ("Adv10", [
        ("Form", "Over-ride control setting"),
        ("Check1", "Over-ride frequency is added to reference frequency"),
        ("Label1", "Addition input selection"), ("Label2", "Addition signal input terminal"),
        ("Button1", "Adjustment"),
        ("Check2", "Output frequency is multiplied by over-ride frequency"),
        ("Radio1", "Multiplication signal is input from terminal"),
        ("Label3", "Multiplication signal input terminal"),
        ("Radio2", "Multiplication signal is fixed value"), ("Label4", "Multiplication value (%)"),
        ("Button2", "Set"),
    ]),
    ("Adv10(Items)", [("Operation panel", "0"), ("Panel volume", "1"), ("Terminal input", "2")]),
]

GERMAN = {
    "Adv10": {
        "Form": "Override-Regelung einstellen",
        "Check1": "Override-Frequenz wird zur Sollfrequenz addiert",
        "Label1": "Quelle der Addition", "Label2": "Klemme des Additionssignals",
        "Button1": "Anpassen",
        "Check2": "Ausgangsfrequenz wird mit Override multipliziert",
        "Radio1": "Multiplikationssignal von einer Klemme",
        "Label3": "Klemme des Multiplikationssignals",
        "Radio2": "Multiplikationssignal ist ein fester Wert", "Label4": "Multiplikationswert (%)",
        "Button2": "Setzen",
    },
    "Adv10(Items)": {"Operation panel": "Bedienfeld", "Panel volume": "Potentiometer", "Terminal input": "Klemmeneingang"},
}

GERMAN_CHOICES = {"Fixed value #": "Fester Wert #", "Volume": "Potentiometer"}

APP_HELP = {
    "Eng": [("41", "Over-ride control setting",
             "Adds an over-ride frequency to the frequency command (from the panel, the panel volume or an "
             "analog input) and multiplies the output frequency by an analog input or a fixed value; the chart "
             "shows the resulting characteristic over the input the frequency command mode selects.")],
    "Ger": [("41", "Override-Regelung einstellen",
             "Addiert eine Override-Frequenz zur Sollfrequenz (vom Bedienfeld, vom Potentiometer oder von einem "
             "Analogeingang) und multipliziert die Ausgangsfrequenz mit einem Analogeingang oder einem festen "
             "Wert; das Diagramm zeigt die Kennlinie über dem Eingang, den die Frequenzvorgabe wählt.")],
}
