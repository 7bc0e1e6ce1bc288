"""Pattern run dialog, its frequency table and its run-mode window: the pattern
group functions P1+ to P4+, the end-of-pattern output POUT+, the parameters of
the reduced type and the texts.

QV7 has all four groups (paired codes: P1+ 36, P2+ 38, P3+ 56, P4+ 58) and the
output (POUT+ 16, OFF 17); its pattern parameters are core parameters, with six
continuation modes and a continuation time of 1 to 8000 (seconds or minutes by
the mode). QM3 has group 1 only (P1+ 12, unpaired), no output function and four
preset speeds, so its step list ends with speed 4.
"""
import rooms.terminals as terminals
from params import P, num, sel

CONTINUATION = ["After start of operation (s)", "After start of operation (min)",
                "After reaching the frequency (s)", "After reaching the frequency (min)",
                "Until the next step signal", "Until stop"]


def _input_code(type_name, name):
    funcs = terminals.INPUT_FUNCTIONS if type_name == "QV7" else terminals.QM3_INPUT_FUNCTIONS
    step = 2 if type_name == "QV7" else 1
    return [e for e, _g in funcs].index(name) * step


def param_info(type_name):
    if type_name == "QV7":
        info = {"TB(P%d+)" % g: _input_code(type_name, "Pattern run %d" % g) for g in range(1, 5)}
        info["TB(POUT+)"] = 2 * [e for e, _g in terminals.OUTPUT_FUNCTIONS].index("Pattern run end")
        return info
    if type_name == "QM3":
        return {"TB(P1+)": _input_code(type_name, "Pattern run 1")}
    return {}


def _modes(speeds):
    out = []
    for i in range(speeds):
        out.append(sel("%04d" % (570 + i), "Continuation mode of speed %d" % (i + 1), CONTINUATION))
    for i in range(speeds):
        out.append(num("%04d" % (585 + i), "Continuation time of speed %d" % (i + 1), "", 1, 8000, 10,
                       help="Time of the continuation modes 0 to 3, in seconds or minutes by the mode."))
    return out


def params(type_name, cpu):
    if type_name == "QV7":
        return _modes(15)
    if type_name != "QM3":
        return []
    out = [sel("0520", "Pattern run", ["Off", "On"]),
           sel("0521", "Pattern run at stop", ["Reset at stop", "Continue after stop"])]
    for g in range(4):
        base = 530 + 10 * g
        out.append(num("%04d" % base, "Pattern group %d repeat count" % (g + 1), "", 1, 255, 1,
                       help="Repeat count of pattern group %d; 255 repeats endlessly." % (g + 1)))
        for s in range(8):
            out.append(num("%04d" % (base + 1 + s), "Pattern group %d step %d" % (g + 1, s + 1), "", 0, 4, 0,
                           help="Preset speed run at this step; 0 skips the step."))
    out.append(sel("0380", "Preset speed operation mode", ["Off", "On"]))
    for i in range(4):
        out.append(num("%04d" % (381 + i), "Run mode of preset speed %d" % (i + 1), "", 0, 127, 0,
                       help="Bit 0 direction, bits 1-2 acc./dec. set, bits 3-4 V/f set, bits 5-6 torque limit set."))
    return out + _modes(4)


LNG_ITEM_SECTIONS = {"Adv11(Items)", "Adv111(Items1)", "Adv111(Items2)", "Adv111(Items3)", "Adv111(Items4)",
                     "Adv111(Items5)", "Adv111(Items6)", "Adv112(Items)"}

# Entry 0 of the step list names no speed; entry k names speed k.
STEP_ITEMS = [("(none)", "0")] + [("Speed %d" % k, str(k)) for k in range(1, 16)]
SPEED_ITEMS = [("Speed %d" % k, str(k - 1)) for k in range(1, 16)]

# The main window's menu items that open this room's dialogs, with the section
# holding each dialog's title.
MENU_TITLES = {"Menu4c": "Adv11-1"}

