"""Texts of the demo working folder: language file, settings file, motor catalogue.

English is the reference: the keys and their order are taken from here for every
language; texts_de.py gives the German wording.
"""

# Languages of the settings file's [Language]: name (its first three letters name
# the type files and the program help) and decimal-comma flag.
import rooms

LANGUAGES = [("English", 0), ("German", 1)]

# Message n is key Message<n+1> of [General]; the order of the keys is the list order.
MESSAGES = {
    0: "Confirmation",
    1: "File:",
    2: "Communication with the inverter is not possible. Check the serial port, the cable and the communication settings.",
    3: "The printer cannot be opened.",
    4: "The value is out of range.",
    6: "The inverter type data file cannot be opened. Please select a type data file.",
    7: "The inverter capacity data file cannot be opened. Please select a capacity data file.",
    8: "Parameter data error.",
    9: "The data is incorrect.",
    10: "The entered value is not a number.",
    11: "Please enter a value.",
    12: "This parameter data file belongs to another inverter type.",
    13: "This parameter data file belongs to another inverter capacity.",
    14: "The data has no file name yet. Please use Save As.",
    15: "The paper size is not in the list.",
    16: "The font is not in the list.",
    17: "Parameter Table",
    18: "Title",
    19: "No.",
    20: "Function",
    21: "Default",
    22: "Set Val.",
    23: "Low",
    24: "High",
    25: "Unit",
    26: "Notes",
    27: "Changed",
    28: "The serial port cannot be opened.",
    35: "Press Start to import the parameters from the inverter.",
    36: "Press Start to export the parameters to the inverter.",
    38: "Importing parameters...",
    39: "Exporting parameters...",
    40: "Transfer failed:",
    41: "Abort: stop the transfer.",
    42: "Retry: transfer this parameter again.",
    43: "Ignore: skip this parameter and go on.",
    44: "No parameter differs from its shipment value.",
    45: "No parameter is selected.",
    46: "The text was not found.",
    47: "This parameter cannot be written to the inverter.",
    48: "Maintenance mode is on: all parameters are shown and transferred.",
    49: "In this mode no parameter is written to the inverter.",
    50: "The password is not correct.",
    51: "Every parameter is selected; Blind would hide them all.",
    52: "The two input points must not be equal.",
    53: "Auto tuning will be started.",
    54: "Press OK to start tuning or Cancel to quit.",
    55: "(none)",
    57: "already has the function",
    58: "assigned.",
    59: "Assign the function",
    60: "to it instead?",
    61: "The inverter rated current is unknown, so the motor overload level cannot be calculated.",
    62: "Write the overload level as 100 %? (Yes: write 100 %, No: leave it, Cancel: return to the dialog)",
    63: "The feedback point is outside the range of the selected input.",
    64: "The upper value must not be below the lower value.",
    65: "Make sure that the motor is stopped, connected and free of load.",
    66: "The feedback range leaves no margin at the upper process value. Lower the upper value or widen the sensor range.",
    67: "Enter a value from -1000 to 1000.",
    68: "The control mode will be changed. Check the motor, the encoder and the load before running.",
    69: "The run command mode is not terminal operation.",
    70: "Change the run command mode to terminal operation?",
    72: "Yes: load every parameter, the capacity-dependent ones included.",
    73: "No: load every parameter except the capacity-dependent ones.",
    74: "Cancel: do not load the file.",
    75: "This parameter data file belongs to another CPU version.",
    77: "The value is outside the parameter's limits. Nothing was sent.",
    78: "Press Start to compare the parameters with the inverter.",
    79: "Comparing parameters...",
    80: "A parameter differs from the inverter's value.",
    81: "Parameter:",
    82: "The connected inverter type differs from the selected type.",
    83: "The connected inverter capacity differs from the selected capacity.",
    84: "The type of the connected inverter is unknown.",
    85: "The capacity of the connected inverter is unknown.",
    86: "Connected inverter:",
    87: "Please drop one file only.",
    88: "The inverter type has no parameter numbered",
    89: "OK: skip this line and go on.",
    90: "Cancel: stop reading the file.",
    91: "Only the changed parameters are exported.",
    93: "No usable data file was chosen. The program cannot continue.",
    94: "The mode of the other analog terminal changes as well:",
    95: "The second output functions are set as follows:",
    96: "FM terminal (meter output)",
    97: "Terminal output function",
    98: "The function '",
    99: "' is already assigned to another terminal.",
    100: "The terminal '",
    101: "' is chosen for more than one function.",
    102: "cannot be loaded into the current inverter type.",
    103: "is the inverter of the file.",
    104: "The value does not fit in the bits the line carries for this parameter (16 bits on MODBUS-RTU, "
         "also for a 4-byte parameter). Nothing was sent.",
    105: "The inverter did not answer in time.",
}
LAST_MESSAGE = 105

