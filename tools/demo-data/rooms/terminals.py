"""Terminal functions: the terminal vocabulary of each type.

QV7 has paired function codes, ten input and three output terminals, two analog
terminals (VIA, VIB) that can work as contact inputs through one analog-mode
parameter 0109, and relation rules between their modes. QM3 is the reduced type:
four input and two output terminals, unpaired codes, no analog terminals; its
functions end with acc./dec. 2. QL2, the older type, has four inputs and one
output with short unpaired lists (its terminal parameters' limits are those
lists) and the VI signal only.
"""
from params import QL2_INPUT_CODES, QL2_OUTPUT_CODES
# Input functions by list position; the code is the position (QM3) or twice it (QV7).
INPUT_FUNCTIONS = [
    ("Not used", "Nicht belegt"), ("Always active", "Immer aktiv"), ("Forward run", "Vorwärtslauf"),
    ("Reverse run", "Rückwärtslauf"), ("Jog run", "Tippbetrieb"), ("Reset", "Rücksetzen"),
    ("Preset speed 1", "Festdrehzahl 1"), ("Preset speed 2", "Festdrehzahl 2"),
    ("Preset speed 3", "Festdrehzahl 3"), ("Preset speed 4", "Festdrehzahl 4"),
    ("Acc./dec. 2", "Hoch-/Rücklauf 2"), ("Acc./dec. 3", "Hoch-/Rücklauf 3"),
    ("Free run", "Freilauf"), ("Emergency stop", "Not-Halt"), ("DC braking", "Gleichstrombremsung"),
    ("PID off", "PID aus"), ("Frequency mode switch", "Umschaltung Frequenzvorgabe"),
    ("Commercial switch", "Netzumschaltung"), ("Pattern run 1", "Musterlauf 1"),
    ("Pattern run 2", "Musterlauf 2"), ("External trip", "Externe Störung"),
    # Run combined with jog or with acc./dec. set 2, and the forced jogs.
    ("Forward run + jog", "Vorwärtslauf + Tippen"), ("Reverse run + jog", "Rückwärtslauf + Tippen"),
    ("Forced forward jog", "Zwangstippen vorwärts"), ("Forced reverse jog", "Zwangstippen rückwärts"),
    ("Forward run + acc./dec. 2", "Vorwärtslauf + Hochlauf/Tieflauf 2"),
    ("Reverse run + acc./dec. 2", "Rückwärtslauf + Hochlauf/Tieflauf 2"),
    ("Speed/torque switch", "Drehzahl-/Drehmomentumschaltung"),
    # Pattern groups 3 and 4.
    ("Pattern run 3", "Musterlauf 3"), ("Pattern run 4", "Musterlauf 4"),
]
# The reduced type has the first eleven functions, the commercial switch and
# pattern run 1.
QM3_INPUT_FUNCTIONS = INPUT_FUNCTIONS[:11] + [INPUT_FUNCTIONS[17], INPUT_FUNCTIONS[18]]
# The older type: run, reset, two preset speeds (three speeds from S1 and S2),
# free run and DC braking.
QL2_INPUT_FUNCTIONS = INPUT_FUNCTIONS[:4] + INPUT_FUNCTIONS[5:8] + [INPUT_FUNCTIONS[12], INPUT_FUNCTIONS[14]]
OUTPUT_FUNCTIONS = [
    ("Low speed", "Niedrige Drehzahl"), ("Speed reach", "Drehzahl erreicht"), ("Run", "Betrieb"),
    ("Fault", "Störung"), ("Alarm", "Warnung"), ("Overload pre-alarm", "Überlast-Vorwarnung"),
    ("Ready", "Bereit"), ("Commercial/inverter", "Netz/Umrichter"), ("Pattern run end", "Musterlauf Ende"),
    # The two contactors of commercial/inverter switching.
    ("Inverter-side contactor", "Schütz Umrichterseite"), ("Commercial-side contactor", "Schütz Netzseite"),
]

QV7_INPUTS = [("F110", "F"), ("F111", "R"), ("F112", "RES"), ("F113", "S1"), ("F114", "S2"),
              ("F115", "S3"), ("F116", "S4"), ("F117", "S5"), ("F118", "VIA"), ("F108", "VIB")]
QV7_OUTPUTS = [("F130", "OUT1"), ("F131", "OUT2"), ("F132", "FL")]
QM3_INPUTS = [("F110", "F"), ("F111", "R"), ("F112", "S1"), ("F113", "S2")]
QM3_OUTPUTS = [("F130", "OUT"), ("F131", "FL")]
QL2_INPUTS = [("F110", "F"), ("F111", "R"), ("F112", "S1"), ("F113", "S2")]
QL2_OUTPUTS = [("F130", "OUT")]
QL2_OUTPUT_FUNCTIONS = OUTPUT_FUNCTIONS[:7]
assert len(QL2_INPUT_FUNCTIONS) == QL2_INPUT_CODES and len(QL2_OUTPUT_FUNCTIONS) == QL2_OUTPUT_CODES