TEXTS = [
    ("Adv11-1", [
        ("Form", "Pattern run setting"), ("Tab", "Comprehensive setup"), ("Check1", "Use pattern operation"),
        ("Radio1", "Panel operation"), ("Radio2", "Terminal operation"),
        ("Label1", "Pattern group #1 run terminal"), ("Label2", "Pattern group #2 run terminal"),
        ("Label3", "Pattern group #3 run terminal"), ("Label4", "Pattern group #4 run terminal"),
        ("Button1", "Terminal"), ("Check2", "Patterned operation canceled during stop"),
        ("Group1", "Pattern run"), ("Button11", "Pattern group #1"), ("Button12", "Pattern group #2"),
        ("Button13", "Pattern group #3"), ("Button14", "Pattern group #4"), ("Label11", "No. of repeat"),
        ("Label12", "* 255: Infinity"), ("Check3", "Output signal at end of pattern run"),
        ("Label16", "Output terminal"), ("Radio3", "Pattern run switching output ON"),
        ("Radio4", "Pattern run switching output OFF"), ("Button2", "Set"),
    ]),
    ("Adv11-2", [
        ("Tab1", "Pattern group #1"), ("Tab2", "Pattern group #2"), ("Tab3", "Pattern group #3"),
        ("Tab4", "Pattern group #4"), ("Group1", "Step setting"),
    ] + [("Label%d" % s, "Step %d" % s) for s in range(1, 9)] + [("Button1", "Frequency")]),
    ("Adv11(Items)", STEP_ITEMS),
    ("Adv111", [("Check1", "Set run mode/continuation mode"), ("Label3", "Run mode"),
                ("Label4", "Continuation mode"), ("Button1", "Mode...")]),
    ("Adv111(Items1)", [("Forward", "0"), ("Reverse", "1")]),
    ("Adv111(Items2)", [("Acc./dec. 1", "0"), ("Acc./dec. 2", "1"), ("Acc./dec. 3", "2"), ("Acc./dec. 4", "3")]),
    ("Adv111(Items3)", [("V/f 1", "0"), ("V/f 2", "1"), ("V/f 3", "2"), ("V/f 4", "3")]),
    ("Adv111(Items4)", [("Torque limit 1", "0"), ("Torque limit 2", "1"), ("Torque limit 3", "2"),
                        ("Torque limit 4", "3")]),
    # Short enough for the table's row: mode, time and unit before the row button.
    ("Adv111(Items5)", [("Start (s)", "0"), ("Start (min)", "1"), ("Reached (s)", "2"),
                        ("Reached (min)", "3"), ("Next step", "4"), ("Until stop", "5")]),
    ("Adv111(Items6)", [("s", "0"), ("min", "1"), ("sec.", "2"), ("min.", "3"), ("-", "4"), ("--", "5")]),
    ("Adv112", [
        ("Form", "Run mode/continuation mode setting"), ("Group1", "Forward/reverse selection"),
        ("Radio11", "Forward"), ("Radio12", "Reverse"), ("Group2", "Acc./dec. selection"),
        ("Group3", "V/f selection"), ("Group4", "Torque limit selection"), ("Group5", "Continuation mode"),
        ("Radio51", "After start of operation (sec.)"), ("Radio52", "After start of operation (min.)"),
        ("Radio53", "After attainment of frq. (sec.)"), ("Radio54", "After attainment of frq. (min.)"),
        ("Group6", "Operation time"),
    ]),
    ("Adv112(Items)", SPEED_ITEMS),
]