GROUPS = {0: "box caption, file caption, link, ranges", 6: "data files and entries",
          17: "table caption, report and CSV column headers", 28: "serial port",
          35: "transfer window", 44: "table views", 48: "maintenance", 52: "setting dialogs",
          72: "parameter data file questions", 77: "selected export, comparison, type check",
          87: "dropped file, file reading", 93: "start", 94: "terminals",
          104: "link"}

MAIN_FILTERS = [
    ("OpenFile1", "Parameter Data(*.hqdt)|*.hqdt|All Files(*.*)|*.*"),
    ("OpenFile2", "Inverter Type Data(*.inv)|*.inv|Inverter Capacity Data(*.cap)|*.cap|All Files(*.*)|*.*"),
    ("SaveFile1", "Parameter Data(*.hqdt)|*.hqdt|Parameter Table Data(*.csv)|*.csv"),
]

MAIN_MENUS = [
    ("Menu1", "Files"), ("Menu11", "New"), ("Menu12", "Open"), ("Menu13", "Save"), ("Menu14", "Save As"),
    ("Menu16", "Page Setup"), ("Menu17", "Print"), ("Menu18", "RS-232C Setup"), ("Menu19", "Exit"),
    ("Menu2", "Parameter"), ("Menu21", "Parameter Table"), ("Menu22", "Undo"), ("Menu23", "Redo"),
    ("Menu24", "Copy"), ("Menu25", "Parameter Import"), ("Menu26", "Parameter Export"),
    ("Menu27", "Selected Parameter Import"), ("Menu28", "Selected Parameter Export"),
    ("Menu2j", "Parameter Compare"), ("Menu29", "'Changed' Only"), ("Menu2a", "Select"),
    ("Menu2b", "Select Clear"), ("Menu2c", "Blind"), ("Menu2d", "All Parameters"), ("Menu2e", "Hex."),
    ("Menu2f", "Dec."), ("Menu2g", "Shipment"), ("Menu2h", "Show Parameter Help"), ("Menu2i", "Find"),
    ("Menu3", "Standard Setting"), ("Menu31", "Easy Setting"), ("Menu32", "Individual Setting"),
    ("Menu33", "Motor information setting"), ("Menu34", "Operation and frequency command"),
    ("Menu35", "Acc./dec. time and run frequency setting"), ("Menu36", "Preset-speed setting"),
    ("Menu37", "Status monitor setting"), ("Menu38", "Meter setting"), ("Menu39", "Panel operation setting"),
    ("Menu3a", "DC injection braking setting"), ("Menu3b", "Dynamic braking setting"),
    ("Menu3c", "Tripless setting"), ("Menu4", "Advanced Setting"),
    ("Menu41", "Torque up (vector control)"), ("Menu42", "Auto tuning"),
    ("Menu43", "Control characteristic setting"), ("Menu44", "Jogging operation setting"),
    ("Menu45", "Acc./dec. #1,2,3,4 selection setting"), ("Menu46", "Commercial/inverter switching setting"),
    ("Menu47", "PID control setting"), ("Menu48", "Speed feedback control setting"),
    ("Menu49", "Torque control setting"), ("Menu4a", "Drooping control setting"),
    ("Menu4b", "Over-ride control setting"), ("Menu4c", "Pattern run setting"),
    ("Menu4d", "KRM2 replacement setting"), ("Menu5", "Terminal Setting"), ("Menu6", "Tools"),
    ("Menu61", "Environment Options"), ("Menu62", "Maintenance Mode"), ("Menu7", "Help"),
    ("Menu71", "Contents"), ("Menu72", "About"),
]

MAIN_TOOLS = [
    ("ToolB1", "Communication Check"), ("ToolB2", "New"), ("ToolB3", "Open"), ("ToolB4", "Save"),
    ("ToolB5", "Save As"), ("ToolB6", "Page Setup"), ("ToolB7", "Preview and Print"),
    ("ToolB8", "RS-232C Setup"), ("ToolB9", "Parameter Table"), ("ToolB10", "Undo"), ("ToolB11", "Redo"),
    ("ToolB12", "Parameter Import"), ("ToolB13", "Parameter Export"), ("ToolB14", "Selected Parameter Import"),
    ("ToolB15", "Selected Parameter Export"), ("ToolB21", "Parameter Comparison"), ("ToolB16", "Find"),
    ("ToolB19", "Environment Options"), ("ToolB20", "Help"),
]

RS232C = [
    ("Form", "Communication Setup"), ("Label5", "Protocol"), ("ProtocolItems1", "VELMORA Inverter"),
    ("ProtocolItems2", "MODBUS-RTU"), ("Label1", "Inverter number"), ("Check11", "Set number"),
    ("Check12", "Broadcast"), ("Label2", "Serial port"), ("Label3", "Time out"),
    ("Label4", "Communication setting"), ("Label41", "Baud rate"), ("Label42", "Parity"),
    ("ParityItems1", "Non"), ("ParityItems2", "Even"), ("ParityItems3", "Odd"),
    ("Button1", "OK"), ("Button2", "Cancel"),
]

