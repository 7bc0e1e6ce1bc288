"""Panel operation dialog: QV7 keeps the five prohibitions as a bit mask in
0730 (a set bit allows the operation), QM3 (Flug(Std8)) in 0730 and 0733 to
0736, one each."""
import re

from params import num

MASK_HELP = ("Bit mask of the allowed panel operations: 1 frequency setting, 2 parameter reading/writing, "
             "4 monitor display, 8 run/stop keys, 16 all allowed, 32 emergency stop.")


def params(type_name, cpu):
    if type_name != "QV7":
        return []
    return [num("0730", "Panel operation prohibition", "", 0, 63, 63, help=MASK_HELP)]


GERMAN_HELPS = {re.sub(r"\d+", "#", MASK_HELP):
                "Bitmaske der erlaubten Bedienungen am Bedienfeld: # Frequenzeinstellung, # Parameter lesen/schreiben, "
                "# Anzeige, # Start-/Stopptasten, # alles erlaubt, # Not-Aus."}

# The main window's menu items that open this room's dialogs, with the section
# holding each dialog's title.
MENU_TITLES = {"Menu39": "Std8"}

TEXTS = [
    ("Std8", [
        ("Form", "Panel operation setting"), ("Group1", "Operation prohibition"),
        ("Check11", "Panel drive operation disable"), ("Check12", "Panel frequency setting disable"),
        ("Check13", "Parameter reading/writing disable"), ("Check14", "Monitor display operation disable"),
        ("Check15", "Emergency stop operation disable"),
        ("Check11S", "Panel run/stop operation disable"), ("Check12S", "Panel frequency setting disable"),
        ("Check13S", "Parameter reading/writing disable"), ("Check14S", "Monitor display operation disable"),
        ("Check15S", "Emergency stop key disable"),
        ("Check1", "Prohibition of parameter setting"), ("Button1", "Set"),
    ]),
]

GERMAN = {
    "Std8": {
        "Form": "Bedienfeld einstellen", "Group1": "Gesperrte Bedienungen",
        "Check11": "Betrieb über Bedienfeld sperren", "Check12": "Frequenzeinstellung am Bedienfeld sperren",
        "Check13": "Parameter lesen/schreiben sperren", "Check14": "Umschalten der Anzeige sperren",
        "Check15": "Not-Aus über Bedienfeld sperren",
        "Check11S": "Start/Stopp am Bedienfeld sperren", "Check12S": "Frequenzeinstellung am Bedienfeld sperren",
        "Check13S": "Parameter lesen/schreiben sperren", "Check14S": "Umschalten der Anzeige sperren",
        "Check15S": "Not-Aus-Taste sperren",
        "Check1": "Parametereinstellung sperren", "Button1": "Setzen",
    },
}


# The box (or group) that writes each parameter, in the form a type gets: the
# prohibitions as one mask, or one parameter per box (Flug(Std8)).
MASK_CONTROLS = {"0730": ("Std8", "Group1"), "0700": ("Std8", "Check1")}
SEPARATE_CONTROLS = {"0730": ("Std8", "Check11S"), "0733": ("Std8", "Check12S"), "0734": ("Std8", "Check13S"),
                     "0735": ("Std8", "Check14S"), "0736": ("Std8", "Check15S"), "0700": ("Std8", "Check1")}


def title_controls(info):
    return SEPARATE_CONTROLS if info.get("Flug(Std8)", "0").strip() == "1" else MASK_CONTROLS


def param_info(type_name):
    return {"Flug(Std8)": 1 if type_name == "QM3" else 0} if type_name in ("QV7", "QM3") else {}

APP_HELP = {
    "Eng": [("17", "Panel operation setting",
             "Prohibits operations on the inverter's own panel and the setting of parameters.")],
    "Ger": [("17", "Bedienfeld einstellen",
             "Sperrt Bedienungen am Bedienfeld des Umrichters und das Einstellen von Parametern.")],
}
