"""Parameter definitions of the fictional demo inverter types.

QV7  complete type, two CPU versions (100 and 110), 15 capacities.
QM3  reduced type, one CPU version, 5 capacities.
QL2  older type (reports 65 in FB05 and its capacity in FB58), 3 capacities.

Values are given in display units and scaled to raw integers by Mul.
"""

ACCESS_CODE = 731  # hidden-parameter access code written to FB91


def fmt_num(v, mul):
    if mul in ("", 1):
        return str(int(v))
    dec = {10: 1, 100: 2, 1000: 3}[mul]
    return ("%." + str(dec) + "f") % (v / mul)


class P:
    def __init__(self, com, fname, title=None, unit="", lo=0, hi=1, default=0,
                 mul=1, tmul=None, byte="2", dref=None, href=None, lref=None,
                 lneg=False, memory="-", flag="0", empty=False, help=None,
                 signed=None, choices=None):
        assert len(com) == 4 and all(ch in "0123456789ABCDEF" for ch in com), com
        self.com = com
        self.fname = fname
        self.ftitle = title if title else "F" + com[1:]
        self.unit = unit
        self.mul_n = mul
        self.byte = byte
        raw = lambda v: int(round(v * mul))
        if dref:
            self.dindex, self.default = "1", dref
        else:
            self.dindex, self.default = "0", raw(default)
        if href:
            self.hindex, self.high = "1", href
        else:
            self.hindex, self.high = "0", raw(hi)
        if lref:
            self.lindex, self.low = ("-1" if lneg else "1"), lref
        else:
            self.lindex, self.low = "0", raw(lo)
        neg = (not lref and lo < 0) or (lref and lneg)
        self.sign = "1" if (neg or signed) else "0"
        self.tmul = tmul if tmul is not None else {1: "#", 10: "#.#", 100: "#.##", 1000: "#.###"}[mul]
        self.mul = str(mul)
        self.memory = memory
        self.flag = flag
        if empty:  # leave TMul, Mul and Memory empty: the loader fills "#", "1", "-"
            assert mul == 1
            self.tmul = self.mul = self.memory = ""
        # Kept apart so that other languages can build their own help text.
        self.choices = choices
        self.custom_help = help
        if choices:
            self.help = "%s. %s" % (fname, "; ".join("%d: %s" % (i, c) for i, c in enumerate(choices)))
        else:
            self.help = help or ("Sets the %s." % (fname[0].lower() + fname[1:]))

    def range_text(self):
        m = self.mul_n
        if self.lindex == "0":
            lo = fmt_num(self.low, m)
        else:
            lo = ("minus the value of %s" if self.lindex == "-1" else "value of %s") % self.low
        hi = ("value of %s" % self.high) if self.hindex != "0" else fmt_num(self.high, m)
        u = (" " + self.unit) if self.unit else ""
        return "%s to %s%s" % (lo, hi, u)

    def default_text(self):
        if self.dindex == "1":
            return "depends on the inverter (see %s)" % self.default
        return fmt_num(self.default, self.mul_n) + ((" " + self.unit) if self.unit else "")


# Shorthand builders ---------------------------------------------------------

def freq(com, name, title=None, default=0.0, lo=0.0, hi=400.0, href="0011", **kw):
    return P(com, name, title, "Hz", lo, hi, default, 100, byte="4", href=href, **kw)


def time_s(com, name, title=None, default=10.0, lo=0.1, hi=3600.0, **kw):
    return P(com, name, title, "s", lo, hi, default, 10, byte="4", **kw)


def sel(com, name, choices, default=0, title=None, **kw):
    return P(com, name, title, "", 0, len(choices) - 1, default, 1, choices=choices, **kw)


def num(com, name, unit="", lo=0, hi=100, default=0, mul=1, title=None, **kw):
    return P(com, name, title, unit, lo, hi, default, mul, **kw)


# Capacities -----------------------------------------------------------------

class Cap:
    def __init__(self, name, code, old_code=0):
        self.name = name
        self.code = code
        self.old_code = old_code
        self.vclass = 2 if name[0] == "S" else int(name[0])
        p = name[2:5]
        if p.find("A") == 0:
            self.kw = 0.75 if p[1] == "7" else float("0." + p[1])
        elif p.find("A") == 1:
            self.kw = float(p[0] + "." + p[2])
        else:
            self.kw = float(p[1:])

    @property
    def volts(self):
        return 200 if self.vclass == 2 else 400


# Rated motor current (A) at 200 V by kW; 400 V motors take half.
MOTOR_A_200 = {0.2: 1.4, 0.4: 2.3, 0.75: 3.6, 1.5: 6.4, 2.2: 9.0, 3.7: 14.6,
               5.5: 21.8, 7.5: 29.0, 11: 42.0, 15: 56.0}
SPEED_4P = {0.2: 1640, 0.4: 1660, 0.75: 1690, 1.5: 1710, 2.2: 1720, 3.7: 1730,
            5.5: 1740, 7.5: 1745, 11: 1755, 15: 1760}


def motor_amps(kw, volts):
    a = MOTOR_A_200[kw]
    return a if volts == 200 else round(a / 2, 1)


def inv_amps(kw, volts):
    return round(motor_amps(kw, volts) * 1.25 + 0.2, 1)


def boost(kw):
    return 6.0 if kw <= 0.75 else 5.0 if kw <= 2.2 else 4.0 if kw <= 3.7 else 3.0 if kw <= 7.5 else 2.0


def brake_ohm(kw, volts):
    base = {0.4: 200, 0.75: 200, 1.5: 75, 2.2: 75, 3.7: 40, 5.5: 30, 7.5: 20, 11: 15, 15: 10}[kw]
    return base * (4 if volts == 400 else 1)


def brake_kw(kw):
    return {0.4: 0.12, 0.75: 0.12, 1.5: 0.24, 2.2: 0.44, 3.7: 0.44, 5.5: 0.88, 7.5: 0.88, 11: 1.76, 15: 1.76}[kw]


def brake_duty(kw, vclass):
    """The share of the braking resistor's load (1..100) a type that converts keeps in 0308."""
    x = (186413.0 if vclass == 2 else 745654.0) / (brake_ohm(kw, 200 if vclass == 2 else 400) * brake_kw(kw) * 1000)
    if vclass == 2 and x < 20 and kw <= 1.5:
        x = 20
    x = min(max(x, 1), 255)
    return min(max(int(100 / x), 1), 100)


CARRIER_CHOICES = ["2.0 kHz", "4.0 kHz", "6.0 kHz", "8.0 kHz", "10.0 kHz", "12.0 kHz"]


def r1_pct(kw):
    return {0.4: 9.5, 0.75: 8.2, 1.5: 6.4, 2.2: 5.6, 3.7: 4.8, 5.5: 4.1, 7.5: 3.6, 11: 3.0, 15: 2.6}[kw]


class InvType:
    def __init__(self, name, code, capacities, cpus, menu, cap_rows):
        self.name = name
        self.code = code
        self.capacities = capacities
        self.cpus = cpus          # list of (cpu version, code, parameter list)
        self.menu = menu
        self.param_info = {}      # [Parameter Info]: the model variants of the setting dialogs
        self._cap_rows = cap_rows
        self.cpu = ""

    def cap_rows(self, c):
        import rooms
        return self._cap_rows(c) + rooms.cap_rows(self.name, c)