# The parameter table window's own texts (its other popup captions are [Main] keys).
PARAMETER = [("PopMenu1", "Close"), ("FindTitle", "Find"), ("FindWhat", "Find what:"),
             ("FindWholeWord", "Match whole word only"), ("FindMatchCase", "Match case"),
             ("FindNext", "Find Next"), ("FindCancel", "Cancel")]
OPTIONS = [
    ("Form", "Environment Options"), ("Tab1", "Startup/Comm."), ("Label1", "Startup Option"),
    ("Check11", "Display last selected Language"), ("Check12", "Display last selected Inverter"),
    ("Check13", "Check Printer Connection"), ("Check14", "Check Inverter Type-Form"),
    ("Label2", "Communication Options"), ("Check21", "Export to EEPROM"),
    ("Check22", "Export 'Change' Parameters only"), ("Check23", "Display Communication Error"),
    ("Check24", "Display Communication Result"), ("Check25", "Display Comparison Message"),
    ("Check26", "Display Comparison Result"), ("Check27", "Use Maintenance Mode"),
    ("Label21", "* Using the Maintenance Mode related to the inverter control."),
    ("Label22", "  Please do not check except for the case of being required."),
    ("Tab2", "File/Parameter"), ("Label3", "File Options"), ("Check31", "Save 'Change' Parameters only"),
    ("Check32", "Save Comm./Comp. Result"), ("Check33", "Register the parameter file type"),
    ("Label4", "Parameter Table Options"), ("Check41", "Move to Cell on Enter Key"),
    ("Label41", "Times of Undo Max."),
    ("WriteError", "The options could not be saved in the settings file:"),
]

MAINTENANCE = [
    ("Form", "Maintenance Mode"), ("Label", "Input Password."), ("Button1", "OK"), ("Button2", "Cancel"),
]

# The transfer window ([Working]) and its result texts, shared with the result
# window ([WorkingRep]).
WORKING = [
    ("FormIm", "Parameter Import"), ("FormEx", "Parameter Export"), ("FormComp", "Parameter Comparison"),
    ("Button1", "Start"), ("Button2", "Cancel"),
]

WORKING_REP = [
    ("FormIm", "Import Result"), ("FormEx", "Export Result"), ("FormComp", "Comparison Result"),
    ("Button1", "Print"), ("Button2", "Save"), ("SaveFile1", "Communication Result (*.txt)|*.txt"),
    ("Title", "HQDT284 Transfer Result"),
    ("Info1", "* Communication Error Parameters"), ("Info2", "* Different Value Parameters"),
    ("Info3", "No Item."), ("Buff", "Maintenance Parameter"),
    ("Result1", "Inverter"), ("Result2", "HQDT284"), ("Result3", "Title"),
    ("Info4", "* Parameters not transferred (run stopped)"),
    ("Info5", "* Parameters not transferred (line lost)"),
]

# The about box ([About]).
ABOUT = [("Form", "Version"), ("Label1", "For"), ("Label2", "Memory Load"), ("Label3", "Memory in use")]

# The main window's close ([Main], after the tool hints).
MAIN_CLOSE = [("IniWriteError", "The settings could not be saved in")]


def all_messages():
    """The messages of the core and of every room, by number."""
    out = dict(MESSAGES)
    out.update(rooms.messages())
    return out


def last_message():
    return max([LAST_MESSAGE] + list(all_messages()))


def english_ini():
    messages = all_messages()
    out = ["; English texts of HQDT284 (demo working folder)", "", "[General]"]
    for n in range(last_message() + 1):
        if n in GROUPS:
            out.append("; messages from %d: %s" % (n, GROUPS[n]))
        out.append("Message%d=%s" % (n + 1, messages.get(n, "(unused %d)" % n)))
    out += ["", "[Main]"]
    out += ["%s=%s" % kv for kv in MAIN_FILTERS + MAIN_MENUS + MAIN_TOOLS + MAIN_CLOSE]
    out += ["", "[RS232C]"]
    out += ["%s=%s" % kv for kv in RS232C]
    out += ["", "[Parameter]"]
    out += ["%s=%s" % kv for kv in PARAMETER]
    out += ["", "[Options]"]
    out += ["%s=%s" % kv for kv in OPTIONS]
    out += ["", "[Maintenance]"]
    out += ["%s=%s" % kv for kv in MAINTENANCE]
    out += ["", "[Working]"]
    out += ["%s=%s" % kv for kv in WORKING]
    out += ["", "[WorkingRep]"]
    out += ["%s=%s" % kv for kv in WORKING_REP]
    out += ["", "[About]"]
    out += ["%s=%s" % kv for kv in ABOUT]
    for section, pairs in rooms.texts():
        out += ["", "[%s]" % section]
        out += ["%s=%s" % kv for kv in pairs]
    return out


