"""German texts of the demo working folder.

The keys, their order and every number come from the English texts (texts.py,
params.py); this module only gives the German wording. Parameter names, choices
and help texts are looked up with their digit runs replaced by "#", and the
numbers are put back in the order they came, so "Preset speed 12" needs only
the entry "Preset speed #".

A text without a German entry stays English and is listed in MISSING, which
the generator prints, so that a new English text is not forgotten here.
"""
import re

from params import fmt_num
import rooms
import texts

MISSING = []

_NUM = re.compile(r"\d+")


def tr(text, table):
    """German of an English text by its digit template; English when unknown."""
    if not re.search("[A-Za-z]", text):
        return text
    nums = _NUM.findall(text)
    key = _NUM.sub("#", text)
    if key not in table:
        MISSING.append(text)
        return text
    out = table[key]
    assert out.count("#") == len(nums), (text, out)
    it = iter(nums)
    return re.sub("#", lambda _m: next(it), out)


def pick(table, key, english):
    if key not in table:
        MISSING.append(english)
        return english
    return table[key]


# Language file ------------------------------------------------------------------

MESSAGES = {
    0: "Bestätigung",
    1: "Datei:",
    2: "Keine Verbindung zum Umrichter möglich. Bitte serielle Schnittstelle, Kabel und Kommunikationseinstellungen prüfen.",
    3: "Der Drucker kann nicht geöffnet werden.",
    4: "Der Wert liegt außerhalb des zulässigen Bereichs.",
    6: "Die Typdatendatei des Umrichters kann nicht geöffnet werden. Bitte eine Typdatendatei auswählen.",
    7: "Die Leistungsdatendatei des Umrichters kann nicht geöffnet werden. Bitte eine Leistungsdatendatei auswählen.",
    8: "Fehler in den Parameterdaten.",
    9: "Die Daten sind fehlerhaft.",
    10: "Der eingegebene Wert ist keine Zahl.",
    11: "Bitte einen Wert eingeben.",
    12: "Diese Parameterdatei gehört zu einem anderen Umrichtertyp.",
    13: "Diese Parameterdatei gehört zu einer anderen Umrichterleistung.",
    14: "Die Daten haben noch keinen Dateinamen. Bitte „Speichern unter“ verwenden.",
    15: "Das Papierformat ist nicht in der Liste.",
    16: "Die Schriftart ist nicht in der Liste.",
    17: "Parametertabelle",
    18: "Titel",
    19: "Nr.",
    20: "Funktion",
    21: "Werkswert",
    22: "Wert",
    23: "Min.",
    24: "Max.",
    25: "Einheit",
    26: "Bemerkungen",
    27: "Geändert",
    28: "Die serielle Schnittstelle kann nicht geöffnet werden.",
    35: "Mit Start die Parameter aus dem Umrichter lesen.",
    36: "Mit Start die Parameter in den Umrichter schreiben.",
    38: "Parameter werden gelesen...",
    39: "Parameter werden geschrieben...",
    40: "Übertragung fehlgeschlagen:",
    41: "Abbrechen: die Übertragung beenden.",
    42: "Wiederholen: diesen Parameter erneut übertragen.",
    43: "Ignorieren: diesen Parameter überspringen und fortfahren.",
    44: "Kein Parameter weicht von seinem Werkswert ab.",
    45: "Es ist kein Parameter ausgewählt.",
    46: "Der Text wurde nicht gefunden.",
    47: "Dieser Parameter kann nicht in den Umrichter geschrieben werden.",
    48: "Der Wartungsmodus ist aktiv: alle Parameter werden angezeigt und übertragen.",
    49: "In diesem Modus wird kein Parameter in den Umrichter geschrieben.",
    50: "Das Passwort ist nicht korrekt.",
    51: "Alle Parameter sind ausgewählt; Ausblenden würde sie alle verbergen.",
    52: "Die beiden Eingangspunkte dürfen nicht gleich sein.",
    53: "Die automatische Einmessung wird gestartet.",
    54: "OK startet die Einmessung, Abbrechen beendet sie.",
    55: "(keine)",
    57: "hat bereits die Funktion",
    58: "zugeordnet.",
    59: "Die Funktion",
    60: "stattdessen dieser Klemme zuordnen?",
    61: "Der Umrichter-Nennstrom ist unbekannt, daher kann die Motor-Überlastschwelle nicht berechnet werden.",
    62: "Die Überlastschwelle als 100 % schreiben? (Ja: 100 % schreiben, Nein: unverändert lassen, Abbrechen: zurück zum Dialog)",
    63: "Der Istwertpunkt liegt außerhalb des Bereichs des gewählten Eingangs.",
    64: "Der obere Wert darf nicht unter dem unteren Wert liegen.",
    65: "Sicherstellen, dass der Motor steht, angeschlossen ist und keine Last hat.",
    66: "Der Istwertbereich lässt am oberen Prozesswert keinen Spielraum. Den oberen Wert senken oder den Sensorbereich erweitern.",
    67: "Einen Wert von -1000 bis 1000 eingeben.",
    68: "Die Regelungsart wird geändert. Vor dem Betrieb Motor, Geber und Last prüfen.",
    69: "Die Fahrbefehlsquelle ist nicht der Klemmenbetrieb.",
    70: "Die Fahrbefehlsquelle auf Klemmenbetrieb umstellen?",
    72: "Ja: alle Parameter laden, auch die leistungsabhängigen.",
    73: "Nein: alle Parameter außer den leistungsabhängigen laden.",
    74: "Abbrechen: die Datei nicht laden.",
    75: "Diese Parameterdatei gehört zu einer anderen CPU-Version.",
    77: "Der Wert liegt außerhalb der Grenzen des Parameters. Es wurde nichts gesendet.",
    78: "Mit Start die Parameter mit dem Umrichter vergleichen.",
    79: "Parameter werden verglichen...",
    80: "Ein Parameter weicht vom Wert im Umrichter ab.",
    81: "Parameter:",
    82: "Der Typ des angeschlossenen Umrichters weicht vom gewählten Typ ab.",
    83: "Die Leistung des angeschlossenen Umrichters weicht von der gewählten Leistung ab.",
    84: "Der Typ des angeschlossenen Umrichters ist unbekannt.",
    85: "Die Leistung des angeschlossenen Umrichters ist unbekannt.",
    86: "Angeschlossener Umrichter:",
    87: "Bitte nur eine Datei ablegen.",
    88: "Der Umrichtertyp hat keinen Parameter mit der Nummer",
    89: "OK: diese Zeile überspringen und fortfahren.",
    90: "Abbrechen: das Lesen der Datei beenden.",
    91: "Nur die geänderten Parameter werden exportiert.",
    93: "Es wurde keine verwendbare Datendatei gewählt. Das Programm kann nicht fortfahren.",
    94: "Die Betriebsart der anderen Analogklemme ändert sich ebenfalls:",
    95: "Die zweiten Ausgangsfunktionen werden wie folgt eingestellt:",
    96: "Klemme FM (Messgeräteausgang)",
    97: "Klemmen-Ausgangsfunktion",
    98: "Die Funktion '",
    99: "' ist bereits einer anderen Klemme zugeordnet.",
    100: "Die Klemme '",
    101: "' ist für mehr als eine Funktion gewählt.",
    102: "kann nicht in den aktuellen Umrichtertyp geladen werden.",
    103: "ist der Umrichter der Datei.",
    104: "Der Wert passt nicht in die Bits, die die Leitung für diesen Parameter überträgt (16 Bit bei "
         "MODBUS-RTU, auch bei einem 4-Byte-Parameter). Es wurde nichts gesendet.",
    105: "Der Umrichter hat nicht rechtzeitig geantwortet.",
}
UNUSED = "(unbenutzt %d)"