# The complete type QV7 -------------------------------------------------------

TERM_IN = ["Not used", "Always active", "Forward run", "Reverse run", "Jog run", "Reset",
           "Preset speed 1", "Preset speed 2", "Preset speed 3", "Preset speed 4",
           "Acc./dec. 2", "Acc./dec. 3", "Free run", "Emergency stop", "DC braking",
           "PID off", "Frequency mode switch", "Torque control switch", "External trip", "Up",
           "Down", "Commercial switch", "Pattern run 1", "Pattern run 2", "Pattern continue",
           "Trace trigger", "Inverter lock", "Hold", "Second motor", "Speed/position switch"]


def term_in(com, n, default):
    return num(com, "Input terminal %d function" % n, "", 0, 135, default,
               help="Function code of input terminal %d; an odd code is the inverted function of the even code below it." % n)


def term_out(com, n, default):
    return num(com, "Output terminal %d function" % n, "", 0, 255, default,
               help="Function code of output terminal %d; 255 means no function." % n)


def qv7_params(cpu):
    L = []
    a = L.append
    # 00xx basic
    a(sel("0000", "Automatic acceleration/deceleration", ["Off", "Automatic", "Automatic (acceleration only)"], title="AU1"))
    a(sel("0001", "Automatic torque boost", ["Off", "Automatic boost", "Vector control with tuning"], title="AU2"))
    a(sel("0002", "Automatic function setting", ["Off", "Coast stop", "Three-wire", "External up/down", "4-20 mA input"], title="AU4"))
    a(sel("0003", "Run command mode", ["Terminal block", "Operation panel", "Serial link"], 1, title="CMOD"))
    a(sel("0004", "Frequency setting mode 1", ["Panel", "Terminal VI", "Terminal II", "Terminal RR", "Terminal RX",
                                              "Volume", "Serial link"], 5, title="FMOD"))
    a(num("0005", "FM terminal meter selection", "", 0, 31, 0, title="FMSL", byte="4",
          help="Item shown on the FM meter output (0 output frequency, 1 output current, ... 31 terminal output)."))
    a(num("0006", "FM terminal meter adjustment", "", 0, 1280, 512, title="FM"))
    a(sel("0007", "Default setting", ["Off", "50 Hz defaults", "60 Hz defaults", "Shipment setting", "Trip clear",
                                      "Cumulative time clear", "Type information reset"], title="TYP", flag="1"))
    a(sel("0008", "Panel run direction", ["Forward", "Reverse", "Forward (switchable)", "Reverse (switchable)"], title="FR", empty=True))
    a(time_s("0009", "Acceleration time 1", "ACC", dref="8009"))
    a(time_s("0010", "Deceleration time 1", "DEC", dref="0009"))
    a(freq("0011", "Maximum frequency", "FH", 80.0, 30.0, 400.0, href=None))
    a(freq("0012", "Upper limit frequency", "UL", 60.0, 0.5))
    a(freq("0013", "Lower limit frequency", "LL", 0.0, href="0012"))
    a(freq("0014", "Base frequency 1", "VL", 60.0, 25.0, 400.0, href=None))
    a(sel("0015", "Control mode", ["Constant torque V/f", "Variable torque V/f", "Automatic boost", "Sensorless vector",
                                   "Energy saving", "Dynamic energy saving", "PM motor", "Sensorless vector (torque)",
                                   "PG vector (speed/torque)", "PG vector (speed/position)", "Drooping control",
                                   "PG feedback (speed)", "PG feedback (position)"], title="PT"))
    a(num("0016", "Manual torque boost 1", "%", 0, 30, 0, 10, title="VB", dref="8016"))
    a(num("0017", "Motor overload characteristic", "", 0, 7, 0, title="OLM",
          help="Bit 0: overload stall, bit 1: no overload trip, bit 2: special motor."))
    for i in range(7):
        a(freq("%04d" % (18 + i), "Preset speed %d" % (i + 1), "SR%d" % (i + 1), 0.0, href="0012", lref="0013"))
    # 01xx terminals
    a(freq("0100", "Low-speed signal frequency", default=0.0))
    a(freq("0101", "Speed reach frequency", default=0.0))
    a(freq("0102", "Speed reach detection band", default=2.5))
    a(num("0103", "ST signal selection", "", 0, 2, 1))
    a(num("0104", "Always-active function 1", "", 0, 135, 0))
    a(sel("0105", "Priority with forward and reverse both on", ["Decelerate and stop", "Reverse"], 1, empty=True))
    a(num("0106", "Always-active function 2", "", 0, 135, 0))
    a(sel("0107", "Analog input VI/II selection", ["Voltage 0-10 V", "Current 4-20 mA"]))
    a(term_in("0108", 10, 20))
    a(sel("0109", "Analog/contact input selection", ["VIA analog, VIB analog", "VIB contact (sink)",
                                                     "VIB contact (source)", "VIA and VIB contact (sink)",
                                                     "VIA and VIB contact (source)"]))
    # F forward, R reverse, RES reset, S1-S4 preset speeds 1-4, S5 acc./dec. 2, VIA free run.
    for n, d in zip(range(9), [4, 6, 10, 12, 14, 16, 18, 20, 24]):
        a(term_in("011%d" % n, n + 1, d))
    for n, d in zip(range(3), [4, 6, 10]):
        a(term_out("013%d" % n, n + 1, d))
    a(num("0137", "Output terminal 1 second function", "", 0, 255, 255))
    a(num("0138", "Output terminal 2 second function", "", 0, 255, 255))
    a(sel("0139", "Output terminal logic combination", ["Single", "And", "Or"]))
    for k in range(5):
        a(num("014%d" % k, "Input terminal %d response time" % (k + 3), "ms", 2, 200, 8))
    for k in range(3):
        a(num("015%d" % k, "Output terminal %d delay time" % (k + 1), "ms", 0, 5000, 0))
    for k in range(3):
        a(num("016%d" % k, "Output terminal %d holding time" % (k + 1), "ms", 0, 5000, 0))
    a(freq("0167", "Frequency agreement detection band", default=2.5))
    a(freq("0170", "Base frequency 2", "VL2", dref="0014", lo=25.0, href=None))
    a(num("0171", "Base frequency voltage 2", "V", 50, 660, 0, dref="0306"))
    a(num("0172", "Manual torque boost 2", "%", 0, 30, 0, 10, dref="0016"))
    a(num("0173", "Motor overload level 2", "%", 10, 100, 0, dref="0600"))
    a(num("0185", "Stall prevention level 2", "%", 10, 199, 150))
    # 02xx frequency
    a(sel("0200", "Frequency priority selection", ["Mode 1 only", "Switch by terminal", "Switch at frequency 0208"]))
    a(num("0201", "VI/II point 1 input", "%", 0, 100, 0))
    a(freq("0202", "VI/II point 1 frequency", default=0.0))
    a(num("0203", "VI/II point 2 input", "%", 0, 100, 100))
    a(freq("0204", "VI/II point 2 frequency", default=60.0))
    a(num("0205", "VI/II point 1 torque", "%", 0, 250, 0, 10))
    a(num("0206", "VI/II point 2 torque", "%", 0, 250, 100, 10))
    a(sel("0207", "Frequency setting mode 2", ["Panel", "Terminal VI", "Terminal II", "Terminal RR", "Terminal RX",
                                               "Volume", "Serial link"], 3))
    a(freq("0208", "Mode 1/2 switching frequency", default=1.0))
    a(sel("0209", "Analog input filter", ["None", "Small", "Medium", "Large"]))
    a(num("0210", "RR point 1 input", "%", 0, 100, 0))
    a(freq("0211", "RR point 1 frequency", default=0.0))
    a(num("0212", "RR point 2 input", "%", 0, 100, 100))
    a(freq("0213", "RR point 2 frequency", default=60.0))
    a(num("0214", "RR point 1 torque", "%", 0, 250, 0, 10))
    a(num("0215", "RR point 2 torque", "%", 0, 250, 100, 10))
    a(num("0216", "RX point 1 input", "%", -100, 100, 0))
    a(freq("0217", "RX point 1 frequency", default=0.0, lref="0011", lneg=True))
    a(num("0218", "RX point 2 input", "%", -100, 100, 100))
    a(freq("0219", "RX point 2 frequency", default=60.0, lref="0011", lneg=True))
    a(num("0220", "RX point 1 torque", "%", -250, 250, 0, 10))
    a(num("0221", "RX point 2 torque", "%", -250, 250, 100, 10))
    a(freq("0240", "Starting frequency", default=0.5, hi=10.0, href=None))
    a(freq("0241", "Run frequency", default=0.0))
    a(freq("0242", "Run frequency hysteresis", default=0.0, hi=30.0, href=None))
    a(freq("0243", "Stop frequency", default=0.0, hi=30.0, href=None))
    # DC braking, jog
    a(freq("0250", "DC braking start frequency", default=0.0))
    a(num("0251", "DC braking current", "%", 0, 100, 50))
    a(P("0252", "DC braking time", None, "s", 0, 20.0, 1.0, 10, byte="4"))
    a(sel("0253", "Run command during DC braking", ["Stop braking and restart", "Braking has priority"], signed=True))
    a(sel("0254", "Motor shaft fixing", ["Off", "On"]))
    a(freq("0260", "Jog run frequency", default=5.0, hi=20.0, href=None))
    a(sel("0261", "Jog stop pattern", ["Deceleration stop", "Coast stop", "DC braking stop"]))
    a(sel("0262", "Panel jog mode", ["Off", "On"]))
    a(time_s("0264", "Up/down response time", default=0.0, lo=0.0, hi=10.0))
    a(freq("0265", "Up/down frequency step", default=0.1))
    for k in range(3):
        a(freq("027%d" % (2 * k), "Jump frequency %d" % (k + 1), default=0.0))
        a(freq("027%d" % (2 * k + 1), "Jump band %d" % (k + 1), default=0.0, hi=30.0, href=None))
    for i in range(8):
        a(freq("%04d" % (287 + i), "Preset speed %d" % (8 + i), "SR%d" % (8 + i), 0.0, href="0012", lref="0013"))
    # 03xx protection and drive
    a(num("0300", "PWM carrier frequency", "kHz", 2.0, 16.0, 12.0, 10))
    a(sel("0301", "Auto restart", ["Off", "After momentary stop", "At run command", "Both"]))
    a(sel("0302", "Power failure ride-through", ["Off", "Ride-through", "Deceleration stop"]))
    a(num("0303", "Retry count", "", 0, 10, 0))
    a(sel("0304", "Dynamic braking", ["Off", "On"]))
    a(sel("0305", "Over-voltage stall", ["On", "Off", "On (quick)", "On (dynamic)"]))
    a(num("0306", "Base frequency voltage 1", "V", 50, 660, 0, title="VLV", dref="8306"))
    a(sel("0307", "Supply voltage compensation", ["Off", "Supply only", "Output only", "Both"], 3))
    a(num("0308", "Braking resistance", "ohm", 1.0, 1000.0, 200.0, 10))
    a(num("0309", "Braking resistor capacity", "kW", 0.01, 30.0, 0.12, 100))
    a(num("0310", "Ride-through time", "s", 0.0, 320.0, 2.0, 10))
    a(sel("0311", "Run direction prohibition", ["None", "Reverse prohibited", "Forward prohibited"], empty=True))
    a(sel("0312", "Random mode", ["Off", "On"]))
    a(sel("0316", "Carrier control", ["Fixed", "Automatic reduction", "Fixed (400 V)", "Automatic (400 V)"], 1))
    a(num("0320", "Drooping gain", "%", 0, 100, 0, 10))
    a(freq("0321", "Drooping adjustment frequency 1", default=60.0, hi=320.0, href=None))
    a(freq("0322", "Drooping adjustment frequency 2", default=60.0, hi=320.0, href=None))
    a(num("0323", "Drooping insensitive band", "%", 0, 100, 10, 10))
    a(sel("0330", "Light-load high-speed operation", ["Off", "Automatic", "Terminal", "Automatic (load)", "Fixed"]))
    a(num("0331", "Light-load switching current", "%", 0, 100, 50))
    a(sel("0340", "Brake sequence", ["Off", "Forward winding", "Reverse winding", "Horizontal"]))
    a(num("0343", "Hoisting torque bias", "%", -250, 250, 100))
    a(num("0344", "Lowering torque bias", "%", -250, 250, 100))
    a(num("0345", "Brake release time", "s", 0, 2.5, 0.05, 100))
    a(freq("0346", "Creep frequency", default=3.0, hi=20.0, href=None))
    a(num("0347", "Creep time", "s", 0, 2.5, 0.1, 100))
    a(sel("0354", "Commercial/inverter switching", ["Off", "On trip", "At frequency", "Both"]))
    a(freq("0355", "Commercial switching frequency", default=60.0))
    a(num("0356", "Inverter-side switching wait", "s", 0.1, 10.0, 0.62, 100, tmul="#.#x"))
    a(num("0357", "Commercial-side switching wait", "s", 0.38, 10.0, 0.67, 100, tmul="#.#x"))
    a(sel("0360", "PID control", ["Off", "Feedback VI", "Feedback II", "Feedback RR", "Feedback RX", "Feedback serial"]))
    a(num("0361", "PID feedback filter", "", 0, 255, 0))
    a(num("0362", "PID proportional gain", "", 0.01, 100.0, 0.30, 100))
    a(num("0363", "PID integral gain", "", 0.01, 100.0, 0.20, 100))
    a(num("0364", "PID upper deviation limit", "%", 0, 50, 50, 10))
    a(num("0365", "PID lower deviation limit", "%", 0, 50, 50, 10))
    a(num("0366", "PID differential gain", "", 0.0, 2.55, 0.0, 100))
    a(num("0367", "PG pulses per revolution", "ppr", 1, 9999, 500))
    a(sel("0368", "PG phases", ["(none)", "Single phase", "Two phases"], 2))
    a(sel("0369", "PG disconnection detection", ["Off", "On"]))
    a(num("0370", "Electronic gear", "", 100, 4000, 1000))
    a(num("0371", "Position loop gain", "", 1.0, 9.999, 4.0, 1000, byte="2"))
    a(num("0372", "Positioning completion range", "pulse", 1, 4000, 100))
    a(freq("0373", "Frequency limit in position control", default=80.0, lo=0.1))
    a(num("0375", "Speed loop proportional gain", "", 1, 9999, 100))
    a(num("0376", "Speed loop integral time", "ms", 1, 9999, 100))
    a(sel("0380", "Preset speed operation mode", ["Off", "On"]))
    for i in range(15):
        a(num("%04d" % (381 + i), "Run mode of preset speed %d" % (i + 1), "", 0, 127, 0,
              help="Bit 0 direction, bits 1-2 acc./dec. set, bits 3-4 V/f set, bits 5-6 torque limit set."))
    # 04xx motor and vector control
    a(sel("0400", "Auto tuning", ["Off", "Reset motor constants", "Tune"], memory="RAM"))
    a(num("0401", "Slip frequency gain", "%", 0, 150, 70))
    a(num("0402", "Primary resistance", "%", 0, 30, 5.0, 10))
    a(num("0403", "Secondary resistance", "%", 0, 30, 5.0, 10))
    a(num("0404", "Exciting inductance", "%", 0, 650, 150, 10))
    a(num("0405", "Load inertia ratio", "", 0, 100, 1.0, 10))
    a(num("0410", "Leak inductance", "%", 0, 50, 0, 100, dref="8410"))
    a(num("0411", "Number of motor poles", "", 2, 16, 4))
    a(num("0412", "Motor rated capacity", "kW", 0.1, 30.0, 0.75, 100))
    a(sel("0413", "Motor type", ["Standard", "High efficiency", "Constant torque", "Vector motor", "Other"]))
    a(num("0415", "Motor rated current", "A", 0.1, 200.0, 0, 10, dref="8415"))
    a(num("0416", "Motor no-load current", "%", 10, 90, 0, dref="8416"))
    a(num("0417", "Motor rated speed", "min-1", 100, 32000, 0, dref="8417"))
    a(num("0418", "Speed control response", "", 1, 150, 40))
    a(num("0419", "Speed control stability", "", 1, 100, 20))
    torque_src = ["Off", "Terminal VI", "Terminal II", "Terminal RR", "Terminal RX", "Panel"]
    a(sel("0420", "Torque reference source", torque_src, 3))
    a(sel("0422", "Synchronized torque bias source", torque_src))
    a(sel("0423", "Tension torque bias source", torque_src))
    a(sel("0424", "Load sharing gain source", torque_src))
    a(sel("0425", "Forward speed limit source", torque_src))
    a(freq("0426", "Forward speed limit", default=60.0, href="0012"))
    a(sel("0427", "Reverse speed limit source", torque_src))
    a(freq("0428", "Reverse speed limit", default=60.0, href="0012"))
    a(sel("0430", "Speed limit centre source", torque_src))
    a(freq("0431", "Speed limit centre", default=0.0))
    a(freq("0432", "Speed limit band", default=0.0))
    a(num("0433", "Speed limit recovery time", "s", 0, 2.5, 0.2, 10))
    a(num("0440", "Power running torque limit", "%", 0, 250, 250, 10))
    a(num("0441", "Regenerative torque limit", "%", 0, 250, 250, 10))
    a(num("0442", "Torque limit 2 (power running)", "%", 0, 250, 250, 10))
    a(num("0443", "Torque limit 2 (regenerative)", "%", 0, 250, 250, 10))
    a(num("0470", "VI input bias", "", -50, 50, 0))
    a(num("0471", "VI input gain", "", -50, 50, 0))
    a(num("0472", "RR input bias", "", -50, 50, 0))
    a(num("0473", "RR input gain", "", -50, 50, 0))
    a(num("0474", "RX input bias", "", -50, 50, 0))
    a(num("0475", "RX input gain", "", -50, 50, 0))
    # 05xx acc/dec sets and pattern run
    pattern = ["Linear", "S-pattern 1", "S-pattern 2"]
    a(time_s("0500", "Acceleration time 2", "ACC2", dref="8009"))
    a(time_s("0501", "Deceleration time 2", "DEC2", dref="0500"))
    a(sel("0502", "Acc./dec. pattern 1", pattern))
    a(sel("0503", "Acc./dec. pattern 2", pattern))
    a(num("0504", "Acc./dec. set selection", "", 1, 4, 1))
    a(freq("0505", "Acc./dec. 1-2 switching frequency", default=0.0))
    a(num("0506", "S-pattern lower adjustment", "%", 0, 50, 10))
    a(num("0507", "S-pattern upper adjustment", "%", 0, 50, 10))
    a(time_s("0510", "Acceleration time 3", "ACC3", dref="8009"))
    a(time_s("0511", "Deceleration time 3", "DEC3", dref="0510"))
    a(sel("0512", "Acc./dec. pattern 3", pattern))
    a(freq("0513", "Acc./dec. 2-3 switching frequency", default=0.0))
    a(time_s("0514", "Acceleration time 4", "ACC4", dref="8009"))
    a(time_s("0515", "Deceleration time 4", "DEC4", dref="0514"))
    a(sel("0516", "Acc./dec. pattern 4", pattern))
    a(freq("0517", "Acc./dec. 3-4 switching frequency", default=0.0))
    a(sel("0520", "Pattern run", ["Off", "On"]))
    a(sel("0521", "Pattern run at stop", ["Reset at stop", "Continue after stop"]))
    for g in range(4):
        base = 530 + 10 * g
        a(num("%04d" % base, "Pattern group %d repeat count" % (g + 1), "", 1, 255, 1,
              help="Repeat count of pattern group %d; 255 repeats endlessly." % (g + 1)))
        for s in range(8):
            a(num("%04d" % (base + 1 + s), "Pattern group %d step %d" % (g + 1, s + 1), "", 0, 15, 0,
                  help="Preset speed run at this step; 0 skips the step."))
    for i in range(15):
        a(sel("%04d" % (570 + i), "Continuation mode of speed %d" % (i + 1),
              ["Time", "Until terminal", "Until stop", "Endless", "Next step on terminal"]))
    for i in range(15):
        a(P("%04d" % (585 + i), "Continuation time of speed %d" % (i + 1), None, "s", 0.1, 6000.0, 5.0, 10, byte="4"))
    # 06xx protection
    a(num("0600", "Motor overload level 1", "%", 10, 100, 100, title="THR"))
    a(num("0601", "Stall prevention level 1", "%", 10, 199, 150))
    a(sel("0602", "Trip retention", ["Cleared at power off", "Retained"]))
    a(sel("0603", "Emergency stop mode", ["Coast stop", "Deceleration stop", "DC braking stop"]))
    a(num("0604", "Emergency DC braking time", "s", 0, 20, 1.0, 10))
    a(sel("0605", "Output phase failure detection", ["Off", "At start", "Always", "At start and always",
                                                      "Cut-off detection", "Cut-off at start"]))
    a(num("0606", "Overload reduction start frequency", "Hz", 0, 30, 6.0, 100))
    a(num("0607", "Motor 150 % overload time", "s", 10, 2400, 300))
    a(sel("0608", "Input phase failure detection", ["Off", "On"], 1))
    a(num("0609", "Low current detection hysteresis", "%", 1, 20, 10))
    a(sel("0610", "Low current trip", ["Alarm only", "Trip"]))
    a(num("0611", "Low current detection level", "%", 0, 100, 0))
    a(num("0612", "Low current detection time", "s", 0, 255, 0))
    a(sel("0613", "Output short-circuit check at start", ["Each start", "First start only", "Each start (short)", "Off"]))
    a(sel("0615", "Over-torque trip", ["Alarm only", "Trip"]))
    a(num("0616", "Over-torque detection level", "%", 0, 250, 150))
    a(num("0618", "Over-torque detection time", "s", 0, 10, 0.5, 10))
    a(sel("0620", "Cooling fan control", ["Automatic", "Always on"]))
    a(num("0621", "Cumulative run time alarm", "x100 h", 0, 999.9, 610.0, 10, tmul="#.x"))
    a(num("0622", "Abnormal speed detection time", "s", 0.01, 100.0, 10.0, 100))
    a(num("0623", "Over-speed detection band", "Hz", 0, 30, 0, 100))
    a(num("0624", "Speed drop detection band", "Hz", 0, 30, 0, 100))
    a(sel("0625", "Under-voltage trip", ["Alarm only", "Trip"]))
    a(num("0626", "Over-voltage stall level", "%", 100, 150, 0, dref="8626"))
    a(num("0630", "Brake answer time", "s", 0, 10, 0, 10))
    a(sel("0645", "PTC thermal protection", ["Off", "Trip", "Alarm"]))
    a(num("0646", "PTC detection resistance", "ohm", 100, 9999, 3000))
    a(sel("0660", "Override addition input", ["Off", "Terminal VI", "Terminal II", "Terminal RR", "Terminal RX", "Panel"]))
    a(sel("0661", "Override multiplication input", ["Off", "Terminal VI", "Terminal II", "Terminal RR", "Terminal RX",
                                                     "Fixed value 0729"]))
    a(num("0670", "AM terminal meter selection", "", 0, 31, 2))
    a(num("0671", "AM terminal meter adjustment", "", 0, 1280, 512))
    a(num("0672", "AM terminal meter bias", "%", -10, 100, 0, 10))
    if cpu == "110":
        a(sel("0680", "Communication loss action", ["Continue", "Alarm", "Deceleration stop", "Coast stop"]))
        a(num("0681", "Communication loss time", "s", 0.1, 100.0, 1.0, 10))
        a(num("0682", "Panel key hold time", "s", 0, 5.0, 0.5, 100, tmul="#.xx"))
    # 07xx panel and display
    a(sel("0700", "Parameter setting prohibition", ["Writing allowed", "Writing prohibited"]))
    a(sel("0701", "Current/voltage display unit", ["%", "A/V"]))
    a(num("0702", "Frequency display multiplier", "", 0, 200, 0, 100, tmul="#.xx"))
    a(sel("0703", "Frequency display decimals", ["1 Hz", "0.1 Hz", "0.01 Hz"], 2))
    a(sel("0704", "Acc./dec. time display decimals", ["1 s", "0.1 s", "0.01 s"], 1))
    a(num("0710", "Monitor display mode", "", 0, 7, 0))
    for k in range(4):
        a(num("071%d" % (k + 1), "Status monitor %d item" % (k + 1), "", 0, 26, [1, 2, 3, 4][k]))
    a(num("0725", "Panel torque command", "%", 0, 250, 0, 10, memory="RAM"))
    a(num("0726", "Panel synchronized torque bias", "%", -250, 250, 0))
    a(num("0727", "Panel tension torque bias", "%", -250, 250, 0))
    a(num("0728", "Panel load sharing gain", "%", 0, 250, 100, 10))
    a(num("0729", "Override multiplication value", "%", -100, 100, 0))
    a(num("0730", "Panel operation prohibition", "", 0, 63, 0,
          help="Bit mask: 1 frequency setting, 2 parameter reading/writing, 4 monitor display, 8 run/stop keys, 16 reserved, 32 emergency stop."))
    a(sel("0732", "Local/remote key", ["Disabled", "Enabled"], 1))
    a(sel("0740", "Trace selection", ["Off", "At trip", "At trigger"], 1))
    a(num("0741", "Trace cycle", "ms", 4, 1000, 100))
    for k in range(4):
        a(num("074%d" % (k + 2), "Trace data %d" % (k + 1), "", 0, 49, k))
    # 08xx communication
    a(sel("0800", "Link baud rate", ["1200", "2400", "4800", "9600", "19200", "38400"], 3))
    a(sel("0801", "Link parity", ["None", "Even", "Odd"], 1))
    a(num("0802", "Inverter number", "", 0, 247, 0))
    a(num("0803", "Link error trip time", "s", 0, 100, 0))
    a(num("0805", "Link send waiting time", "s", 0, 2.0, 0, 1000))
    a(sel("0806", "Inverter-to-inverter link", ["Slave", "Master (frequency)", "Master (output frequency)",
                                                "Master (torque)", "Master (output torque)"]))
    a(sel("0829", "Link protocol", ["Inverter protocol", "MODBUS-RTU"]))
    a(num("0870", "Block write data 1", "", 0, 5, 0))
    a(num("0871", "Block write data 2", "", 0, 5, 0))
    a(num("0880", "Free notes", "", 0, 65535, 0, help="Free number for the user's notes; shown in hexadecimal on request."))
    # hidden: shipment defaults that depend on the capacity (never written)
    hidden = [
        num("8009", "Shipment acc./dec. time", "s", 0.1, 3600, 10.0, 10, byte="4", flag="1"),
        num("8016", "Shipment torque boost", "%", 0, 30, 6.0, 10, flag="1"),
        num("8306", "Shipment base voltage", "V", 50, 660, 200, flag="1"),
        num("8410", "Shipment leak inductance", "%", 0, 50, 0, 100, dref="8411", flag="1"),
        num("8411", "Leak inductance table value", "%", 0, 50, 10.0, 100, flag="1"),
        num("8415", "Shipment motor current", "A", 0.1, 200, 3.6, 10, flag="1"),
        num("8416", "Shipment no-load current", "%", 10, 90, 50, flag="1"),
        num("8417", "Shipment motor speed", "min-1", 100, 32000, 1690, flag="1"),
        num("8626", "Shipment over-voltage stall level", "%", 100, 150, 135, flag="1"),
    ]
    for k in range(12):
        hidden.append(num("80%02d" % (30 + k), "Factory adjustment %d" % (k + 1), "", 0, 65535, 32768 if k % 3 == 0 else 0))
    hidden.append(num("8050", "Current detection offset U", "", -512, 511, 0))
    hidden.append(num("8051", "Current detection offset W", "", -512, 511, 0))
    hidden.append(num("8052", "Voltage detection gain", "", 0.5, 1.5, 1.0, 1000, tmul="#.##x"))
    hidden.append(num("8053", "Thermal time constant", "s", 0, 65.535, 12.0, 1000, tmul="#.xxx"))
    hidden.append(num("8054", "Dead time compensation", "us", 0, 10, 3.0, 100, tmul="#.#xx"))
    L += hidden
    L += [
        P("FA00", "Link run command", None, "", 0, 65535, 0, 1, memory="RAM", flag="1",
          help="Run command word written over the link (bit 15 link command, bit 10 run, bit 9 reverse)."),
        P("FA01", "Link frequency command", None, "Hz", 0, 400.0, 0, 100, memory="RAM", flag="1"),
        P("FB05", "Capacity code", None, "", 0, 255, 0, 1, flag="1"),
        P("FB07", "Type code", None, "", 0, 255, 71, 1, flag="1"),
        P("FB58", "Older-model capacity code", None, "", 0, 255, 0, 1, flag="1"),
        P("FB91", "Hidden parameter access", None, "", 0, 999, 0, 1, memory="RAM", flag="1",
          help="Writing the access code opens the hidden parameters; writing 0 closes them."),
        P("FC10", "Trip history block", None, "", 0, 65535, 0, 1, memory="RAM", flag="1"),
    ]
    mon = [("FE00", "Output frequency monitor", "Hz", 100), ("FE01", "Status monitor", "", 1),
           ("FE02", "Frequency command monitor", "Hz", 100), ("FE03", "Output current monitor", "A", 10),
           ("FE04", "Output voltage monitor", "V", 10), ("FE05", "DC bus voltage monitor", "V", 10),
           ("FE06", "Input terminal monitor", "", 1), ("FE07", "Output terminal monitor", "", 1)]
    mon2 = [("FE10", "Past trip 1", "", 1), ("FE11", "Past trip 2", "", 1), ("FE12", "Past trip 3", "", 1),
            ("FE13", "Past trip 4", "", 1), ("FE14", "Cumulative run time", "h", 1),
            ("FE15", "Motor load factor", "%", 1), ("FE16", "Feedback frequency monitor", "Hz", 100),
            ("FE18", "Torque monitor", "%", 10), ("FE20", "Torque current monitor", "%", 10),
            ("FE21", "Inverter load factor", "%", 1), ("FE22", "Braking resistor load factor", "%", 1),
            ("FE23", "Input power monitor", "kW", 100), ("FE24", "Output power monitor", "kW", 100),
            ("FE33", "PG pulse counter", "", 1), ("FE35", "VI input monitor", "%", 1),
            ("FE36", "RR input monitor", "%", 1), ("FE37", "RX input monitor", "%", 1),
            ("FE47", "PG option monitor", "", 1)]
    for com, name, unit, mul in mon:
        L.append(P(com, name, None, unit, 0, 65535 / mul if mul > 1 else 65535, 0, mul, memory="RAM", flag="1"))
    L.append(P("FE08", "CPU version code", None, "", 0, 999, int(cpu), 1, flag="1"))
    for com, name, unit, mul in mon2:
        lo = -32768 / mul if com in ("FE18", "FE20", "FE37") else 0
        hi = 32767 / mul if lo < 0 else (65535 / mul if mul > 1 else 65535)
        L.append(P(com, name, None, unit, lo, hi, 0, mul, memory="RAM", flag="1"))
    L.append(P("FE70", "Inverter rated current", None, "A", 0, 999.9, 0, 10, flag="1"))
    return L


