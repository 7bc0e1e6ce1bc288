#pragma once
// What the terminal routines need of the parameters: the look-up by number, the
// limits and scale, and the read and write of a value. The program's port goes
// through the store and the value routines; tests put a port of their own in.
#include <QString>

namespace terminals {

class ParameterPort {
public:
    virtual ~ParameterPort() = default;
    // Index of the parameter with that communication number, or -1.
    virtual int find(const QString& comNo) const = 0;
    // A parameter the user may see and change (not a hidden one such as FB91).
    virtual bool isUserParameter(int index) const = 0;
    // The raw lower and upper limit (LValue, HValue).
    virtual int lowLimit(int index) const = 0;
    virtual int highLimit(int index) const = 0;
    // Mul; 1 when it is missing, not a number or 0.
    virtual double mul(int index) const = 0;
    virtual double read(bool online, int index) = 0;
    virtual void write(bool online, int index, const QString& command, double raw) = 0;
};

// The port the forms use: the store and the value routines of the table, unless a
// test set another (nullptr gives the store's back).
ParameterPort& TerminalParameters();
void SetTerminalParameters(ParameterPort* port);

// The parameter that a terminal key or an analog-mode value names: the key with
// its first character replaced by "0" ("F110" names 0110). An empty key, the
// placeholder "999" and anything that is no user parameter name nothing (-1), so
// that type data cannot aim a write at a hidden parameter.
int TerminalParameter(const ParameterPort& port, const QString& key);

}  // namespace terminals