GROUPS = {0: "Meldungsüberschrift, Dateiüberschrift, Verbindung, Bereiche", 6: "Datendateien und Eingaben",
          17: "Tabellenüberschrift, Spaltenköpfe von Bericht und CSV", 28: "serielle Schnittstelle",
          35: "Übertragungsfenster", 44: "Tabellenansichten", 48: "Wartung", 52: "Einstelldialoge",
          72: "Fragen zur Parameterdatei", 77: "ausgewählter Export, Vergleich, Typprüfung",
          87: "abgelegte Datei, Lesen von Dateien", 93: "Start", 94: "Klemmen",
          104: "Verbindung"}

# Filter texts: description|pattern pairs; the patterns stay as they are.
MAIN = {
    "IniWriteError": "Die Einstellungen konnten nicht gespeichert werden in",
    "OpenFile1": "Parameterdaten(*.hqdt)|*.hqdt|Alle Dateien(*.*)|*.*",
    "OpenFile2": "Umrichter-Typdaten(*.inv)|*.inv|Umrichter-Leistungsdaten(*.cap)|*.cap|Alle Dateien(*.*)|*.*",
    "SaveFile1": "Parameterdaten(*.hqdt)|*.hqdt|Parametertabelle(*.csv)|*.csv",
    "Menu1": "Datei", "Menu11": "Neu", "Menu12": "Öffnen", "Menu13": "Speichern", "Menu14": "Speichern unter",
    "Menu16": "Seite einrichten", "Menu17": "Drucken", "Menu18": "RS-232C-Einstellungen", "Menu19": "Beenden",
    "Menu2": "Parameter", "Menu21": "Parametertabelle", "Menu22": "Rückgängig", "Menu23": "Wiederholen",
    "Menu24": "Kopieren", "Menu25": "Parameter importieren", "Menu26": "Parameter exportieren",
    "Menu27": "Ausgewählte Parameter importieren", "Menu28": "Ausgewählte Parameter exportieren",
    "Menu2j": "Parameter vergleichen", "Menu29": "Nur 'Geänderte'", "Menu2a": "Auswählen",
    "Menu2b": "Auswahl aufheben", "Menu2c": "Ausblenden", "Menu2d": "Alle Parameter", "Menu2e": "Hex.",
    "Menu2f": "Dez.", "Menu2g": "Werkswerte", "Menu2h": "Parameterhilfe anzeigen", "Menu2i": "Suchen",
    "Menu3": "Standardeinstellungen", "Menu31": "Schnelleinstellung", "Menu32": "Einzeleinstellung",
    "Menu33": "Motordaten einstellen", "Menu34": "Fahrbefehl und Sollwertquelle",
    "Menu35": "Hoch-/Rücklaufzeit und Betriebsfrequenz einstellen", "Menu36": "Festdrehzahlen einstellen",
    "Menu37": "Statusanzeige einstellen", "Menu38": "Messgerät einstellen", "Menu39": "Bedienfeld einstellen",
    "Menu3a": "Gleichstrombremsung einstellen", "Menu3b": "Widerstandsbremsung einstellen",
    "Menu3c": "Abschaltvermeidung einstellen", "Menu4": "Erweiterte Einstellungen",
    "Menu41": "Momentanhebung einstellen", "Menu42": "Automatische Einmessung",
    "Menu43": "Regelkennlinie einstellen", "Menu44": "Tippbetrieb einstellen",
    "Menu45": "Auswahl Hoch-/Rücklauf #1,2,3,4 einstellen", "Menu46": "Netz-/Umrichterumschaltung einstellen",
    "Menu47": "PID-Regelung einstellen", "Menu48": "Drehzahlrückführung einstellen",
    "Menu49": "Drehmomentregelung einstellen", "Menu4a": "Statikregelung einstellen",
    "Menu4b": "Override-Regelung einstellen", "Menu4c": "Musterbetrieb einstellen",
    "Menu4d": "KRM2-Ersatz einstellen", "Menu5": "Klemmen einstellen", "Menu6": "Extras",
    "Menu61": "Umgebungsoptionen", "Menu62": "Wartungsmodus", "Menu7": "Hilfe",
    "Menu71": "Inhalt", "Menu72": "Info",
    "ToolB1": "Kommunikationsprüfung", "ToolB2": "Neu", "ToolB3": "Öffnen", "ToolB4": "Speichern",
    "ToolB5": "Speichern unter", "ToolB6": "Seite einrichten", "ToolB7": "Vorschau und Druck",
    "ToolB8": "RS-232C-Einstellungen", "ToolB9": "Parametertabelle", "ToolB10": "Rückgängig",
    "ToolB11": "Wiederholen", "ToolB12": "Parameter importieren", "ToolB13": "Parameter exportieren",
    "ToolB14": "Ausgewählte Parameter importieren", "ToolB15": "Ausgewählte Parameter exportieren",
    "ToolB21": "Parametervergleich", "ToolB16": "Suchen", "ToolB19": "Umgebungsoptionen", "ToolB20": "Hilfe",
}