QV7_CAPS = [("S-A40", 1, 0), ("S-A75", 2, 0), ("2-A40", 11, 2), ("2-A75", 12, 3), ("2-1A5", 13, 4),
            ("2-2A2", 14, 5), ("2-3A7", 15, 6), ("4-A75", 42, 19), ("4-1A5", 43, 20), ("4-2A2", 44, 21),
            ("4-3A7", 45, 22), ("4-5A5", 46, 23), ("4-7A5", 47, 24), ("4-011", 48, 25), ("4-015", 49, 26)]


def qv7_cap_rows(c):
    v, kw = c.volts, c.kw
    return [
        ("8009", "ACC/DEC", 100 if kw <= 3.7 else 200),
        ("8016", "VB", int(round(boost(kw) * 10))),
        ("8306", "VLV", v),
        ("0300", "F300", 120 if kw <= 7.5 else 80),
        ("0308", "F308", brake_ohm(kw, v) * 10),
        ("0309", "F309", int(round(brake_kw(kw) * 100))),
        ("0402", "F402", int(round(r1_pct(kw) * 10))),
        ("0403", "F403", int(round(r1_pct(kw) * 0.8 * 10))),
        ("0404", "F404", int(round((180 - 6 * kw) * 10))),
        ("8411", "F411", int(round((12.0 - 0.4 * kw) * 100))),
        ("0412", "F412", int(round(kw * 100))),
        ("8415", "F415", int(round(motor_amps(kw, v) * 10))),
        ("8416", "F416", 60 if kw <= 0.75 else 50 if kw <= 3.7 else 40),
        ("8417", "F417", SPEED_4P[kw]),
        ("8626", "F626", 135 if c.vclass == 2 else 140),
        ("FB05", "FB05", c.code),
        ("FB58", "FB58", c.old_code),
        ("FE70", "FE70", int(round(inv_amps(kw, v) * 10))),
    ]


