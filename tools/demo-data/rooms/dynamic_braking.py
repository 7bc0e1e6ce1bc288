"""Dynamic braking dialog: whether a braking resistor is used (0304), its
resistance and its capacity (0308, 0309).

Its parameters and type-info keys (Flug(f308), f309) come with the tripless
room: QV7 keeps resistance and capacity (Flug(f308) = 0), QM3 the converted
share (2), QL2 has no key and no 0309.
"""

# The main window's menu items that open this room's dialogs, with the section
# holding each dialog's title.
MENU_TITLES = {"Menu3b": "Std13"}

TEXTS = [
    ("Std13", [
        ("Form", "Dynamic braking setting"), ("Check1", "Use dynamic braking resistor"),
        ("Label1", "Dynamic braking resistance (ohm)"), ("Label2", "Dynamic braking resistor capacity (W)"),
        ("Label3", "Dynamic braking resistor capacity (kW)"), ("Button1", "Set"),
    ]),
]

GERMAN = {
    "Std13": {
        "Form": "Widerstandsbremsung einstellen", "Check1": "Bremswiderstand verwenden",
        "Label1": "Bremswiderstandswert (Ohm)", "Label2": "Leistung Bremswiderstand (W)",
        "Label3": "Leistung Bremswiderstand (kW)", "Button1": "Setzen",
    },
}

APP_HELP = {
    "Eng": [("19", "Dynamic braking setting",
             "Sets whether the inverter brakes through a resistor and describes the resistor by its resistance "
             "and capacity. The capacity is entered in W up to 1000 W and in kW above.")],
    "Ger": [("19", "Widerstandsbremsung einstellen",
             "Legt fest, ob der Umrichter über einen Widerstand bremst, und beschreibt ihn durch Widerstandswert "
             "und Leistung. Die Leistung wird bis 1000 W in W, darüber in kW eingegeben.")],
}
