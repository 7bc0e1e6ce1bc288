"""The questions before the program ends, or before New, Open or a dropped file
replaces the table's values, with edits in the table that no Save, Save As or
Export has taken."""

TEXTS = [
    ("ExitQuestion", [
        ("Unsaved", "The parameter table holds changes that were neither saved nor exported to the inverter since "
                    "they were made. Save them before the program ends? (No ends it without them; Cancel keeps "
                    "it open.)"),
    ]),
    ("ReplaceQuestion", [
        ("Unsaved", "The parameter table holds changes that were neither saved nor exported to the inverter since "
                    "they were made. Save them before other values replace them? (No lets them go; Cancel keeps "
                    "them.)"),
    ]),
]

GERMAN = {
    "ExitQuestion": {
        "Unsaved": "Die Parametertabelle enthält Änderungen, die seitdem weder gespeichert noch zum Umrichter "
                   "exportiert wurden. Vor dem Beenden speichern? (Nein beendet das Programm ohne sie; "
                   "Abbrechen lässt es geöffnet.)",
    },
    "ReplaceQuestion": {
        "Unsaved": "Die Parametertabelle enthält Änderungen, die seitdem weder gespeichert noch zum Umrichter "
                   "exportiert wurden. Vor dem Ersetzen durch andere Werte speichern? (Nein verwirft sie; "
                   "Abbrechen behält sie.)",
    },
}