# The reduced type QM3 --------------------------------------------------------

def qm3_params():
    L = []
    a = L.append
    a(sel("0000", "Automatic acceleration/deceleration", ["Off", "Automatic"], title="AU1"))
    a(sel("0003", "Run command mode", ["Terminal block", "Operation panel"], 1, title="CMOD"))
    # Without 0207, 0004 = 0 is the terminal command (the signal in 0200 where
    # the type has it): the panel has a code of its own.
    a(sel("0004", "Frequency setting mode 1", ["Terminal VI", "Panel", "Volume"], 2, title="FMOD"))
    a(num("0005", "FM terminal meter selection", "", 0, 15, 0, title="FMSL"))
    a(num("0006", "FM terminal meter adjustment", "", 0, 1280, 512, title="FM"))
    a(sel("0007", "Default setting", ["Off", "50 Hz defaults", "60 Hz defaults", "Shipment setting"], title="TYP", flag="1"))
    a(sel("0008", "Panel run direction", ["Forward", "Reverse"], title="FR", empty=True))
    a(time_s("0009", "Acceleration time 1", "ACC", dref="8009"))
    a(time_s("0010", "Deceleration time 1", "DEC", dref="0009"))
    a(freq("0011", "Maximum frequency", "FH", 80.0, 30.0, 200.0, href=None))
    a(freq("0012", "Upper limit frequency", "UL", 60.0, 0.5))
    a(freq("0013", "Lower limit frequency", "LL", 0.0, href="0012"))
    a(freq("0014", "Base frequency 1", "VL", 60.0, 25.0, 200.0, href=None))
    a(sel("0015", "Control mode", ["Constant torque V/f", "Variable torque V/f", "Automatic boost"], title="PT"))
    a(num("0016", "Manual torque boost 1", "%", 0, 30, 0, 10, title="VB", dref="8016"))
    a(num("0017", "Motor overload characteristic", "", 0, 7, 0, title="OLM"))
    for i in range(4):
        a(freq("%04d" % (18 + i), "Preset speed %d" % (i + 1), "SR%d" % (i + 1), 0.0, href="0012", lref="0013"))
    a(freq("0100", "Low-speed signal frequency", default=0.0))
    a(freq("0101", "Speed reach frequency", default=0.0))
    # F forward, R reverse, S1-S2 preset speeds 1-2.
    for n, d in zip(range(4), [2, 3, 6, 7]):
        a(term_in("011%d" % n, n + 1, d))
    for n, d in zip(range(2), [4, 10]):
        a(term_out("013%d" % n, n + 1, d))
    a(num("0201", "VI point 1 input", "%", 0, 100, 0))
    a(freq("0202", "VI point 1 frequency", default=0.0))
    a(num("0203", "VI point 2 input", "%", 0, 100, 100))
    a(freq("0204", "VI point 2 frequency", default=60.0))
    a(freq("0240", "Starting frequency", default=0.5, hi=10.0, href=None))
    a(freq("0250", "DC braking start frequency", default=0.0))
    a(num("0251", "DC braking current", "%", 0, 100, 50))
    a(P("0252", "DC braking time", None, "s", 0, 20.0, 1.0, 10, byte="4"))
    a(freq("0260", "Jog run frequency", default=5.0, hi=20.0, href=None))
    a(sel("0261", "Jog stop pattern", ["Deceleration stop", "Coast stop"]))
    # QM3 picks its carrier frequency from a list (Flug(f300), [Cf Set]).
    a(sel("0300", "PWM carrier frequency", CARRIER_CHOICES, 5))
    a(sel("0301", "Auto restart", ["Off", "After momentary stop"]))
    a(num("0303", "Retry count", "", 0, 10, 0))
    a(sel("0304", "Dynamic braking", ["Off", "On"]))
    a(sel("0305", "Over-voltage stall", ["On", "Off"]))
    a(num("0306", "Base frequency voltage 1", "V", 50, 500, 0, title="VLV", dref="8306"))
    # QM3 keeps the braking resistor as the share it may brake (Flug(f308) = 2)
    # and its capacity in watts.
    a(num("0308", "Braking resistor duty", "%", 1, 100, 5))
    a(num("0309", "Braking resistor capacity", "W", 10, 30000, 120))
    a(sel("0311", "Run direction prohibition", ["None", "Reverse prohibited", "Forward prohibited"], empty=True))
    a(sel("0360", "PID control", ["Off", "Feedback VI"]))
    a(num("0362", "PID proportional gain", "", 0.01, 100.0, 0.30, 100))
    a(num("0363", "PID integral gain", "", 0.01, 100.0, 0.20, 100))
    a(num("0366", "PID differential gain", "", 0.0, 2.55, 0.0, 100))
    a(num("0402", "Primary resistance", "%", 0, 30, 5.0, 10))
    a(num("0411", "Number of motor poles", "", 2, 16, 4))
    a(num("0412", "Motor rated capacity", "kW", 0.1, 30.0, 0.75, 100))
    a(num("0415", "Motor rated current", "A", 0.1, 200.0, 0, 10, dref="8415"))
    a(time_s("0500", "Acceleration time 2", "ACC2", dref="8009"))
    a(time_s("0501", "Deceleration time 2", "DEC2", dref="0500"))
    a(sel("0502", "Acc./dec. pattern 1", ["Linear", "S-pattern 1", "S-pattern 2"]))
    a(num("0600", "Motor overload level 1", "%", 10, 100, 100, title="THR"))
    a(num("0601", "Stall prevention level 1", "%", 10, 199, 150))
    a(sel("0602", "Trip retention", ["Cleared at power off", "Retained"]))
    a(sel("0603", "Emergency stop mode", ["Coast stop", "Deceleration stop"]))
    a(sel("0605", "Output phase failure detection", ["Off", "At start"]))
    a(num("0606", "Overload reduction start frequency", "Hz", 0, 30, 6.0, 100))
    a(num("0626", "Over-voltage stall level", "%", 100, 150, 135))
    a(sel("0700", "Parameter setting prohibition", ["Writing allowed", "Writing prohibited"]))
    a(sel("0701", "Current/voltage display unit", ["%", "A/V"]))
    a(num("0710", "Monitor display mode", "", 0, 7, 0))
    a(num("0711", "Status monitor 1 item", "", 0, 12, 1))
    # Each names the box of the panel operation dialog that writes it.
    for com, name in [("0730", "Panel run/stop operation prohibition"), ("0733", "Panel frequency setting prohibition"),
                      ("0734", "Parameter reading/writing prohibition"), ("0735", "Monitor display prohibition"),
                      ("0736", "Emergency stop key prohibition")]:
        a(sel(com, name, ["Allowed", "Prohibited"]))
    a(sel("0800", "Link baud rate", ["1200", "2400", "4800", "9600", "19200"], 3))
    a(sel("0801", "Link parity", ["None", "Even", "Odd"], 1))
    a(num("0802", "Inverter number", "", 0, 63, 0))
    a(num("0803", "Link error trip time", "s", 0, 100, 0))
    L += [
        num("8009", "Shipment acc./dec. time", "s", 0.1, 3600, 10.0, 10, byte="4", flag="1"),
        num("8016", "Shipment torque boost", "%", 0, 30, 6.0, 10, flag="1"),
        num("8306", "Shipment base voltage", "V", 50, 500, 200, flag="1"),
        num("8415", "Shipment motor current", "A", 0.1, 200, 3.6, 10, flag="1"),
        num("8030", "Factory adjustment 1", "", 0, 65535, 32768),
        num("8031", "Factory adjustment 2", "", 0, 65535, 0),
        P("FB05", "Capacity code", None, "", 0, 255, 0, 1, flag="1"),
        P("FB07", "Type code", None, "", 0, 255, 33, 1, flag="1"),
        P("FB91", "Hidden parameter access", None, "", 0, 999, 0, 1, memory="RAM", flag="1"),
        P("FE00", "Output frequency monitor", None, "Hz", 0, 655.35, 0, 100, memory="RAM", flag="1"),
        P("FE01", "Status monitor", None, "", 0, 65535, 0, 1, memory="RAM", flag="1"),
        P("FE02", "Frequency command monitor", None, "Hz", 0, 655.35, 0, 100, memory="RAM", flag="1"),
        P("FE03", "Output current monitor", None, "A", 0, 6553.5, 0, 10, memory="RAM", flag="1"),
        P("FE08", "CPU version code", None, "", 0, 999, 200, 1, flag="1"),
        P("FE10", "Past trip 1", None, "", 0, 65535, 0, 1, memory="RAM", flag="1"),
        P("FE70", "Inverter rated current", None, "A", 0, 999.9, 0, 10, flag="1"),
    ]
    return L