GERMAN = {
    "Adv11-1": {
        "Form": "Musterbetrieb einstellen", "Tab": "Übersicht", "Check1": "Musterbetrieb verwenden",
        "Radio1": "Bedienfeldbetrieb", "Radio2": "Klemmenbetrieb",
        "Label1": "Startklemme Mustergruppe 1", "Label2": "Startklemme Mustergruppe 2",
        "Label3": "Startklemme Mustergruppe 3", "Label4": "Startklemme Mustergruppe 4",
        "Button1": "Klemmen", "Check2": "Musterbetrieb beim Halt abbrechen",
        "Group1": "Musterbetrieb", "Button11": "Mustergruppe 1", "Button12": "Mustergruppe 2",
        "Button13": "Mustergruppe 3", "Button14": "Mustergruppe 4", "Label11": "Wiederholungen",
        "Label12": "* 255: endlos", "Check3": "Ausgangssignal am Ende des Musterbetriebs",
        "Label16": "Ausgangsklemmen", "Radio3": "Ausgang am Ende EIN",
        "Radio4": "Ausgang am Ende AUS", "Button2": "Setzen",
    },
    "Adv11-2": dict([("Tab1", "Mustergruppe 1"), ("Tab2", "Mustergruppe 2"), ("Tab3", "Mustergruppe 3"),
                     ("Tab4", "Mustergruppe 4"), ("Group1", "Schritte")]
                    + [("Label%d" % s, "Schritt %d" % s) for s in range(1, 9)] + [("Button1", "Frequenz")]),
    "Adv11(Items)": dict([("(none)", "(keine)")] + [("Speed %d" % k, "Drehzahl %d" % k) for k in range(1, 16)]),
    "Adv111": {"Check1": "Betriebs-/Fortsetzungsart setzen", "Label3": "Betriebsart",
               "Label4": "Fortsetzungsart", "Button1": "Art..."},
    "Adv111(Items1)": {"Forward": "Vorwärts", "Reverse": "Rückwärts"},
    "Adv111(Items2)": {"Acc./dec. %d" % k: "H/R %d" % k for k in range(1, 5)},
    "Adv111(Items3)": {"V/f %d" % k: "U/f %d" % k for k in range(1, 5)},
    "Adv111(Items4)": {"Torque limit %d" % k: "Momentgrenze %d" % k for k in range(1, 5)},
    "Adv111(Items5)": {"Start (s)": "Start (s)", "Start (min)": "Start (min)", "Reached (s)": "Erreicht (s)",
                       "Reached (min)": "Erreicht (min)", "Next step": "Nächster Schritt", "Until stop": "Bis Halt"},
    "Adv111(Items6)": {"s": "s", "min": "min", "sec.": "Sek.", "min.": "Min.", "-": "-", "--": "--"},
    "Adv112": {
        "Form": "Betriebs-/Fortsetzungsart einstellen", "Group1": "Drehrichtung",
        "Radio11": "Vorwärts", "Radio12": "Rückwärts", "Group2": "Hoch-/Rücklauf",
        "Group3": "U/f-Kennlinie", "Group4": "Momentgrenze", "Group5": "Fortsetzungsart",
        "Radio51": "Nach Betriebsbeginn (s)", "Radio52": "Nach Betriebsbeginn (min)",
        "Radio53": "Nach Erreichen der Frequenz (s)", "Radio54": "Nach Erreichen der Frequenz (min)",
        "Group6": "Laufzeit",
    },
    "Adv112(Items)": {"Speed %d" % k: "Drehzahl %d" % k for k in range(1, 16)},
}

GERMAN_CHOICES = {
    "After start of operation (s)": "Nach Betriebsbeginn (s)",
    "After start of operation (min)": "Nach Betriebsbeginn (min)",
    "After reaching the frequency (s)": "Nach Erreichen der Frequenz (s)",
    "After reaching the frequency (min)": "Nach Erreichen der Frequenz (min)",
    "Until the next step signal": "Bis zum nächsten Schrittsignal", "Until stop": "Bis Halt",
}

GERMAN_HELPS = {
    "Time of the continuation modes # to #, in seconds or minutes by the mode.":
        "Zeit der Fortsetzungsarten # bis #, je nach Art in Sekunden oder Minuten.",
}

APP_HELP = {
    "Eng": [("42", "Pattern run setting",
             "Sets up pattern operation: four groups of eight steps, each step running a preset speed, each "
             "group repeated a set number of times and started by an input terminal; an output signal at the "
             "end of the pattern run. The frequency table sets the preset speeds with their run and "
             "continuation modes; each group page draws the group's time chart.")],
    "Ger": [("42", "Musterbetrieb einstellen",
             "Stellt den Musterbetrieb ein: vier Gruppen zu acht Schritten, jeder Schritt mit einer "
             "Festdrehzahl, jede Gruppe mit ihrer Wiederholzahl und ihrer Startklemme; ein Ausgangssignal am "
             "Ende des Musterbetriebs. Die Frequenztabelle stellt die Festdrehzahlen mit Betriebs- und "
             "Fortsetzungsart ein; jede Gruppenseite zeigt das Zeitdiagramm der Gruppe.")],
}
