"""PID control dialog: PID on/off or the feedback input (0360), the process
source (0004) and its range, the operating frequencies (0011 to 0013), the
response parameters (0009, 0010, the gains 0362, 0363, 0366) and the sensor
span written into the characteristic points 0201 to 0219. The parameters are
in the core tables.

QV7 keeps the feedback input's frequency-mode code in 0360 (Flug(f360) = 0)
and its 0109 is the analog/contact selection, which the dialog leaves alone
(Flug(f109) = 0). QM3 has 0360 as a plain on/off switch (Flug(f360) = 1).
"""


def param_info(type_name):
    if type_name == "QV7":
        return {"Flug(f360)": 0, "Flug(f109)": 0, "Flug(FBTB)": 999, "Flug(PID)": 1}
    if type_name == "QM3":
        return {"Flug(f360)": 1, "Flug(f109)": 0, "Flug(FBTB)": 999, "Flug(PID)": 1}
    return {}


# The main window's menu items that open this room's dialogs, with the section
# holding each dialog's title.
MENU_TITLES = {"Menu47": "Adv6-1"}

TEXTS = [
    ("Adv6-1", [
        ("Form", "PID control setting"), ("Tab", "System setting"),
        ("Label1", "Inverter"), ("Label2", "Motor"), ("Label3", "Load"), ("Label4", "Sensor"),
        ("Label5", "Process"), ("Label6", "Feedback"),
        ("Check1", "Use PID control"), ("Label7", "Operation freq. (Hz)"), ("Label8", "Process amount"),
        ("Label9", "Input terminal"), ("Label10", "Unit"), ("Label11", "Feedback signal input terminal"),
        ("Label12", "Sensor specifications"), ("Check2", "Motor speed is raised when feedback increases"),
        ("Button1", "Set"),
    ]),
    ("Adv6-2", [
        ("Tab", "Inverter setting"), ("Check1", "Set frequency setting"), ("Group1", "Frequency setting"),
        ("Label11", "Maximum frequency (Hz)"), ("Label12", "* Maximum frequency = Upper limit + 10%"),
        ("Label13", "Upper limit frequency (Hz)"), ("Label14", "Lower limit frequency (Hz)"),
        ("Check2", "Set response adjustment parameters"), ("Group2", "Response adjustment parameters"),
        ("Label21", "Acceleration time (s)"), ("Label22", "Deceleration time (s)"),
        ("Label23", "Proportional (P) gain"), ("Label24", "Integral (I) gain"),
        ("Label25", "Differential (D) gain"),
    ]),
    ("Adv6-3", [
        ("Tab", "Avoiding trouble"), ("Check1", "Change following parameters"),
        ("Group1", "Process and feedback do not agree"), ("Group2", "The output hunts"),
        ("Group3", "Output frequency is unsteady"), ("Label11", "Adjust integral (I) gain"),
        ("Label21", "Adjust proportional (P) gain"), ("Label31", "Adjust differential (D) gain"),
    ]),
    ("Adv6(Items1)", [("Operation panel", "0"), ("Potentiometer", "1"), ("Analog input terminal", "2")]),
    ("Adv6(Items2)", [("(0Hz)", "0"), ("(Min)", "1"), ("(Low)", "2")]),
    ("Adv6(Items3)", [("(FH)", "0"), ("(Max)", "1"), ("(High)", "2")]),
    ("Adv6(Items4)", [("Pa", "0"), ("kPa", "1"), ("m3/h", "2"), ("min-1", "3"), ("m", "4"), ("%", "5"),
                      ("deg", "6")]),
]

# Set with PID on and no feedback input chosen says what is missing.
MESSAGES = {106: "Choose the feedback signal input terminal."}
GERMAN_MESSAGES = {106: "Die Eingangsklemme des Rückführsignals wählen."}

LNG_ITEM_SECTIONS = {"Adv6(Items1)", "Adv6(Items2)", "Adv6(Items3)", "Adv6(Items4)"}

