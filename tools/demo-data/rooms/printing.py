"""Page setup and the preview and print window."""

TEXTS = [
    ("PrintSet", [
        ("Form", "Page Setup"), ("Label1", "Paper"), ("Label11", "Size"), ("Label12", "Orientation"),
        ("Radio11", "Portrait"), ("Radio12", "Landscape"), ("Label2", "Items"), ("Check21", "Date"),
        ("Check22", "Time"), ("Check23", "Selected Inverter's Type-Form"), ("Check24", "Page No."),
        ("Check25", "Comments"), ("Label21", "90 characters max."), ("Check26", "Shipment Value"),
        ("Button2", "'Value' Color"), ("Panel2", "Value"), ("Label3", "Detail"), ("Label31", "Top margin"),
        ("Label32", "Bottom margin"), ("Label33", "Left margin"), ("Label34", "Right margin"),
        ("Label35", "Cell height"), ("Label36", "Font"), ("Label37", "Font size"), ("Label38", "(point)"),
    ]),
    ("Print", [
        ("Form", "Preview and Print"), ("Title", "Parameter list"), ("Label1", "Scale"),
        ("Label2", "Printing..."), ("Label3", "/      page"), ("Button1", "Print"), ("Button2", "Cancel"),
        ("SavePdf", "No printer: save the report as PDF"), ("PdfFilter", "PDF document|*.pdf"),
        ("PdfFailed", "The PDF file cannot be written:"),
    ]),
]

GERMAN = {
    "PrintSet": {
        "Form": "Seite einrichten", "Label1": "Papier", "Label11": "Format", "Label12": "Ausrichtung",
        "Radio11": "Hochformat", "Radio12": "Querformat", "Label2": "Angaben", "Check21": "Datum",
        "Check22": "Uhrzeit", "Check23": "Typ und Leistung des Umrichters", "Check24": "Seitenzahl",
        "Check25": "Kommentar", "Label21": "höchstens 90 Zeichen", "Check26": "Werkswert",
        "Button2": "Farbe 'Wert'", "Panel2": "Wert", "Label3": "Tabelle", "Label31": "Rand oben",
        "Label32": "Rand unten", "Label33": "Rand links", "Label34": "Rand rechts",
        "Label35": "Zeilenhöhe", "Label36": "Schrift", "Label37": "Schriftgröße", "Label38": "(Punkt)",
    },
    "Print": {
        "Form": "Vorschau und Druck", "Title": "Parameterliste", "Label1": "Zoom",
        "Label2": "Druckt...", "Label3": "/      Seite", "Button1": "Drucken", "Button2": "Abbrechen",
        "SavePdf": "Kein Drucker: Bericht als PDF speichern", "PdfFilter": "PDF-Dokument|*.pdf",
        "PdfFailed": "Die PDF-Datei kann nicht geschrieben werden:",
    },
}

APP_HELP = {
    "Eng": [("6", "Page setup",
             "Chooses the paper, its orientation and margins, the height of the table's rows, the font and its "
             "size, the items printed in the page header and footer, the shipment-value column, the colour of "
             "the set values and a comment of up to 90 characters. The settings hold until the program ends."),
            ("7", "Preview and print",
             "Shows the parameter table as it will be printed, page by page, with the rows the table shows in its "
             "'Changed' Only and Blind views. Scale zooms the page, &lt; and &gt; turn it, Print prints all pages on "
             "the current printer; without a printer it saves them as a PDF file.")],
    "Ger": [("6", "Seite einrichten",
             "Wählt Papier, Ausrichtung und Ränder, die Zeilenhöhe der Tabelle, Schrift und Schriftgröße, die "
             "Angaben in Kopf- und Fußzeile, die Spalte der Werkswerte, die Farbe der eingestellten Werte und "
             "einen Kommentar von bis zu 90 Zeichen. Die Einstellungen gelten bis zum Programmende."),
            ("7", "Vorschau und Druck",
             "Zeigt die Parametertabelle Seite für Seite so, wie sie gedruckt wird, mit den Zeilen, die die "
             "Tabelle in ihren Ansichten „Nur Geänderte“ und „Ausblenden“ zeigt. Zoom vergrößert die Seite, "
             "&lt; und &gt; blättern, Drucken druckt alle Seiten auf dem aktuellen Drucker; ohne Drucker speichert es sie "
             "als PDF-Datei.")],
}