QM3_CAPS = [("2-A40", 11), ("2-A75", 12), ("2-1A5", 13), ("4-A75", 42), ("4-1A5", 43)]


def qm3_cap_rows(c):
    v, kw = c.volts, c.kw
    return [
        ("8009", "ACC/DEC", 100),
        ("8016", "VB", int(round(boost(kw) * 10))),
        ("8306", "VLV", v),
        ("0300", "F300", 5),
        ("0308", "F308", brake_duty(kw, c.vclass)),
        ("0309", "F309", int(round(brake_kw(kw) * 1000))),
        ("0402", "F402", int(round(r1_pct(kw) * 100))),
        ("0412", "F412", int(round(kw * 100))),
        ("8415", "F415", int(round(motor_amps(kw, v) * 10))),
        ("FB05", "FB05", c.code),
        ("FE70", "FE70", int(round(inv_amps(kw, v) * 10))),
    ]


# The older type QL2 (code 65 in FB05, capacity in FB58, no FB07) -------------

# Its terminal function codes are list positions 0 to 8 (inputs) and 0 to 6 (output).
QL2_INPUT_CODES = 9
QL2_OUTPUT_CODES = 7


def ql2_term_in(com, n, default):
    return num(com, "Input terminal %d function" % n, "", 0, QL2_INPUT_CODES - 1, default,
               help="Function code of input terminal %d, 0 to %d." % (n, QL2_INPUT_CODES - 1))


