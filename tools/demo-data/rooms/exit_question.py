"""The question before the program ends with edits in the table that no Save,
Save As or Export has taken."""

TEXTS = [
    ("ExitQuestion", [
        ("Unsaved", "The parameter table holds changes that were neither saved nor exported to the inverter since "
                    "they were made. Save them before the program ends? (No ends it without them; Cancel keeps "
                    "it open.)"),
    ]),
]

GERMAN = {
    "ExitQuestion": {
        "Unsaved": "Die Parametertabelle enthält Änderungen, die seitdem weder gespeichert noch zum Umrichter "
                   "exportiert wurden. Vor dem Beenden speichern? (Nein beendet das Programm ohne sie; "
                   "Abbrechen lässt es geöffnet.)",
    },
}