RS232C = {
    "Form": "Verbindung einrichten", "Label5": "Protokoll", "ProtocolItems1": "VELMORA-Umrichter",
    "ProtocolItems2": "MODBUS-RTU", "Label1": "Umrichternummer", "Check11": "Nummer senden",
    "Check12": "Rundruf", "Label2": "Schnittstelle", "Label3": "Zeitlimit",
    "Label4": "Übertragungsparameter", "Label41": "Baudrate", "Label42": "Parität",
    "ParityItems1": "Keine", "ParityItems2": "Gerade", "ParityItems3": "Ungerade",
    "Button1": "OK", "Button2": "Abbrechen",
}

PARAMETER = {"PopMenu1": "Schließen", "FindTitle": "Suchen", "FindWhat": "Suchen nach:",
             "FindWholeWord": "Nur ganzes Wort", "FindMatchCase": "Groß-/Kleinschreibung beachten",
             "FindNext": "Weitersuchen", "FindCancel": "Abbrechen"}
OPTIONS = {
    "Form": "Umgebungsoptionen", "Tab1": "Start/Kommunikation", "Label1": "Startoptionen",
    "Check11": "Zuletzt gewählte Sprache anzeigen", "Check12": "Zuletzt gewählten Umrichter anzeigen",
    "Check13": "Druckerverbindung prüfen", "Check14": "Umrichtertyp prüfen",
    "Label2": "Kommunikationsoptionen", "Check21": "Export ins EEPROM",
    "Check22": "Nur geänderte Parameter exportieren", "Check23": "Kommunikationsfehler anzeigen",
    "Check24": "Kommunikationsergebnis anzeigen", "Check25": "Vergleichsmeldung anzeigen",
    "Check26": "Vergleichsergebnis anzeigen", "Check27": "Wartungsmodus verwenden",
    "Label21": "* Der Wartungsmodus greift in die Umrichtersteuerung ein.",
    "Label22": "  Bitte nur ankreuzen, wenn es verlangt wird.",
    "Tab2": "Datei/Parameter", "Label3": "Dateioptionen", "Check31": "Nur geänderte Parameter speichern",
    "Check32": "Komm.-/Vergleichsergebnis speichern", "Check33": "Parameterdateityp registrieren",
    "Label4": "Optionen der Parametertabelle", "Check41": "Eingabetaste geht zur nächsten Zelle",
    "Label41": "Max. Anzahl Rückgängig",
    "WriteError": "Die Optionen konnten nicht in der Einstellungsdatei gespeichert werden:",
}

MAINTENANCE = {
    "Form": "Wartungsmodus", "Label": "Passwort eingeben.", "Button1": "OK", "Button2": "Abbrechen",
}

WORKING = {
    "FormIm": "Parameter importieren", "FormEx": "Parameter exportieren", "FormComp": "Parametervergleich",
    "Button1": "Start", "Button2": "Abbrechen",
}

WORKING_REP = {
    "FormIm": "Importergebnis", "FormEx": "Exportergebnis", "FormComp": "Vergleichsergebnis",
    "Button1": "Drucken", "Button2": "Speichern", "SaveFile1": "Übertragungsergebnis (*.txt)|*.txt",
    "Title": "HQDT284 Übertragungsergebnis",
    "Info1": "* Parameter mit Übertragungsfehler", "Info2": "* Parameter mit abweichendem Wert",
    "Info3": "Keine Einträge.", "Buff": "Wartungsparameter",
    "Result1": "Umrichter", "Result2": "HQDT284", "Result3": "Titel",
    "Info4": "* Nicht übertragene Parameter (abgebrochen)",
    "Info5": "* Nicht übertragen (Verbindung getrennt)",
}

ABOUT = {"Form": "Version", "Label1": "Für", "Label2": "Speicherlast", "Label3": "Speicher belegt"}


def language_ini():
    """lng/German.ini: the sections and keys of English.ini in the same order."""
    out = ["; Deutsche Texte von HQDT284 (Demo-Arbeitsordner)", "", "[General]"]
    english_messages = texts.all_messages()
    german_messages = dict(MESSAGES)
    german_messages.update(rooms.messages(german_texts=True))
    for n in range(texts.last_message() + 1):
        if n in texts.GROUPS:
            out.append("; Meldungen ab %d: %s" % (n, pick(GROUPS, n, texts.GROUPS[n])))
        english = english_messages.get(n)
        text = pick(german_messages, n, english) if english is not None else UNUSED % n
        out.append("Message%d=%s" % (n + 1, text))
    out += ["", "[Main]"]
    for key, english in texts.MAIN_FILTERS + texts.MAIN_MENUS + texts.MAIN_TOOLS + texts.MAIN_CLOSE:
        out.append("%s=%s" % (key, pick(MAIN, key, english)))
    out += ["", "[RS232C]"]
    out += ["%s=%s" % (key, pick(RS232C, key, english)) for key, english in texts.RS232C]
    out += ["", "[Parameter]"]
    out += ["%s=%s" % (key, pick(PARAMETER, key, english)) for key, english in texts.PARAMETER]
    out += ["", "[Options]"]
    out += ["%s=%s" % (key, pick(OPTIONS, key, english)) for key, english in texts.OPTIONS]
    out += ["", "[Maintenance]"]
    out += ["%s=%s" % (key, pick(MAINTENANCE, key, english)) for key, english in texts.MAINTENANCE]
    out += ["", "[Working]"]
    out += ["%s=%s" % (key, pick(WORKING, key, english)) for key, english in texts.WORKING]
    out += ["", "[WorkingRep]"]
    out += ["%s=%s" % (key, pick(WORKING_REP, key, english)) for key, english in texts.WORKING_REP]
    out += ["", "[About]"]
    out += ["%s=%s" % (key, pick(ABOUT, key, english)) for key, english in texts.ABOUT]
    LNG_ITEMS = rooms.item_sections("LNG")
    for section, pairs in rooms.texts():
        out += ["", "[%s]" % section]
        for key, english in pairs:
            items = section in rooms.item_sections("LNG")
            text = rooms.german(section, key)
            if text is None:
                MISSING.append(key if items else english)
                text = key if items else english
            # An item section shows its key names: those are translated, the values kept.
            out.append("%s=%s" % ((text, english) if items else (key, text)))
    return out


# Motor catalogue: the shown motor type names (keys of [Type(Ger)]) -------------------

MOTOR_TYPES = {
    "Standard motor": "Normmotor",
    "High-efficiency motor": "Hocheffizienzmotor",
    "Constant-torque motor": "Konstantmomentmotor",
    "Older model motor": "Motor Vorgängermodell",
    "Vector motor": "Vektormotor",
}


def motor_type_name(english):
    return pick(MOTOR_TYPES, english, english)