def ql2_term_out(com, n, default):
    return num(com, "Output terminal %d function" % n, "", 0, QL2_OUTPUT_CODES - 1, default,
               help="Function code of output terminal %d, 0 to %d." % (n, QL2_OUTPUT_CODES - 1))


def ql2_params():
    L = [
        sel("0000", "Automatic acceleration/deceleration", ["Off", "Automatic"], title="AU1"),
        sel("0003", "Run command mode", ["Terminal block", "Operation panel"], 1, title="CMOD"),
        sel("0004", "Frequency setting mode", ["Terminal VI", "Panel", "Volume"], 2, title="FMOD"),
        sel("0008", "Panel run direction", ["Forward", "Reverse"], title="FR", empty=True),
        time_s("0009", "Acceleration time 1", "ACC", dref="8009"),
        time_s("0010", "Deceleration time 1", "DEC", dref="8009"),
        freq("0011", "Maximum frequency", "FH", 80.0, 30.0, 120.0, href=None),
        freq("0012", "Upper limit frequency", "UL", 60.0, 0.5),
        freq("0013", "Lower limit frequency", "LL", 0.0, href="0012"),
        freq("0014", "Base frequency", "VL", 60.0, 25.0, 120.0, href=None),
        num("0016", "Manual torque boost", "%", 0, 30, 5.0, 10, title="VB"),
        freq("0018", "Preset speed 1", "SR1", 0.0, href="0012", lref="0013"),
        freq("0019", "Preset speed 2", "SR2", 0.0, href="0012", lref="0013"),
        freq("0020", "Preset speed 3", "SR3", 0.0, href="0012", lref="0013"),
        # F forward, R reverse, S1-S2 preset speeds 1-2; OUT fault. The limits are
        # the function lists of the terminal room (unpaired codes).
        ql2_term_in("0110", 1, 2), ql2_term_in("0111", 2, 3), ql2_term_in("0112", 3, 5), ql2_term_in("0113", 4, 6),
        ql2_term_out("0130", 1, 3),
        num("0201", "VI point 1 input", "%", 0, 100, 0),
        freq("0202", "VI point 1 frequency", default=0.0),
        num("0203", "VI point 2 input", "%", 0, 100, 100),
        freq("0204", "VI point 2 frequency", default=60.0),
        freq("0250", "DC braking start frequency", default=0.0),
        num("0251", "DC braking current", "%", 0, 100, 50),
        P("0252", "DC braking time", None, "s", 0, 10.0, 1.0, 10, byte="4"),
        num("0300", "PWM carrier frequency", "kHz", 2.0, 12.0, 8.0, 10),
        sel("0301", "Auto restart", ["Off", "On"]),
        sel("0304", "Dynamic braking", ["Off", "On"]),
        num("0308", "Braking resistance", "ohm", 1.0, 1000.0, 200.0, 10),
        num("0600", "Motor overload level", "%", 10, 100, 100, title="THR"),
        sel("0700", "Parameter setting prohibition", ["Writing allowed", "Writing prohibited"]),
        num("8009", "Shipment acc./dec. time", "s", 0.1, 3600, 10.0, 10, byte="4", flag="1"),
        P("FB05", "Type marker", None, "", 0, 255, 65, 1, flag="1"),
        P("FB58", "Capacity code", None, "", 0, 255, 0, 1, flag="1"),
        P("FB91", "Hidden parameter access", None, "", 0, 999, 0, 1, memory="RAM", flag="1"),
        P("FE00", "Output frequency monitor", None, "Hz", 0, 655.35, 0, 100, memory="RAM", flag="1"),
        P("FE03", "Output current monitor", None, "A", 0, 6553.5, 0, 10, memory="RAM", flag="1"),
        P("FE08", "CPU version code", None, "", 0, 999, 90, 1, flag="1"),
    ]
    return L


