"""Drooping control dialog: the drooping gain (0320), the insensitive torque
band (0323) and the two frequencies of the drooping amount adjustment (0321,
0322), with the control mode 0015 switched to the drooping value Pt(Drp).
The band is shown in N·m from the motor's poles (0411), rated capacity (0412)
and base frequency (0014), which the dialog only reads.

QV7's drooping mode has a code of its own (0015 = 10, not vector control's 3);
the other types have no Pt(Drp) and no drooping parameters.
"""


def param_info(type_name):
    if type_name == "QV7":
        return {"Pt(Drp)": 10}
    return {}


# The main window's menu items that open this room's dialogs, with the section
# holding each dialog's title.
MENU_TITLES = {"Menu4a": "Adv9"}

TEXTS = [
    ("Adv9", [
        ("Form", "Drooping control setting"), ("Check1", "Use drooping control"),
        ("Label1", "Drooping gain (%)"), ("Label2", "Drooping insensitive torque band"),
        ("Label3", "%"), ("Group1", "Drooping amount adjustment"), ("Button1", "Set"),
    ]),
]

GERMAN = {
    "Adv9": {
        "Form": "Statikregelung einstellen", "Check1": "Statikregelung verwenden",
        "Label1": "Statikverstärkung (%)", "Label2": "Unempfindliches Drehmomentband",
        "Label3": "%", "Group1": "Anpassung des Statikbetrags", "Button1": "Setzen",
    },
}

APP_HELP = {
    "Eng": [("40", "Drooping control setting",
             "Lets the motor speed drop with the load torque so that motors sharing one load share it evenly: "
             "the drooping gain, the torque band without drooping (also shown in N·m of the motor's rated "
             "torque) and the two frequencies between which the drooping amount rises to the full gain.")],
    "Ger": [("40", "Statikregelung einstellen",
             "Lässt die Motordrehzahl mit dem Lastmoment sinken, damit Motoren an einer Last diese gleichmäßig "
             "teilen: die Statikverstärkung, das Drehmomentband ohne Statik (auch in N·m des Motornennmoments) "
             "und die zwei Frequenzen, zwischen denen der Statikbetrag bis zur vollen Verstärkung steigt.")],
}