GERMAN = {
    "Adv6-1": {
        "Form": "PID-Regelung einstellen", "Tab": "Systemeinstellung",
        "Label1": "Umrichter", "Label2": "Motor", "Label3": "Last", "Label4": "Sensor",
        "Label5": "Prozess", "Label6": "Rückführung",
        "Check1": "PID-Regelung verwenden", "Label7": "Betriebsfrequenz (Hz)", "Label8": "Prozessgröße",
        "Label9": "Eingangsklemme", "Label10": "Einheit", "Label11": "Eingangsklemme des Rückführsignals",
        "Label12": "Sensordaten", "Check2": "Drehzahl steigt mit steigender Rückführung",
        "Button1": "Setzen",
    },
    "Adv6-2": {
        "Tab": "Umrichtereinstellung", "Check1": "Frequenzen einstellen", "Group1": "Frequenzeinstellung",
        "Label11": "Maximalfrequenz (Hz)", "Label12": "* Maximalfrequenz = obere Grenze + 10 %",
        "Label13": "Obere Grenzfrequenz (Hz)", "Label14": "Untere Grenzfrequenz (Hz)",
        "Check2": "Parameter des Regelverhaltens einstellen", "Group2": "Parameter des Regelverhaltens",
        "Label21": "Hochlaufzeit (s)", "Label22": "Rücklaufzeit (s)",
        "Label23": "Proportionalverstärkung (P)", "Label24": "Integralverstärkung (I)",
        "Label25": "Differentialverstärkung (D)",
    },
    "Adv6-3": {
        "Tab": "Störungen beheben", "Check1": "Folgende Parameter ändern",
        "Group1": "Prozess und Rückführung weichen ab", "Group2": "Der Ausgang schwingt",
        "Group3": "Ausgangsfrequenz ist unruhig", "Label11": "Integralverstärkung (I) anpassen",
        "Label21": "Proportionalverstärkung (P) anpassen", "Label31": "Differentialverstärkung (D) anpassen",
    },
    "Adv6(Items1)": {"Operation panel": "Bedienfeld", "Potentiometer": "Potentiometer",
                     "Analog input terminal": "Analoge Eingangsklemme"},
    "Adv6(Items2)": {"(0Hz)": "(0Hz)", "(Min)": "(Min)", "(Low)": "(Unten)"},
    "Adv6(Items3)": {"(FH)": "(FH)", "(Max)": "(Max)", "(High)": "(Oben)"},
    "Adv6(Items4)": {"Pa": "Pa", "kPa": "kPa", "m3/h": "m3/h", "min-1": "min-1", "m": "m", "%": "%",
                     "deg": "Grad"},
}

APP_HELP = {
    "Eng": [("37", "PID control setting",
             "Sets up PID control: whether it is used and which analog input carries the feedback, where the "
             "process value comes from and its range, the operating frequency range, the response parameters "
             "and the feedback sensor's span, which Set writes into the characteristic points of the inputs."),
            ("advanced71", "PID control: the block diagram",
             "The process value enters the inverter from the left, the sensor's feedback from the right. The "
             "path of the group being edited is drawn red.")],
    "Ger": [("37", "PID-Regelung einstellen",
             "Richtet die PID-Regelung ein: ob sie verwendet wird und welcher Analogeingang die Rückführung "
             "führt, woher der Prozesswert kommt und sein Bereich, den Betriebsfrequenzbereich, die Parameter "
             "des Regelverhaltens und den Messbereich des Sensors, den Setzen in die Kennlinienpunkte der "
             "Eingänge schreibt."),
            ("advanced71", "PID-Regelung: das Blockschaltbild",
             "Der Prozesswert tritt links in den Umrichter ein, die Rückführung des Sensors rechts. Der Pfad "
             "der gerade bearbeiteten Gruppe wird rot gezeichnet.")],
}