# Program help -------------------------------------------------------------------

def app_help_html():
    return [
        "<!DOCTYPE html>",
        "<html lang=\"de\"><head><meta charset=\"utf-8\"><title>Hilfe zu HQDT284</title></head><body>",
        '<a name="1"></a><h1>HQDT284</h1>',
        "<p>HQDT284 richtet einen Umrichter ein: Es hält den Parametersatz eines Umrichtertyps mit Leistung und",
        "CPU-Version, zeigt ihn in der Parametertabelle, speichert ihn in Parameterdateien (*.hqdt) und überträgt",
        "ihn über die serielle Leitung zum Umrichter und zurück.</p>",
        "<p>Beginnen Sie mit „Parameter importieren“, um den Umrichter auszulesen, ändern Sie die Werte in der",
        "Parametertabelle oder in den Einstelldialogen und schreiben Sie sie mit „Parameter exportieren“ zurück.</p>",
        *rooms.app_help("Ger"),
        "</body></html>",
    ]


APP_HLP = "Programmhilfe: siehe HQDT284(Ger).html in diesem Ordner."


# Type files ---------------------------------------------------------------------

HELP_PAGE = {
    "html": "<html lang=\"de\">",
    "title": "Parameterhilfe %s",
    "heading": "Parameter von %s (CPU %s)",
    "range": "Einstellbereich: %s",
    "default": "Werkseinstellung: %s",
    "hlp": "Parameterhilfe von %s: siehe %s(Ger).html in diesem Ordner.",
}

UNITS = {"ohm": "Ohm", "pulse": "Imp.", "ppr": "Imp./U", "us": "µs"}