QL2_CAPS = [("2-A75", 3), ("2-2A2", 5), ("4-2A2", 21)]


def ql2_cap_rows(c):
    return [
        ("8009", "ACC/DEC", 100),
        ("0300", "F300", 80),
        ("0308", "F308", brake_ohm(c.kw, c.volts) * 10),
        ("FB58", "FB58", c.code),
    ]


def build_types():
    full_menu = {"Std%d" % i: 1 for i in range(1, 11)}
    full_menu.update({"Adv%d" % i: 1 for i in range(1, 14)})
    qm3_menu = {"Std1": 1, "Std2": 1, "Std3": 1, "Std4": 1, "Std5": 1, "Std7": 1, "Std8": 1, "Std10": 1,
                "Adv1": 1, "Adv3": 1, "Adv7": 1}
    ql2_menu = {"Std1": 1, "Std3": 1, "Std8": 1}
    types = {
        "QV7": InvType("QV7", 71, [Cap(n, c, o) for n, c, o in QV7_CAPS],
                       [("100", 100, qv7_params("100")), ("110", 110, qv7_params("110"))],
                       full_menu, qv7_cap_rows),
        "QM3": InvType("QM3", 33, [Cap(n, c) for n, c in QM3_CAPS],
                       [("200", 200, qm3_params())], qm3_menu, qm3_cap_rows),
        "QL2": InvType("QL2", 65, [Cap(n, c) for n, c in QL2_CAPS],
                       [("090", 90, ql2_params())], ql2_menu, ql2_cap_rows),
    }
    # The full type opens the variant torque-up dialog.
    types["QV7"].param_info = {"Flug(Adv1)": 1}
    types["QM3"].param_info = {"Flug(Adv1)": 0}
    import rooms  # the rooms build on this module
    for t in types.values():
        t.param_info.update(rooms.param_info(t.name))
        t.menu.update(rooms.menu(t.name))
        for i, (cpu, code, params) in enumerate(t.cpus):
            extra = {p.com: p for p in rooms.params(t.name, cpu)}
            params = [extra.pop(p.com, p) for p in params]
            params = sorted(params + list(extra.values()), key=lambda p: (not p.com.startswith("0"), int(p.com, 16)))
            user = [p for p in params if p.com.startswith("0")]
            hidden = sorted((p for p in params if not p.com.startswith("0")), key=lambda p: int(p.com, 16))
            assert params[:len(user)] == user, t.name
            t.cpus[i] = (cpu, code, user + hidden)
    return types
