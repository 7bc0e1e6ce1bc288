"""Jogging dialog: the jog function keys and the texts of the dialog.

QV7 has the plain jog, the run functions combined with jog or with acc./dec. set 2
and the forced forward and reverse jogs (paired codes). The reduced type QM3 has
none of these keys, so its dialog sets only 0260 and 0261. Both parameters are
core parameters.
"""
import rooms.terminals as terminals

# Function keys of the dialog and the list position of their function.
JOG_KEYS = [("TB(Jog+)", "Jog run"), ("TB(F+Jog+)", "Forward run + jog"), ("TB(R+Jog+)", "Reverse run + jog"),
            ("TB(FJog+)", "Forced forward jog"), ("TB(RJog+)", "Forced reverse jog"),
            ("TB(F+AD2+)", "Forward run + acc./dec. 2"), ("TB(R+AD2+)", "Reverse run + acc./dec. 2")]


def param_info(type_name):
    if type_name != "QV7":
        return {}
    names = [e for e, _g in terminals.INPUT_FUNCTIONS]
    # The plain run keys stay ahead of the combined ones: a search by name tries
    # the first key as the plain function.
    info = {"TB(F+)": 2 * names.index("Forward run"), "TB(R+)": 2 * names.index("Reverse run")}
    info.update({key: 2 * names.index(name) for key, name in JOG_KEYS})
    return info


# The main window's menu items that open this room's dialogs, with the section
# holding each dialog's title.
MENU_TITLES = {"Menu44": "Adv3-1"}

TEXTS = [
    ("Adv3-1", [
        ("Form", "Jogging operation setting"), ("Tab", "Jogging setting"), ("Check1", "Use Jogging operation"),
        ("Label1", "Jog run frequency (Hz)"), ("Label2", "Jog run terminal"),
        ("Check2", "Use forced jog run in spite of operation frequency"),
        ("Label3", "Forced forward jog terminal"), ("Label4", "Forced reverse jog terminal"),
        ("Label8", "Output frequency"), ("Label5", " (Jog)"), ("Label6", " (Forward)"), ("Label7", " (Reverse)"),
        ("Button1", "Terminal"), ("Button2", "Set"),
    ]),
    ("Adv3-2", [
        ("Tab", "Stop control"), ("Group1", "Jog stop control"), ("Radio11", "Deceleration stop"),
        ("Radio12", "Coast stop"), ("Radio13", "DC injection braking stop"),
    ]),
]

GERMAN = {
    "Adv3-1": {
        "Form": "Tippbetrieb einstellen", "Tab": "Tippbetrieb", "Check1": "Tippbetrieb verwenden",
        "Label1": "Tippfrequenz (Hz)", "Label2": "Klemme Tippbetrieb",
        "Check2": "Zwangstippen unabhängig von der Frequenz",
        "Label3": "Klemme Zwangstippen vorwärts", "Label4": "Klemme Zwangstippen rückwärts",
        "Label8": "Ausgangsfrequenz", "Label5": " (Tippen)", "Label6": " (Vorwärts)", "Label7": " (Rückwärts)",
        "Button1": "Klemmen", "Button2": "Setzen",
    },
    "Adv3-2": {
        "Tab": "Stoppart", "Group1": "Stoppart Tippbetrieb", "Radio11": "Rücklaufstopp",
        "Radio12": "Auslaufstopp", "Radio13": "Stopp mit Gleichstrombremsung",
    },
}

APP_HELP = {
    "Eng": [("34", "Jogging operation setting",
             "Sets the jog run frequency, the input terminals of the jog run and of the forced forward and reverse "
             "jog runs, and how a jog run stops. The timing diagram names the terminals involved.")],
    "Ger": [("34", "Tippbetrieb einstellen",
             "Stellt die Tippfrequenz, die Eingangsklemmen für Tippbetrieb und Zwangstippen vorwärts und rückwärts "
             "sowie die Stoppart des Tippbetriebs ein. Das Zeitdiagramm nennt die beteiligten Klemmen.")],
}