NAMES = {
    "AM terminal meter adjustment": "Abgleich Messgerät Klemme AM",
    "AM terminal meter bias": "Offset Messgerät Klemme AM",
    "AM terminal meter selection": "Auswahl Messgerät Klemme AM",
    "Abnormal speed detection time": "Erkennungszeit Drehzahlfehler",
    "Acc./dec. #-# switching frequency": "Umschaltfrequenz Hoch-/Rücklauf #-#",
    "Acc./dec. pattern #": "Hoch-/Rücklaufkurve #",
    "Acc./dec. set selection": "Auswahl Hoch-/Rücklaufsatz",
    "Acc./dec. time display decimals": "Nachkommastellen Hoch-/Rücklaufzeit",
    "Acceleration time #": "Hochlaufzeit #",
    "Always-active function #": "Dauernd aktive Funktion #",
    "Analog input VI/II selection": "Auswahl Analogeingang VI/II",
    "Analog input filter": "Analogeingangsfilter",
    "Analog/contact input selection": "Auswahl Analog-/Kontakteingang",
    "Auto restart": "Automatischer Wiederanlauf",
    "Auto tuning": "Automatische Einmessung",
    "Automatic acceleration/deceleration": "Automatischer Hoch-/Rücklauf",
    "Automatic function setting": "Automatische Funktionseinstellung",
    "Automatic torque boost": "Automatische Drehmomentanhebung",
    "Base frequency": "Eckfrequenz",
    "Base frequency #": "Eckfrequenz #",
    "Base frequency voltage #": "Spannung bei Eckfrequenz #",
    "Block write data #": "Blockschreibdaten #",
    "Brake answer time": "Bremsrückmeldezeit",
    "Brake release time": "Bremslüftzeit",
    "Brake sequence": "Bremsensteuerung",
    "Braking resistance": "Bremswiderstandswert",
    "Braking resistor capacity": "Bremswiderstandsleistung",
    "Braking resistor load factor": "Auslastung Bremswiderstand",
    "CPU version code": "CPU-Versionscode",
    "Capacity code": "Leistungscode",
    "Carrier control": "Taktfrequenzsteuerung",
    "Commercial switching frequency": "Netzumschaltfrequenz",
    "Commercial-side switching wait": "Wartezeit Umschaltung netzseitig",
    "Commercial/inverter switching": "Netz-/Umrichterumschaltung",
    "Communication loss action": "Reaktion bei Kommunikationsausfall",
    "Communication loss time": "Zeit bis Kommunikationsausfall",
    "Continuation mode of speed #": "Fortsetzungsart Drehzahl #",
    "Continuation time of speed #": "Laufzeit Drehzahl #",
    "Control mode": "Regelungsart",
    "Cooling fan control": "Lüftersteuerung",
    "Creep frequency": "Schleichfrequenz",
    "Creep time": "Schleichzeit",
    "Cumulative run time": "Gesamtbetriebszeit",
    "Cumulative run time alarm": "Alarm Gesamtbetriebszeit",
    "Current detection offset U": "Offset Stromerfassung U",
    "Current detection offset W": "Offset Stromerfassung W",
    "Current/voltage display unit": "Anzeigeeinheit Strom/Spannung",
    "DC braking current": "Gleichstrombremsstrom",
    "DC braking start frequency": "Startfrequenz Gleichstrombremsung",
    "DC braking time": "Gleichstrombremszeit",
    "DC bus voltage monitor": "Anzeige Zwischenkreisspannung",
    "Dead time compensation": "Totzeitkompensation",
    "Deceleration time #": "Rücklaufzeit #",
    "Default setting": "Grundeinstellung",
    "Drooping adjustment frequency #": "Statik-Anpassungsfrequenz #",
    "Drooping gain": "Statikverstärkung",
    "Drooping insensitive band": "Statik-Totband",
    "Dynamic braking": "Widerstandsbremsung",
    "Electronic gear": "Elektronisches Getriebe",
    "Emergency DC braking time": "Gleichstrombremszeit bei Not-Halt",
    "Emergency stop key prohibition": "Sperre Not-Halt-Taste",
    "Emergency stop mode": "Not-Halt-Art",
    "Exciting inductance": "Hauptinduktivität",
    "FM terminal meter adjustment": "Abgleich Messgerät Klemme FM",
    "FM terminal meter selection": "Auswahl Messgerät Klemme FM",
    "Factory adjustment #": "Werksabgleich #",
    "Feedback frequency monitor": "Anzeige Rückführfrequenz",
    "Forward speed limit": "Drehzahlgrenze vorwärts",
    "Forward speed limit source": "Quelle Drehzahlgrenze vorwärts",
    "Free notes": "Freie Notiz",
    "Frequency agreement detection band": "Erkennungsband Frequenzübereinstimmung",
    "Frequency command monitor": "Anzeige Frequenzsollwert",
    "Frequency display decimals": "Nachkommastellen Frequenzanzeige",
    "Frequency display multiplier": "Multiplikator Frequenzanzeige",
    "Frequency limit in position control": "Frequenzgrenze bei Lageregelung",
    "Frequency priority selection": "Auswahl Frequenzvorrang",
    "Frequency setting mode": "Frequenzsollwertquelle",
    "Frequency setting mode #": "Frequenzsollwertquelle #",
    "Hidden parameter access": "Zugang verborgene Parameter",
    "Hoisting torque bias": "Drehmomentvorgabe Heben",
    "Input phase failure detection": "Erkennung Eingangsphasenausfall",
    "Input power monitor": "Anzeige Eingangsleistung",
    "Input terminal # function": "Funktion Eingangsklemme #",
    "Input terminal # response time": "Ansprechzeit Eingangsklemme #",
    "Input terminal monitor": "Anzeige Eingangsklemmen",
    "Inverter load factor": "Auslastung Umrichter",
    "Inverter number": "Umrichternummer",
    "Inverter rated current": "Umrichter-Nennstrom",
    "Inverter-side switching wait": "Wartezeit Umschaltung umrichterseitig",
    "Inverter-to-inverter link": "Umrichter-Umrichter-Verbindung",
    "Jog run frequency": "Tippfrequenz",
    "Jog stop pattern": "Stoppart Tippbetrieb",
    "Jump band #": "Ausblendband #",
    "Jump frequency #": "Ausblendfrequenz #",
    "Leak inductance": "Streuinduktivität",
    "Leak inductance table value": "Tabellenwert Streuinduktivität",
    "Light-load high-speed operation": "Schnelllauf bei Schwachlast",
    "Light-load switching current": "Umschaltstrom Schwachlast",
    "Link baud rate": "Baudrate Schnittstelle",
    "Link error trip time": "Abschaltzeit bei Schnittstellenfehler",
    "Link frequency command": "Frequenzsollwert über Schnittstelle",
    "Link parity": "Parität Schnittstelle",
    "Link protocol": "Protokoll Schnittstelle",
    "Link run command": "Fahrbefehl über Schnittstelle",
    "Link send waiting time": "Sendewartezeit Schnittstelle",
    "Load inertia ratio": "Trägheitsverhältnis Last",
    "Load sharing gain source": "Quelle Lastaufteilungsverstärkung",
    "Local/remote key": "Taste Lokal/Fern",
    "Low current detection hysteresis": "Hysterese Unterstromerkennung",
    "Low current detection level": "Schwelle Unterstromerkennung",
    "Low current detection time": "Zeit Unterstromerkennung",
    "Low current trip": "Abschaltung bei Unterstrom",
    "Low-speed signal frequency": "Frequenz Signal niedrige Drehzahl",
    "Lower limit frequency": "Untere Grenzfrequenz",
    "Lowering torque bias": "Drehmomentvorgabe Senken",
    "Manual torque boost": "Manuelle Drehmomentanhebung",
    "Manual torque boost #": "Manuelle Drehmomentanhebung #",
    "Maximum frequency": "Maximalfrequenz",
    "Mode #/# switching frequency": "Umschaltfrequenz Sollwertquelle #/#",
    "Monitor display mode": "Anzeigeart",
    "Monitor display prohibition": "Sperre Betriebsanzeige",
    "Motor # % overload time": "Überlastzeit Motor # %",
    "Motor load factor": "Motorauslastung",
    "Motor no-load current": "Motor-Leerlaufstrom",
    "Motor overload characteristic": "Motor-Überlastkennlinie",
    "Motor overload level": "Motor-Überlastschwelle",
    "Motor overload level #": "Motor-Überlastschwelle #",
    "Motor rated capacity": "Motor-Nennleistung",
    "Motor rated current": "Motor-Nennstrom",
    "Motor rated speed": "Motor-Nenndrehzahl",
    "Motor shaft fixing": "Motorwellenfixierung",
    "Motor type": "Motortyp",
    "Number of motor poles": "Motorpolzahl",
    "Older-model capacity code": "Leistungscode Vorgängermodell",
    "Output current monitor": "Anzeige Ausgangsstrom",
    "Output frequency monitor": "Anzeige Ausgangsfrequenz",
    "Output phase failure detection": "Erkennung Ausgangsphasenausfall",
    "Output power monitor": "Anzeige Ausgangsleistung",
    "Output short-circuit check at start": "Kurzschlussprüfung Ausgang beim Start",
    "Output terminal # delay time": "Verzögerungszeit Ausgangsklemme #",
    "Output terminal # function": "Funktion Ausgangsklemme #",
    "Output terminal # holding time": "Haltezeit Ausgangsklemme #",
    "Output terminal # second function": "Zweitfunktion Ausgangsklemme #",
    "Output terminal logic combination": "Logische Verknüpfung Ausgangsklemmen",
    "Output terminal monitor": "Anzeige Ausgangsklemmen",
    "Output voltage monitor": "Anzeige Ausgangsspannung",
    "Over-speed detection band": "Erkennungsband Überdrehzahl",
    "Over-torque detection level": "Schwelle Überdrehmomenterkennung",
    "Over-torque detection time": "Zeit Überdrehmomenterkennung",
    "Over-torque trip": "Abschaltung bei Überdrehmoment",
    "Over-voltage stall": "Überspannungs-Kippschutz",
    "Over-voltage stall level": "Schwelle Überspannungs-Kippschutz",
    "Overload reduction start frequency": "Startfrequenz Überlastreduzierung",
    "Override addition input": "Eingang Override-Addition",
    "Override multiplication input": "Eingang Override-Multiplikation",
    "Override multiplication value": "Wert Override-Multiplikation",
    "PG disconnection detection": "PG-Drahtbrucherkennung",
    "PG option monitor": "Anzeige PG-Option",
    "PG phases": "PG-Phasen",
    "PG pulse counter": "PG-Impulszähler",
    "PG pulses per revolution": "PG-Impulse pro Umdrehung",
    "PID control": "PID-Regelung",
    "PID differential gain": "PID-Differentialverstärkung",
    "PID feedback filter": "PID-Istwertfilter",
    "PID integral gain": "PID-Integralverstärkung",
    "PID lower deviation limit": "PID-Regelabweichung untere Grenze",
    "PID proportional gain": "PID-Proportionalverstärkung",
    "PID upper deviation limit": "PID-Regelabweichung obere Grenze",
    "PTC detection resistance": "PTC-Ansprechwiderstand",
    "PTC thermal protection": "PTC-Thermoschutz",
    "PWM carrier frequency": "PWM-Taktfrequenz",
    "Panel frequency setting prohibition": "Sperre Frequenzeinstellung am Bedienfeld",
    "Panel jog mode": "Tippbetrieb am Bedienfeld",
    "Panel key hold time": "Tastenhaltezeit Bedienfeld",
    "Panel load sharing gain": "Lastaufteilungsverstärkung Bedienfeld",
    "Panel operation prohibition": "Bedienfeldsperre",
    "Panel run direction": "Drehrichtung Bedienfeld",
    "Panel run/stop operation prohibition": "Sperre Start/Stopp am Bedienfeld",
    "Panel synchronized torque bias": "Synchron-Drehmomentvorgabe Bedienfeld",
    "Panel tension torque bias": "Zug-Drehmomentvorgabe Bedienfeld",
    "Panel torque command": "Drehmomentsollwert Bedienfeld",
    "Parameter reading/writing prohibition": "Sperre Parameter lesen/schreiben",
    "Parameter setting prohibition": "Sperre Parametereinstellung",
    "Past trip #": "Frühere Störung #",
    "Pattern group # repeat count": "Wiederholungen Mustergruppe #",
    "Pattern group # step #": "Mustergruppe # Schritt #",
    "Pattern run": "Musterbetrieb",
    "Pattern run at stop": "Musterbetrieb bei Halt",
    "Position loop gain": "Verstärkung Lageregelkreis",
    "Positioning completion range": "Positionierfenster",
    "Power failure ride-through": "Netzausfallüberbrückung",
    "Power running torque limit": "Drehmomentgrenze motorisch",
    "Preset speed #": "Festdrehzahl #",
    "Preset speed operation mode": "Betriebsart Festdrehzahlen",
    "Primary resistance": "Ständerwiderstand",
    "Priority with forward and reverse both on": "Vorrang bei gleichzeitig vorwärts und rückwärts",
    "RR input bias": "Offset Eingang RR",
    "RR input gain": "Verstärkung Eingang RR",
    "RR input monitor": "Anzeige Eingang RR",
    "RR point # frequency": "RR Punkt # Frequenz",
    "RR point # input": "RR Punkt # Eingang",
    "RR point # torque": "RR Punkt # Drehmoment",
    "RX input bias": "Offset Eingang RX",
    "RX input gain": "Verstärkung Eingang RX",
    "RX input monitor": "Anzeige Eingang RX",
    "RX point # frequency": "RX Punkt # Frequenz",
    "RX point # input": "RX Punkt # Eingang",
    "RX point # torque": "RX Punkt # Drehmoment",
    "Random mode": "Zufallsmodus",
    "Regenerative torque limit": "Drehmomentgrenze generatorisch",
    "Retry count": "Anzahl Wiederholversuche",
    "Reverse speed limit": "Drehzahlgrenze rückwärts",
    "Reverse speed limit source": "Quelle Drehzahlgrenze rückwärts",
    "Ride-through time": "Überbrückungszeit",
    "Run command during DC braking": "Fahrbefehl während Gleichstrombremsung",
    "Run command mode": "Fahrbefehlsquelle",
    "Run direction prohibition": "Drehrichtungssperre",
    "Run frequency": "Betriebsfrequenz",
    "Run frequency hysteresis": "Hysterese Betriebsfrequenz",
    "Run mode of preset speed #": "Betriebsart Festdrehzahl #",
    "S-pattern lower adjustment": "S-Kurve unterer Abgleich",
    "S-pattern upper adjustment": "S-Kurve oberer Abgleich",
    "ST signal selection": "Auswahl Signal ST",
    "Secondary resistance": "Läuferwiderstand",
    "Shipment acc./dec. time": "Werkswert Hoch-/Rücklaufzeit",
    "Shipment base voltage": "Werkswert Eckspannung",
    "Shipment leak inductance": "Werkswert Streuinduktivität",
    "Shipment motor current": "Werkswert Motorstrom",
    "Shipment motor speed": "Werkswert Motordrehzahl",
    "Shipment no-load current": "Werkswert Leerlaufstrom",
    "Shipment over-voltage stall level": "Werkswert Überspannungs-Kippschutz",
    "Shipment torque boost": "Werkswert Drehmomentanhebung",
    "Slip frequency gain": "Verstärkung Schlupffrequenz",
    "Speed control response": "Ansprechverhalten Drehzahlregelung",
    "Speed control stability": "Stabilität Drehzahlregelung",
    "Speed drop detection band": "Erkennungsband Drehzahleinbruch",
    "Speed limit band": "Drehzahlgrenzband",
    "Speed limit centre": "Drehzahlgrenze Mitte",
    "Speed limit centre source": "Quelle Drehzahlgrenze Mitte",
    "Speed limit recovery time": "Erholzeit Drehzahlgrenze",
    "Speed loop integral time": "Nachstellzeit Drehzahlregler",
    "Speed loop proportional gain": "Proportionalverstärkung Drehzahlregler",
    "Speed reach detection band": "Erkennungsband Drehzahl erreicht",
    "Speed reach frequency": "Frequenz Drehzahl erreicht",
    "Stall prevention level #": "Kippschutzschwelle #",
    "Starting frequency": "Startfrequenz",
    "Status monitor": "Statusanzeige",
    "Status monitor # item": "Statusanzeige # Größe",
    "Stop frequency": "Stoppfrequenz",
    "Supply voltage compensation": "Netzspannungskompensation",
    "Synchronized torque bias source": "Quelle Synchron-Drehmomentvorgabe",
    "Tension torque bias source": "Quelle Zug-Drehmomentvorgabe",
    "Thermal time constant": "Thermische Zeitkonstante",
    "Torque current monitor": "Anzeige Drehmomentstrom",
    "Torque limit # (power running)": "Drehmomentgrenze # (motorisch)",
    "Torque limit # (regenerative)": "Drehmomentgrenze # (generatorisch)",
    "Torque monitor": "Anzeige Drehmoment",
    "Torque reference source": "Quelle Drehmomentsollwert",
    "Trace cycle": "Aufzeichnungszyklus",
    "Trace data #": "Aufzeichnungsdaten #",
    "Trace selection": "Auswahl Aufzeichnung",
    "Trip history block": "Störungsspeicherblock",
    "Trip retention": "Störungsspeicherung",
    "Type code": "Typcode",
    "Type marker": "Typkennung",
    "Under-voltage trip": "Abschaltung bei Unterspannung",
    "Up/down frequency step": "Frequenzschritt Auf/Ab",
    "Up/down response time": "Ansprechzeit Auf/Ab",
    "Upper limit frequency": "Obere Grenzfrequenz",
    "VI input bias": "Offset Eingang VI",
    "VI input gain": "Verstärkung Eingang VI",
    "VI input monitor": "Anzeige Eingang VI",
    "VI point # frequency": "VI Punkt # Frequenz",
    "VI point # input": "VI Punkt # Eingang",
    "VI/II point # frequency": "VI/II Punkt # Frequenz",
    "VI/II point # input": "VI/II Punkt # Eingang",
    "VI/II point # torque": "VI/II Punkt # Drehmoment",
    "Voltage detection gain": "Verstärkung Spannungserfassung",
}