# Frequency signals in the order VI, II, RR, RX; their texts name the terminal.
QV7_SIGNALS = [("VIA (0-10 V)", "VIA (0-10 V)", "F109"), ("VIA (4-20 mA)", "VIA (4-20 mA)", "F109"),
               ("VIB (0-10 V)", "VIB (0-10 V)", "F109"), ("RX (-10..+10 V)", "RX (-10..+10 V)", "999")]
QM3_SIGNALS = [("VI (0-10 V)", "VI (0-10 V)", "999")]

# Function keys of the setting dialogs: position of the function in the list.
# The combined key names forward run together with jog, a function of its own.
FUNCTION_KEYS = [("TB(F+)", 2), ("TB(R+)", 3), ("TB(JOG)", 4), ("TB(F+JOG)", 21), ("TB(SS1)", 6),
                 ("TB(SS2)", 7), ("TB(SS3)", 8), ("TB(SS4)", 9), ("TB(AD2)", 10), ("TB(FCHG)", 16),
                 ("TB(CSW)", 17), ("TB(PTN1)", 18), ("TB(PTN2)", 19)]

# Values 0..4 of 0109: VIA analog with VIB analog / sink / source; both contact
# sink; both contact source. Relation cells: column by column, rows 1 to 3.
QV7_F109 = {"f109(ITB)": "VIA", "f109(IIn)": "00011", "f109(Iss)": "---01",
            "f109(VTB)": "VIB", "f109(VIn)": "01111", "f109(Vss)": "-0101", "f109(Rel)": 1}
QV7_RELATIONS = [("VIA", "-4-3--34-"), ("VIB", "-403-0---")]


def _paired(type_name):
    return type_name == "QV7"


def param_info(type_name):
    if type_name not in ("QV7", "QM3", "QL2"):
        return {}
    # Code 0 ("Not used") is every demo type's terminal without a function.
    none = {"TBFuncNone": 0}
    # QM3 and QL2 have the VI signal only; their frequency mode takes it at 0.
    vi_only = {"fmod(TBVI)": 0}
    if type_name == "QL2":
        return {**none, **vi_only}
    step = 2 if _paired(type_name) else 1
    # The reduced type offers no forward/reverse run keys to the setting dialogs.
    keys = {k: pos * step for k, pos in FUNCTION_KEYS
            if type_name == "QV7" or (pos < 10 and k not in ("TB(F+)", "TB(R+)"))}
    if type_name == "QM3":
        return {**keys, **none, **vi_only}
    info = dict(none)
    info.update(QV7_F109)
    info.update({"TBFuncSet": 1, "fmsl(OutTB)": "OUT2", "fmsl(Out)": 31, "fmod(TBVI)": 1, "fmod(TBII)": 2,
                 "fmod(TBRR)": 3, "fmod(TBRX)": 4, "f130(2nd)": "0137", "f131(2nd)": "0138"})
    info.update(keys)
    return info


def type_sections(type_name, prefix):
    if type_name not in ("QV7", "QM3", "QL2"):
        return []
    de = prefix == "Ger"
    step = 2 if _paired(type_name) else 1
    qv7 = type_name == "QV7"
    inputs, outputs, in_funcs, out_funcs = {
        "QV7": (QV7_INPUTS, QV7_OUTPUTS, INPUT_FUNCTIONS, OUTPUT_FUNCTIONS),
        "QM3": (QM3_INPUTS, QM3_OUTPUTS, QM3_INPUT_FUNCTIONS, OUTPUT_FUNCTIONS),
        "QL2": (QL2_INPUTS, QL2_OUTPUTS, QL2_INPUT_FUNCTIONS, QL2_OUTPUT_FUNCTIONS),
    }[type_name]
    out = [
        ("Input Terminal", inputs),
        ("Input Terminal Function", [((g if de else e), str(i * step)) for i, (e, g) in enumerate(in_funcs)]),
        ("Output Terminal", outputs),
        ("Output Terminal Function", [((g if de else e), str(i * step)) for i, (e, g) in enumerate(out_funcs)]),
    ]
    signals = QV7_SIGNALS if qv7 else QM3_SIGNALS
    if qv7:
        out.append(("Input Terminal Plus", [("VIA", "F109"), ("VIB", "F109")]))
        out.append(("Input Terminal Plus Rel", QV7_RELATIONS))
    out.append(("Freq Signal", [((g if de else e), v) for e, g, v in signals]))
    return out


TYPE_ITEM_SECTIONS = {"Input Terminal Function", "Output Terminal Function", "Freq Signal"}