def language_ini():
    return english_ini()


def settings_ini():
    return [
        "[Language]", *("%s=%d" % lang for lang in LANGUAGES), "",
        "[Default]", "LangNo=0", "InvType=0", "InvForm=0", "InvCpu=0", "",
        "[Comms]", "Prtocol=0", "Commport=0", "Baudrate=3", "Parity=1", "Stopbits=0", "Bytesize=1",
        "ID=0", "AppendNo=0", "Douhou=0", "Delay=200", "",
        "[Options]", "CheckLang=1", "CheckInv=1",
    ]


# Motor catalogue ----------------------------------------------------------------

MOTOR_KW = ["0.2", "0.4", "0.75", "1.5", "2.2", "3.7", "5.5", "7.5", "11", "15"]
# series prefix, type name, voltages, poles, current factor, constant factor
SERIES = [
    ("Quenmark", "Standard motor", ["200", "400"], ["2", "4", "6"], 1.00, 1.00),
    ("Quenmark HE", "High-efficiency motor", ["200", "400"], ["4"], 0.95, 0.85),
    ("Quenmark CT", "Constant-torque motor", ["200", "400"], ["4"], 1.05, 1.10),
    ("N8 Motor", "Older model motor", ["160", "200"], ["4"], 1.15, 1.25),
    ("Quenmark VX", "Vector motor", ["200", "400"], ["4"], 1.02, 0.90),
]
BASE_A_200 = {"0.2": 1.4, "0.4": 2.3, "0.75": 3.6, "1.5": 6.4, "2.2": 9.0, "3.7": 14.6,
              "5.5": 21.8, "7.5": 29.0, "11": 42.0, "15": 56.0}


def motor_ini(type_names=(("Eng", lambda name: name),)):
    """type_names: per language prefix, the shown name of a motor type from its English one."""
    out = ["; Motor catalogue of the demo working folder (invented motor data)", "", "[Form]"]
    out += ["%s=1" % kw for kw in MOTOR_KW]
    for prefix, shown in type_names:
        out += ["", "[Type(%s)]" % prefix]
        out += ["%s=%s" % (shown(name), series) for series, name, *_ in SERIES]
    for series, _name, volts, poles, cf, kf in SERIES:
        for v in volts:
            for kw in MOTOR_KW:
                for p in poles:
                    k = float(kw)
                    pole_f = {"2": 0.92, "4": 1.0, "6": 1.12}[p]
                    amps = BASE_A_200[kw] * cf * pole_f * 200.0 / float(v)
                    ohm_scale = (float(v) / 200.0) ** 2
                    r1 = 3000.0 / (k ** 0.9) * kf * ohm_scale
                    r2 = r1 * 0.75
                    m = 900.0 / (k ** 0.85) * kf * ohm_scale
                    l0 = m * 0.06
                    out += ["", "[%s(%sV-%skW-%sp)]" % (series, v, kw, p),
                            "Current=%.1f" % amps, "Voltage=%s" % v,
                            "R1=%.0f" % r1, "R2=%.0f" % r2, "M=%.1f" % m]
                    # The vector motors' data sheets give no leak inductance.
                    if series != "Quenmark VX":
                        out.append("L0=%.2f" % l0)
    return out


def motor_type_name(english):
    return english


APP_HLP = "Program help: see HQDT284(Eng).html in this folder."

HELP_PAGE = {
    "html": "<html>",
    "title": "%s parameter help",
    "heading": "%s (CPU %s) parameters",
    "range": "Setting range: %s",
    "default": "Shipment value: %s",
    "hlp": "Parameter help of %s: see %s(Eng).html in this folder.",
}


def param_texts(p):
    """Function name, unit, help, setting range and shipment value of a parameter."""
    return p.fname, p.unit, p.help, p.range_text(), p.default_text()


def app_help_html():
    return [
        "<!DOCTYPE html>",
        "<html><head><meta charset=\"utf-8\"><title>HQDT284 help</title></head><body>",
        '<a name="1"></a><h1>HQDT284</h1>',
        "<p>HQDT284 sets up an inverter: it holds the parameter set of one inverter type, capacity and CPU version,",
        "shows it in the parameter table, stores it in parameter data files (*.hqdt) and transfers it to and from",
        "the inverter over the serial line.</p>",
        "<p>Start with Parameter Import to read the inverter, edit the values in the parameter table or in the",
        "setting dialogs, then use Parameter Export to write them back.</p>",
        *rooms.app_help("Eng"),
        "</body></html>",
    ]