CHOICES = {
    "(none)": "(keine)",
    "#.# Hz": "#,# Hz",
    "#.# s": "#,# s",
    "# Hz": "# Hz",
    "# s": "# s",
    "#-# mA input": "#-#-mA-Eingang",
    "# Hz defaults": "Werte für # Hz",
    "A/V": "A/V",
    "Acc./dec. #": "Hoch-/Rücklauf #",
    "After momentary stop": "Nach kurzem Netzausfall",
    "Alarm": "Alarm",
    "Alarm only": "Nur Alarm",
    "Allowed": "Erlaubt",
    "Always": "Immer",
    "Always active": "Immer aktiv",
    "Always on": "Immer ein",
    "And": "Und",
    "At frequency": "Bei Frequenz",
    "At run command": "Bei Fahrbefehl",
    "At start": "Beim Start",
    "At start and always": "Beim Start und immer",
    "At trigger": "Bei Auslöser",
    "At trip": "Bei Störung",
    "Automatic": "Automatisch",
    "Automatic (# V)": "Automatisch (# V)",
    "Automatic (acceleration only)": "Automatisch (nur Hochlauf)",
    "Automatic (load)": "Automatisch (lastabhängig)",
    "Automatic boost": "Automatische Anhebung",
    "Automatic reduction": "Automatische Absenkung",
    "Both": "Beide",
    "Braking has priority": "Bremsung hat Vorrang",
    "Cleared at power off": "Beim Ausschalten gelöscht",
    "Coast stop": "Freier Auslauf",
    "Commercial switch": "Netzumschaltung",
    "Constant torque": "Konstantes Drehmoment",
    "Constant torque V/f": "V/f konstantes Drehmoment",
    "Continue": "Weiterlaufen",
    "Continue after stop": "Nach Halt fortsetzen",
    "Cumulative time clear": "Betriebszeit löschen",
    "Current #-# mA": "Strom #-# mA",
    "Cut-off at start": "Unterbrechung beim Start",
    "Cut-off detection": "Unterbrechungserkennung",
    "DC braking": "Gleichstrombremsung",
    "DC braking stop": "Halt mit Gleichstrombremsung",
    "Decelerate and stop": "Abbremsen bis Halt",
    "Deceleration stop": "Rampenhalt",
    "Disabled": "Gesperrt",
    "Down": "Ab",
    "Drooping control": "Statikregelung",
    "Dynamic energy saving": "Dynamische Energieeinsparung",
    "Each start": "Bei jedem Start",
    "Each start (short)": "Bei jedem Start (kurz)",
    "Emergency stop": "Not-Halt",
    "Enabled": "Freigegeben",
    "Endless": "Endlos",
    "Energy saving": "Energieeinsparung",
    "Even": "Gerade",
    "External trip": "Externe Störung",
    "External up/down": "Extern Auf/Ab",
    "Feedback II": "Istwert II",
    "Feedback RR": "Istwert RR",
    "Feedback RX": "Istwert RX",
    "Feedback VI": "Istwert VI",
    "Feedback serial": "Istwert seriell",
    "First start only": "Nur beim ersten Start",
    "Fixed": "Fest",
    "Fixed (# V)": "Fest (# V)",
    "Fixed value #": "Festwert #",
    "Forward": "Vorwärts",
    "Forward (switchable)": "Vorwärts (umschaltbar)",
    "Forward prohibited": "Vorwärts gesperrt",
    "Forward run": "Vorwärtslauf",
    "Forward winding": "Vorwärts wickeln",
    "Free run": "Freier Auslauf",
    "Frequency mode switch": "Umschaltung Frequenzquelle",
    "High efficiency": "Hocheffizienz",
    "Hold": "Halten",
    "Horizontal": "Horizontal",
    "Inverter lock": "Umrichtersperre",
    "Inverter protocol": "Umrichterprotokoll",
    "Jog run": "Tippbetrieb",
    "Large": "Groß",
    "Linear": "Linear",
    "MODBUS-RTU": "MODBUS-RTU",
    "Master (frequency)": "Master (Frequenz)",
    "Master (output frequency)": "Master (Ausgangsfrequenz)",
    "Master (output torque)": "Master (Ausgangsdrehmoment)",
    "Master (torque)": "Master (Drehmoment)",
    "Medium": "Mittel",
    "Mode # only": "Nur Quelle #",
    "Next step on terminal": "Nächster Schritt über Klemme",
    "None": "Keine",
    "Not used": "Nicht belegt",
    "Odd": "Ungerade",
    "Off": "Aus",
    "On": "Ein",
    "On (dynamic)": "Ein (dynamisch)",
    "On (quick)": "Ein (schnell)",
    "On trip": "Bei Störung",
    "Operation panel": "Bedienfeld",
    "Or": "Oder",
    "Other": "Sonstiger",
    "Output only": "Nur Ausgang",
    "PG feedback (position)": "PG-Rückführung (Lage)",
    "PG feedback (speed)": "PG-Rückführung (Drehzahl)",
    "PG vector (speed/position)": "PG-Vektor (Drehzahl/Lage)",
    "PG vector (speed/torque)": "PG-Vektor (Drehzahl/Drehmoment)",
    "PID off": "PID aus",
    "PM motor": "PM-Motor",
    "Panel": "Bedienfeld",
    "Pattern continue": "Muster fortsetzen",
    "Pattern run #": "Musterbetrieb #",
    "Preset speed #": "Festdrehzahl #",
    "Prohibited": "Gesperrt",
    "Reset": "Rücksetzen",
    "Reset at stop": "Bei Halt zurücksetzen",
    "Reset motor constants": "Motorkonstanten zurücksetzen",
    "Retained": "Gespeichert",
    "Reverse": "Rückwärts",
    "Reverse (switchable)": "Rückwärts (umschaltbar)",
    "Reverse prohibited": "Rückwärts gesperrt",
    "Reverse run": "Rückwärtslauf",
    "Reverse winding": "Rückwärts wickeln",
    "Ride-through": "Überbrückung",
    "S-pattern #": "S-Kurve #",
    "Second motor": "Zweiter Motor",
    "Sensorless vector": "Geberlose Vektorregelung",
    "Sensorless vector (torque)": "Geberlose Vektorregelung (Drehmoment)",
    "Serial link": "Serielle Schnittstelle",
    "Shipment setting": "Werkseinstellung",
    "Single": "Einzeln",
    "Single phase": "Einphasig",
    "Slave": "Slave",
    "Small": "Klein",
    "Speed/position switch": "Umschaltung Drehzahl/Lage",
    "Standard": "Standard",
    "Stop braking and restart": "Bremsung beenden und neu starten",
    "Supply only": "Nur Netz",
    "Switch at frequency #": "Umschalten bei Frequenz #",
    "Switch by terminal": "Umschalten über Klemme",
    "Terminal": "Klemme",
    "Terminal II": "Klemme II",
    "Terminal RR": "Klemme RR",
    "Terminal RX": "Klemme RX",
    "Terminal VI": "Klemme VI",
    "Terminal block": "Klemmenleiste",
    "Three-wire": "Dreidraht",
    "Time": "Zeit",
    "Torque control switch": "Umschaltung Drehmomentregelung",
    "Trace trigger": "Aufzeichnungsauslöser",
    "Trip": "Abschaltung",
    "Trip clear": "Störung löschen",
    "Tune": "Einmessen",
    "Two phases": "Zweiphasig",
    "Type information reset": "Typinformation zurücksetzen",
    "Until stop": "Bis Halt",
    "Until terminal": "Bis Klemmensignal",
    "Up": "Auf",
    "VIA analog, VIB analog": "VIA analog, VIB analog",
    "VIB contact (sink)": "VIB Kontakt (Senke)",
    "VIB contact (source)": "VIB Kontakt (Quelle)",
    "VIA and VIB contact (sink)": "VIA und VIB Kontakt (Senke)",
    "VIA and VIB contact (source)": "VIA und VIB Kontakt (Quelle)",
    "Variable torque V/f": "V/f quadratisches Drehmoment",
    "Vector control with tuning": "Vektorregelung mit Einmessung",
    "Vector motor": "Vektormotor",
    "Voltage #-# V": "Spannung #-# V",
    "Volume": "Potentiometer",
    "Writing allowed": "Schreiben erlaubt",
    "Writing prohibited": "Schreiben gesperrt",
}

