/*
 * Gives the terminal tests a parameter source whose contents and traffic they control. A test adds
 * parameters to the port, passes it to the code as a table::ParaIO, and can then inspect the reads
 * and writes logged in call order. The helpers turn lists of keys and values into an INI file and
 * return its path for the loader.
 */
#pragma once
// An I/O object over parameters kept in memory, and type-info files written for a test.
#include <QMap>
#include <QStringList>
#include <vector>

#include "platform/ini_file.h"
#include "support/temp_workdir.h"
#include "table/para_io.h"

namespace terminal_tests {

struct FakeParam {
    QString comNo;
    int low = 0, high = 255;
    double mul = 1;
    bool user = true;
    double value = 0;
};

struct Write {
    bool online;
    int index;
    QString command;
    double raw;
    bool operator==(const Write&) const = default;
};

class FakePort final : public table::ParaIO {
public:
    // Adds a parameter; its index is its position.
    int add(FakeParam p) {
        params.push_back(p);
        return int(params.size()) - 1;
    }
    // The query is padded to four characters but the stored number is not: "110" finds a parameter
    // added as "0110", while one added as "110" is never found. Of duplicates the first wins.
    int Find(const QString& comNo) const override {
        QString c = comNo;
        while (c.size() < 4) c.prepend('0');
        for (size_t i = 0; i < params.size(); ++i)
            if (params[i].comNo == c) return int(i);
        return -1;
    }
    bool IsUserParameter(int i) const override { return valid(i) && params[i].user; }
    // An index out of range gives a limit of 0, not an empty optional.
    std::optional<double> LowLimit(int i) const override { return valid(i) ? params[i].low : 0; }
    std::optional<double> HighLimit(int i) const override { return valid(i) ? params[i].high : 0; }
    double Mul(int i) const override { return valid(i) ? params[i].mul : 1; }
    double Read(bool online, int i) const override {
        // Logged before the index is checked, so a bad index shows up too. The raw field is 0
        // here, not the value returned.
        reads.push_back(terminal_tests::Write{online, i, "R", 0});
        return valid(i) ? params[i].value : 0;
    }
    void Write(bool online, int i, const QString& command, double raw) const override {
        // The struct needs its qualified name because the member function Write hides it.
        writes.push_back(terminal_tests::Write{online, i, command, raw});
        if (valid(i)) params[i].value = raw;
    }
    bool valid(int i) const { return i >= 0 && i < int(params.size()); }

    // Mutable because the overrides that log and store are const.
    mutable std::vector<FakeParam> params;
    mutable std::vector<terminal_tests::Write> reads, writes;
};

// A type-info file from sections of "key=value" lines, written into the working
// folder.
inline QString writeTypeInfo(testing_ui::TempWorkDir& wd, const QList<QPair<QString, QStringList>>& sections,
                             const QString& name = "type.ini") {
    QByteArray out;
    for (const auto& [section, lines] : sections) {
        out += "[" + section.toUtf8() + "]\r\n";
        for (const QString& l : lines) out += l.toUtf8() + "\r\n";
        out += "\r\n";
    }
    wd.write(name, out);
    return wd.file(name);
}

// "k0=v0", ... for keys and values given side by side.
inline QStringList pairs(const QStringList& keys, const QStringList& values) {
    QStringList out;
    // A key without a value becomes "key=", and surplus values are dropped.
    for (int i = 0; i < keys.size(); ++i) out << keys[i] + "=" + (i < values.size() ? values[i] : QString());
    return out;
}

}  // namespace terminal_tests