HELPS = {
    "Bit # direction, bits #-# acc./dec. set, bits #-# V/f set, bits #-# torque limit set.":
        "Bit # Drehrichtung, Bits #-# Hoch-/Rücklaufsatz, Bits #-# V/f-Satz, Bits #-# Drehmomentgrenzensatz.",
    "Bit #: overload stall, bit #: no overload trip, bit #: special motor.":
        "Bit #: Überlast-Kippschutz, Bit #: keine Überlastabschaltung, Bit #: Sondermotor.",
    "Bit mask: # frequency setting, # parameter reading/writing, # monitor display, # run/stop keys, "
    "# reserved, # emergency stop.":
        "Bitmaske: # Frequenzeinstellung, # Parameter lesen/schreiben, # Betriebsanzeige, # Start-/Stopptasten, "
        "# reserviert, # Not-Halt.",
    "Free number for the user's notes; shown in hexadecimal on request.":
        "Freie Zahl für eigene Notizen; auf Wunsch hexadezimal angezeigt.",
    "Function code of input terminal #; an odd code is the inverted function of the even code below it.":
        "Funktionscode der Eingangsklemme #; ein ungerader Code ist die invertierte Funktion "
        "des geraden Codes darunter.",
    "Function code of input terminal #, # to #.": "Funktionscode der Eingangsklemme #, # bis #.",
    "Function code of output terminal #, # to #.": "Funktionscode der Ausgangsklemme #, # bis #.",
    "Function code of output terminal #; # means no function.":
        "Funktionscode der Ausgangsklemme #; # bedeutet keine Funktion.",
    "Item shown on the FM meter output (# output frequency, # output current, ... # terminal output).":
        "Am Messgeräteausgang FM ausgegebene Größe (# Ausgangsfrequenz, # Ausgangsstrom, ... # Klemmenausgänge).",
    "Preset speed run at this step; # skips the step.":
        "In diesem Schritt gefahrene Festdrehzahl; # überspringt den Schritt.",
    "Repeat count of pattern group #; # repeats endlessly.":
        "Anzahl der Wiederholungen der Mustergruppe #; # wiederholt endlos.",
    "Run command word written over the link (bit # link command, bit # run, bit # reverse).":
        "Über die Schnittstelle geschriebenes Steuerwort (Bit # Schnittstellenbefehl, Bit # Lauf, Bit # rückwärts).",
    "Writing the access code opens the hidden parameters; writing # closes them.":
        "Das Schreiben des Zugangscodes öffnet die verborgenen Parameter, das Schreiben von # schließt sie wieder.",
}


def number(v, mul):
    return fmt_num(v, mul).replace(".", ",")


# The rooms' parameters.
NAMES.update(rooms.german_table("NAMES"))
CHOICES.update(rooms.german_table("CHOICES"))
HELPS.update(rooms.german_table("HELPS"))


def param_texts(p):
    """German function name, unit, help, setting range and shipment value of a parameter."""
    name = tr(p.fname, NAMES)
    unit = UNITS.get(p.unit, p.unit)
    if p.choices:
        help_text = "%s. %s" % (name, "; ".join("%d: %s" % (i, tr(c, CHOICES)) for i, c in enumerate(p.choices)))
    elif p.custom_help:
        help_text = tr(p.custom_help, HELPS)
    else:
        help_text = "Stellt den Parameter „%s“ ein." % name
    u = (" " + unit) if unit else ""
    if p.lindex == "0":
        lo = number(p.low, p.mul_n)
    else:
        lo = ("minus Wert von %s" if p.lindex == "-1" else "Wert von %s") % p.low
    hi = ("Wert von %s" % p.high) if p.hindex != "0" else number(p.high, p.mul_n)
    rng = "%s bis %s%s" % (lo, hi, u)
    if p.dindex == "1":
        default = "abhängig vom Umrichter (siehe %s)" % p.default
    else:
        default = number(p.default, p.mul_n) + u
    return name, unit, help_text, rng, default
