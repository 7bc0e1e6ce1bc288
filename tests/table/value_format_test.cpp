// Value conversions of the parameter table: the pure routines first, then the
// table window's members on a hand-filled store.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "table/data_form.h"
#include "store/run_state.h"
#include "support/scripted_ui.h"
#include "support/store_fixture.h"
#include "support/temp_workdir.h"
#include "table/para_io.h"
#include "table/parameter_table.h"
#include "table/value_format.h"

using namespace table;
using namespace store;

namespace vf = value_format;
using testing_ui::ScriptedUi;
using testing_ui::TempWorkDir;

namespace {

// ---------------------------------------------------------------- display text

// The value an entry writes: the typed number at its edit's decimals and the
// parameter's step; where that rounds past a limit the parameter takes, the
// typed number itself at the step; nothing where the number typed lies past a
// limit, however little, or where neither is inside.
TEST(TakenEntry, AtTheEditsDecimalsOrInFullAtALimitTheyRoundPast) {
    const auto upTo = [](double low, double high) {
        return [low, high](double v) { return v >= low - 1e-9 && v <= high + 1e-9; };
    };
    const struct {
        double typed;
        int decimals;       // -1: the edit keeps the text as typed
        double perUnit;     // raw units of one shown unit (0: none)
        double low, high;
        std::optional<double> taken;
    } cases[] = {
        {50.55, 1, 100, 0.5, 50.55, 50.55},     // the limit itself, past its tenth
        {50.554, 1, 100, 0.5, 50.55, {}},       // past it by less than the parameter's step
        {50.556, 1, 100, 0.5, 50.55, {}},       // a hundredth past it
        {50.549, 1, 100, 0.5, 50.55, 50.5},
        {50.5, 1, 100, 0.5, 50.55, 50.5},
        {50.54, 1, 100, 0.5, 50.55, 50.5},      // inside: at the edit's tenth
        {0.46, 1, 100, 0.5, 50.55, {}},         // below the low limit, though its tenth lies on it
        {0.5, 1, 100, 0.5, 50.55, 0.5},
        {0.44, 1, 100, 0.5, 50.55, {}},
        {99.6, 1, 1, 0, 100, 100},              // whole percent shown with a tenth
        {100, 1, 1, 0, 100, 100},
        {100.1, 1, 1, 0, 100, {}},              // one shown step past, though it rounds to the limit
        {100.5, 1, 1, 0, 100, {}},
        {80.04, 1, 100, 0, 80, {}},             // past by less than the shown step
        {80.1, 1, 100, 0, 80, {}},
        {80, 1, 100, 0, 80, 80},
        {79.96, 1, 100, 0, 80, 80},             // inside: shown (and written) as the limit
        {-0.04, 1, 100, 0, 80, {}},
        {16.4, 0, 1, 2, 16, {}},                // a whole number past the edit's whole step
        {15.6, 0, 1, 2, 16, 16},
        {12.345, -1, 100, 0, 20, 12.35},        // as typed, at the step (0.01)
        {12.3, -1, 0, 0, 20, 12.3},             // no step
        {-0.1, 1, 100, 0, 20, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::optional<double> taken = TakenEntry(c.typed, c.decimals, c.perUnit, upTo(c.low, c.high));
        ASSERT_EQ(taken.has_value(), c.taken.has_value());
        if (taken) {
            EXPECT_NEAR(*taken, *c.taken, 1e-9);
        }
    }
}

// The raw value of an entry is the number typed times the step, a whole value
// only where floating point missed one: a number typed between two raw steps
// stays between them.
TEST(TakenEntry, TheRawValueOfAnEntryIsWholeOnlyWhereTheNumberIs) {
    const struct {
        double v, perUnit, raw;
    } cases[] = {
        {45.44, 100, 4544},   {80.04, 100, 8004},     {0.07, 100, 7},          {80.004, 100, 8000.4},
        {100.1, 1, 100.1},    {-0.04, 100, -4},       {4294967295, 1, 4294967295}, {16.4, 1, 16.4},
        {12.3, 0, 12.3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.v);
        const double raw = EntryRaw(c.v, c.perUnit);
        if (c.raw == std::round(c.raw)) EXPECT_EQ(raw, c.raw);
        else EXPECT_NEAR(raw, c.raw, 1e-9) << "kept between the steps";
    }
}

TEST(DisplayText, FormatsSignsEdgesAndDecimalComma) {
    struct Case {
        double display;
        const char* tmul;
        bool comma;
        const char* expected;
    };
    const Case cases[] = {
        {1.5, "#.#", false, "     1.5"},
        {1.5, "#.#", true, "     1,5"},
        {1.5, "#", false, "       2"},  // half away from zero
        {2.5, "#", false, "       3"},
        {-2.5, "#", false, "      -3"},
        {1234, "#", true, "    1234"},  // no point, nothing to replace
        {0, "#", false, "       0"},
        {0, "#.###", true, "   0,000"},
        {-1.25, "#.#x", false, "   -1.25"},
        {-1.25, "#.#x", true, "   -1,25"},
        {-0.04, "#.#", false, "     0.0"},  // rounds to zero: no minus sign
        {-0.05, "#.#", false, "    -0.1"},
        {0.125, "#.##", false, "    0.13"},
        {1.005, "#.##", false, "    1.01"},  // 1.00499999... in binary, 1.005 as a value
        {31 / 10.0, "#.x", false, "     3.1"},
        {0.1 + 0.2, "#.xx", false, "    0.30"},
        {7 / 1000.0, "#.xxx", false, "   0.007"},
        {12.3456, "#.##x", false, "  12.346"},
        {12.3456, "#.#xx", true, "  12,346"},
        {9.995, "#.##", false, "   10.00"},  // carry into the integer part
        {99999.96, "#.#", false, "100000.0"},
        {4294967295.0, "#.#", false, "4294967295.0"},  // wider than eight: never cut
        {4294967295.0, "#", false, "4294967295"},
        {-2147483648.0, "#.##", true, "-2147483648,00"},
        {1e20, "#", false, "100000000000000000000"},
        {1.5, "#.X", false, "       2"},  // keys are case-sensitive
        {1.5, "", false, "       2"},
        {1.5, "#.####", false, "       2"},
        {std::numeric_limits<double>::infinity(), "#.#", false, "     INF"},
        {-std::numeric_limits<double>::infinity(), "#.#", false, "    -INF"},
        {std::nan(""), "#.#", false, "     NAN"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vf::FormatDisplay(c.display, c.tmul, c.comma), QString(c.expected))
            << c.display << " " << c.tmul << (c.comma ? " comma" : "");
}

TEST(DisplayText, DecimalsOfEveryFormatKey) {
    const std::pair<const char*, int> keys[] = {
        {"#.#", 1}, {"#.##", 2}, {"#.###", 3}, {"#.x", 1}, {"#.xx", 2}, {"#.xxx", 3}, {"#.#x", 2},
        {"#.#xx", 3}, {"#.##x", 3}, {"#", 0}, {"", 0}, {"#.XX", 0}, {" #.#", 0}, {"#.#xxx", 0}, {"0.0", 0},
    };
    for (const auto& [key, decimals] : keys) EXPECT_EQ(vf::Decimals(key), decimals) << key;
}

// ---------------------------------------------------------------- numbers from text

// A raw value over its scale shows the same digits in the table and in every
// dialog's edit: rounded half away from zero as the decimal number it stands for,
// whichever side of it the nearest double lies.
TEST(DisplayText, TheTableAndTheDialogsRoundARawValueAlike) {
    struct Case {
        double raw, scale;
        const char* tmul;
        const char* shown;
    };
    const Case cases[] = {
        {6055, 100, "#.#", "60.6"},    // 60.549999... as a double
        {125, 100, "#.#", "1.3"},      // 1.25 exactly
        {-6055, 100, "#.#", "-60.6"},
        {-125, 100, "#.#", "-1.3"},
        {6045, 100, "#.#", "60.5"},    // 60.450000...01 as a double: still the digits decide
        {1005, 1000, "#.##", "1.01"},
        {-4, 100, "#.#", "0.0"},       // rounds to zero: no minus sign
        {95, 1000, "#.#", "0.1"},
        {31, 10, "#.x", "3.1"},
        {6055, 100, "#", "61"},
        {65535, 100, "#.##", "655.35"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1 / %2 as %3").arg(c.raw).arg(c.scale).arg(c.tmul).toStdString());
        const double display = c.raw / c.scale;
        EXPECT_EQ(vf::FixedText(display, vf::Decimals(c.tmul)), QString(c.shown));
        EXPECT_EQ(vf::FormatDisplay(display, c.tmul, false).trimmed(), QString(c.shown));
        // The edit shows the system's separator; the test runs with ".".
        EXPECT_EQ(vf::EditText(display, vf::Decimals(c.tmul)), QString(c.shown));
    }
}

TEST(NumberText, AcceptsNumbersWithEitherPointAndRefusesTheRest) {
    struct Case {
        const char* text;
        char point;
        std::optional<double> expected;
    };
    const Case cases[] = {
        {"12", '.', 12},
        {" 12 ", '.', 12},
        {"-3.5", '.', -3.5},
        {"+4", '.', 4},
        {".5", '.', 0.5},
        {"1e3", '.', 1000},
        {"4294967295", '.', 4294967295.0},
        {"     1.5", '.', 1.5},  // a formatted cell
        {"1,5", ',', 1.5},
        {"1.5", ',', 1.5},      // the store's own texts keep "."
        {"1,5", '.', std::nullopt},
        {"1,000", '.', std::nullopt},
        {"1.000,5", ',', std::nullopt},
        {"", '.', std::nullopt},
        {"   ", '.', std::nullopt},
        {"abc", '.', std::nullopt},
        {"12abc", '.', std::nullopt},
        {"h1F", '.', std::nullopt},
        {"0x1F", '.', std::nullopt},
        {"--1", '.', std::nullopt},
        {"+-1", '.', std::nullopt},
        {"+", '.', std::nullopt},
        {"inf", '.', std::nullopt},
        {"nan", '.', std::nullopt},
        {"1e999", '.', std::nullopt},
        {"Err.", '.', std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(vf::ParseNumber(c.text, QChar(c.point)), c.expected) << c.text;
}

TEST(NumberText, LeadingIntegerOfAnyText) {
    const std::pair<const char*, double> cases[] = {
        {"37.9", 37}, {"-3", -3}, {"+5x", 5}, {"  12 ", 12}, {"abc", 0}, {"", 0}, {"-", 0}, {"-0", 0},
        {"4294967295", 4294967295.0}, {"1e3", 1}, {"- 5", 0},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(vf::LeadingInteger(text), expected) << text;
}

// ---------------------------------------------------------------- hexadecimal

TEST(HexText, RawToHexAtTheEdges) {
    const std::pair<double, const char*> good[] = {
        {0, "0"},
        {-0.0, "0"},
        {255, "FF"},
        {4096, "1000"},
        {31, "1F"},
        {-1, "FFFFFFFF"},
        {-2147483648.0, "80000000"},
        {2147483647.0, "7FFFFFFF"},
        {2147483648.0, "80000000"},  // unsigned 32-bit values keep their digits
        {4294967295.0, "FFFFFFFF"},
        {7.000000000000001, "7"},  // residue of a scaled value
        {0.1 * 3 * 10, "3"},
    };
    for (const auto& [raw, hex] : good) EXPECT_EQ(vf::RawToHex(raw), std::optional<QString>(hex)) << raw;

    const double bad[] = {4294967296.0, -2147483649.0, 1.5, -0.5, 1e15, std::nan(""),
                          std::numeric_limits<double>::infinity()};
    for (double raw : bad) EXPECT_EQ(vf::RawToHex(raw), std::nullopt) << raw;
}

TEST(HexText, HexToRawSignedAndUnsigned) {
    struct Case {
        const char* digits;
        std::optional<double> asUnsigned;
        std::optional<double> asSigned;
    };
    const Case cases[] = {
        {"ffffffff", 4294967295.0, -1},
        {"FFFFFFFF", 4294967295.0, -1},
        {"000000FF", 255, 255},
        {"0000000000ff", 255, 255},  // leading zeros do not count
        {"0", 0, 0},
        {"00000000", 0, 0},
        {"1f", 31, 31},
        {"7FFFFFFF", 2147483647.0, 2147483647.0},
        {"80000000", 2147483648.0, -2147483648.0},
        {"FFFF", 65535, 65535},  // a 32-bit pattern: no 16-bit sign
        {"", std::nullopt, std::nullopt},
        {"123456789", std::nullopt, std::nullopt},  // nine significant digits
        {"G", std::nullopt, std::nullopt},
        {" FF", std::nullopt, std::nullopt},
        {"FF ", std::nullopt, std::nullopt},
        {"-1", std::nullopt, std::nullopt},
        {"0x1F", std::nullopt, std::nullopt},
        {"h1F", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(vf::HexToRaw(c.digits, false), c.asUnsigned) << c.digits << " unsigned";
        EXPECT_EQ(vf::HexToRaw(c.digits, true), c.asSigned) << c.digits << " signed";
    }
}

TEST(HexText, EveryValueOfItsRangeComesBackUnchanged) {
    // What the hex display shows must read back as the same raw value.
    const double unsignedValues[] = {0, 1, 255, 65535, 2147483647.0, 2147483648.0, 4294967294.0, 4294967295.0};
    for (double v : unsignedValues) {
        const auto hex = vf::RawToHex(v);
        ASSERT_TRUE(hex) << v;
        EXPECT_EQ(vf::HexToRaw(*hex, false), v) << v;
    }
    const double signedValues[] = {-2147483648.0, -65536, -1, 0, 1, 2147483647.0};
    for (double v : signedValues) {
        const auto hex = vf::RawToHex(v);
        ASSERT_TRUE(hex) << v;
        EXPECT_EQ(vf::HexToRaw(*hex, true), v) << v;
    }
    EXPECT_EQ(vf::RawToBits(4294967295.0), std::optional<quint32>(0xFFFFFFFFu));
    EXPECT_EQ(vf::RawToBits(-1), std::optional<quint32>(0xFFFFFFFFu));
    EXPECT_EQ(vf::RawFromBits(0xFFFFFFFFu, false), 4294967295.0);
    EXPECT_EQ(vf::RawFromBits(0xFFFFFFFFu, true), -1);
}

// ---------------------------------------------------------------- store fixture

// One parameter row of the store; limits and shipment value are raw texts or, with
// a rule other than "0", communication numbers.
struct Param {
    QString comNo = QString();
    QString value = "0";
    QString high = "100";
    QString low = "0";
    QString hIndex = "0";
    QString lIndex = "0";
    QString dIndex = "0";
    QString def = "0";
    QString tmul = "#";
    QString mul = "1";
    QString lvalue = "0";
};

class TableValues : public ::testing::Test {
protected:
    void SetUp() override {
        work.write("lng/English.ini", testing_ui::numberedLanguageFile());
        LangFile = work.file("lng/English.ini");
        testing_ui::createDataForm();
        Parameter = new TParameter;
        const char* pd[] = {"ComNo", "DIndex", "Default", "FName", "FTitle", "Unit", "Byte", "Sign", "HIndex",
                            "High", "LIndex", "Low", "TMul", "Mul", "Memory", "Flag", "No"};
        const char* up[] = {"Value", "HValue", "LValue", "ChangeIndex", "WriteIndex", "HexIndex",
                            "BlindIndex", "SelectIndex", "OneSelectIndex", "CommErrIndex", "No"};
        Parameters->Store->setDefinitionRows(1);
        Parameters->Store->setValueRows(1);
        for (int c = 0; c < PD_ColCount; ++c) Parameters->Store->setDefinition(c, 0, pd[c]);
        for (int c = 0; c < UP_ColCount; ++c) Parameters->Store->setValue(c, 0, up[c]);
    }
    void TearDown() override {
        delete Parameter;
        Parameter = nullptr;
        testing_ui::destroyDataForm();
    }

    int add(const Param& p) {
        ParaStore& s = *Parameters->Store;
        const int index = s.definitionRows() - 1;
        s.setDefinitionRows(index + 2);
        s.setValueRows(index + 2);
        const int row = index + 1;
        s.setDefinition(PD_ComNo, row, p.comNo);
        s.setDefinition(PD_DIndex, row, p.dIndex);
        s.setDefinition(PD_Default, row, p.def);
        s.setDefinition(PD_FTitle, row, "Title " + p.comNo);
        s.setDefinition(PD_HIndex, row, p.hIndex);
        s.setDefinition(PD_High, row, p.high);
        s.setDefinition(PD_LIndex, row, p.lIndex);
        s.setDefinition(PD_Low, row, p.low);
        s.setDefinition(PD_TMul, row, p.tmul);
        s.setDefinition(PD_Mul, row, p.mul);
        s.setDefinition(PD_No, row, QString::number(index));
        s.setValue(UP_Value, row, p.value);
        s.setValue(UP_LValue, row, p.lvalue);
        s.setValue(UP_ChangeIndex, row, "0");
        s.setValue(UP_No, row, QString::number(index));
        LastIndex = index;
        return index;
    }
    void setValue(int index, const QString& v) { Parameters->Store->setValue(UP_Value, index + 1, v); }
    QString changeIndex(int index) const { return ValueCell(UP_ChangeIndex, index); }

    // Shows the given parameters, in this order, as the table's data rows.
    void showRows(const std::vector<int>& indexes) {
        Parameter->tableModel()->setRows(indexes);
        Parameter->LastDataRow = Parameter->StringGrid1->rowCount() - 2;
        Parameter->RowSearchStart = 0;
    }

    TempWorkDir work;
    ScriptedUi script;
};

// ---------------------------------------------------------------- ClampToLimits

TEST_F(TableValues, ClampHoldsValuesInsideFixedLimits) {
    const int i = add({.comNo = "0011", .value = "50", .high = "100", .low = "0"});
    struct Case {
        const char* text;
        double result;
        int outOfRange;
    };
    const Case cases[] = {
        {"100", 100, 0}, {"0", 0, 0}, {"50.5", 50.5, 0}, {" 7 ", 7, 0},
        {"101", 100, 1}, {"100.01", 100, 1}, {"-1", 0, 1}, {"1e9", 100, 1},
    };
    for (const Case& c : cases) {
        Parameter->OutOfRange = 0;
        EXPECT_EQ(Parameter->ClampToLimits(c.text, i), c.result) << c.text;
        EXPECT_EQ(Parameter->OutOfRange, c.outOfRange) << c.text;
    }
    // The flag is only ever set: an accepted value leaves an earlier mark.
    Parameter->OutOfRange = 1;
    EXPECT_EQ(Parameter->ClampToLimits("20", i), 20);
    EXPECT_EQ(Parameter->OutOfRange, 1);
}

TEST_F(TableValues, ClampReadsReferencedLimitsAtEveryCall) {
    const int maxFreq = add({.comNo = "0003", .value = "80"});
    const int minRef = add({.comNo = "0004", .value = "50"});
    const int floorRef = add({.comNo = "0005", .value = "10"});
    const int sym = add({.comNo = "0020", .high = "0003", .low = "0004", .hIndex = "1", .lIndex = "-1"});
    const int floor = add({.comNo = "0021", .high = "0003", .low = "0005", .hIndex = "1", .lIndex = "1"});

    struct Case {
        int index;
        const char* text;
        double result;
        int outOfRange;
    };
    const Case cases[] = {
        {sym, "80", 80, 0},  {sym, "81", 80, 1},   {sym, "-50", -50, 0},
        {sym, "-51", -50, 1}, {floor, "10", 10, 0}, {floor, "9", 10, 1},
    };
    for (const Case& c : cases) {
        Parameter->OutOfRange = 0;
        EXPECT_EQ(Parameter->ClampToLimits(c.text, c.index), c.result) << c.index << " " << c.text;
        EXPECT_EQ(Parameter->OutOfRange, c.outOfRange) << c.index << " " << c.text;
    }

    // Limits follow the referenced parameters' current values, not HValue/LValue.
    Parameters->Store->setValue(UP_HValue, sym + 1, "999");
    setValue(maxFreq, "60");
    setValue(minRef, "-5");  // minus a negative reference is a positive low limit
    setValue(floorRef, "30");
    EXPECT_EQ(Parameter->ClampToLimits("70", sym), 60);
    EXPECT_EQ(Parameter->ClampToLimits("0", sym), 5);
    EXPECT_EQ(Parameter->ClampToLimits("20", floor), 30);
}

TEST_F(TableValues, ClampKeepsTheUnsigned32BitRange) {
    const int i = add({.comNo = "0100", .value = "0", .high = "4294967295", .low = "0"});
    Parameter->OutOfRange = 0;
    EXPECT_EQ(Parameter->ClampToLimits("4294967295", i), 4294967295.0);
    EXPECT_EQ(Parameter->OutOfRange, 0);
    EXPECT_EQ(Parameter->ClampToLimits("4294967296", i), 4294967295.0);
    EXPECT_EQ(Parameter->OutOfRange, 1);
}

TEST_F(TableValues, ClampOfSomethingThatIsNoNumberWarnsAndKeepsTheCurrentValue) {
    const int target = add({.comNo = "0011", .value = "37.9"});
    add({.comNo = "0012", .value = "oops"});
    struct Case {
        const char* what;
        const char* text;
        Param limits;
    };
    const Case cases[] = {
        {"typed text", "abc", {.high = "100", .low = "0"}},
        {"empty text", "", {.high = "100", .low = "0"}},
        {"high limit", "5", {.high = "x", .low = "0"}},
        {"low limit", "5", {.high = "100", .low = ""}},
        {"missing high reference", "5", {.high = "0999", .hIndex = "1"}},
        {"missing low reference", "5", {.low = "0999", .lIndex = "-1"}},
        {"reference holding text", "5", {.high = "0012", .hIndex = "1"}},
    };
    for (const Case& c : cases) {
        Parameters->Store->setDefinition(PD_High, target + 1, c.limits.high);
        Parameters->Store->setDefinition(PD_HIndex, target + 1, c.limits.hIndex);
        Parameters->Store->setDefinition(PD_Low, target + 1, c.limits.low);
        Parameters->Store->setDefinition(PD_LIndex, target + 1, c.limits.lIndex);
        for (int mark : {0, 1}) {
            script.expectBox({.text = "M10", .caption = QString("M0"), .icon = ui::MsgIcon::Warning,
                              .buttons = ui::MsgButtons::Ok});
            Parameter->OutOfRange = mark;
            EXPECT_EQ(Parameter->ClampToLimits(c.text, target), 37) << c.what;
            EXPECT_EQ(Parameter->OutOfRange, mark) << c.what;
        }
    }
    // Current values that have no leading integer give 0; an unknown index too.
    setValue(target, "abc");
    script.expectBox("M10", ui::MsgIcon::Warning);
    EXPECT_EQ(Parameter->ClampToLimits("def", target), 0);
    script.expectBox("M10", ui::MsgIcon::Warning);
    EXPECT_EQ(Parameter->ClampToLimits("5", -1), 0);
    script.verifyDone();
}

// ---------------------------------------------------------------- GetValueText, CheckChanged

TEST_F(TableValues, ValueTextByCommunicationNumber) {
    add({.comNo = "0001", .value = "12"});
    add({.comNo = "0011", .value = "345"});
    EXPECT_EQ(Parameter->GetValueText("0011"), "345");
    EXPECT_EQ(Parameter->GetValueText("11"), "345");
    EXPECT_EQ(Parameter->GetValueText("0999"), "");  // not the header's "Value"
    EXPECT_EQ(Parameter->GetValueText(""), "");
}

TEST_F(TableValues, ChangedAgainstTheResolvedShipmentValue) {
    const int direct = add({.comNo = "0001", .dIndex = "0", .def = "100"});
    const int byCapacity = add({.comNo = "0002", .dIndex = "1", .def = "F001"});
    const int chained = add({.comNo = "0003", .dIndex = "1", .def = "0002"});
    add({.comNo = "F001", .dIndex = "0", .def = "220"});
    struct Case {
        int index;
        double raw;
        int changed;
    };
    const Case cases[] = {
        {direct, 100, 0},     {direct, 101, 1},     {direct, 99, 1},      {direct, 100.5, 1},
        {byCapacity, 220, 0}, {byCapacity, 221, 1}, {chained, 220, 0},    {chained, 219, 1},
    };
    for (const Case& c : cases) {
        // Start from the opposite mark so that the write is seen.
        Parameters->Store->setValue(UP_ChangeIndex, c.index + 1, c.changed ? "0" : "1");
        EXPECT_EQ(Parameter->CheckChanged(ParaCell(PD_ComNo, c.index), c.raw), c.changed) << c.index << " " << c.raw;
        EXPECT_EQ(changeIndex(c.index), c.changed ? "1" : "0") << c.index << " " << c.raw;
    }
}

TEST_F(TableValues, ChangedWhenTheShipmentValueCannotBeResolved) {
    const int badRule = add({.comNo = "0001", .dIndex = "2", .def = "100"});
    const int text = add({.comNo = "0002", .dIndex = "0", .def = "n/a"});
    // A broken rule is reported by the shipment lookup; the value counts as changed.
    script.expectBox("M8", ui::MsgIcon::Warning);
    EXPECT_EQ(Parameter->CheckChanged("0001", 100), 1);
    EXPECT_EQ(changeIndex(badRule), "1");
    EXPECT_EQ(Parameter->CheckChanged("0002", 0), 1);
    EXPECT_EQ(changeIndex(text), "1");
    // A number the type lacks changes nothing, not even the header row.
    EXPECT_EQ(Parameter->CheckChanged("0999", 5), 0);
    EXPECT_EQ(Parameters->UPara->cell(UP_ChangeIndex, 0), "ChangeIndex");
    script.verifyDone();
}

// ---------------------------------------------------------------- numbers the dialogs show

// An edit or label shows the language's decimal mark whatever the system's, never
// a group separator, and what it shows is read back as the same number.
TEST(ShownNumbers, FollowTheLanguagesDecimalMarkAndReadBack) {
    struct Case {
        double v;
        int decimals;
        bool comma;
        const char* expected;
    };
    const Case cases[] = {
        {10.5, 1, false, "10.5"},      {10.5, 1, true, "10,5"},
        {-0.04, 1, true, "0,0"},       {9600, 0, true, "9600"},
        {1234567.8, 2, false, "1234568"}, {123456.78, 2, true, "123456,8"},
        {-12.345, 2, true, "-12,35"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        DecimalComma = c.comma;
        EXPECT_EQ(vf::ShownDecimalPoint(), QChar(c.comma ? ',' : '.'));
        const QString shown = vf::EditText(c.v, c.decimals);
        EXPECT_EQ(shown, QString(c.expected));
        const std::optional<double> back = vf::ParseTyped(shown);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, QString(c.expected).replace(',', '.').toDouble());
        EXPECT_EQ(vf::WithShownDecimalPoint(QString::number(c.v, 'f', c.decimals)).contains(c.comma ? '.' : ','), false);
    }
    DecimalComma = false;
}

// ---------------------------------------------------------------- FormatValue, hex members

TEST_F(TableValues, FormatValueByTheParameterFormatAndTheLanguageComma) {
    const int plain = add({.comNo = "0001", .tmul = "#"});
    const int tenth = add({.comNo = "0002", .tmul = "#.#"});
    const int hundredth = add({.comNo = "0003", .tmul = "#.xx"});
    struct Case {
        int index;
        double display;
        bool comma;
        const char* expected;
    };
    const Case cases[] = {
        {plain, 15, false, "      15"},     {plain, 15, true, "      15"},
        {tenth, 1.5, false, "     1.5"},    {tenth, 1.5, true, "     1,5"},
        {tenth, -60, true, "   -60,0"},     {hundredth, 3.14159, false, "    3.14"},
        {hundredth, -0.001, true, "    0,00"}, {-1, 2.5, false, "       3"},
    };
    for (const Case& c : cases) {
        DecimalComma = c.comma;
        EXPECT_EQ(Parameter->FormatValue(c.index, c.display), QString(c.expected)) << c.index << " " << c.display;
    }
}

TEST_F(TableValues, HexFollowsTheParameterSign) {
    const int unsigned32 = add({.comNo = "0100", .value = "4294967295", .high = "4294967295", .lvalue = "0"});
    const int signed32 = add({.comNo = "0101", .value = "-1", .high = "100", .low = "-100", .lvalue = "-100"});
    const int noLow = add({.comNo = "0102", .lvalue = ""});

    EXPECT_EQ(Parameter->HexToValue("ffffffff", unsigned32), 4294967295.0);
    EXPECT_EQ(Parameter->HexToValue("ffffffff", signed32), -1);
    EXPECT_EQ(Parameter->HexToValue("ffffffff", noLow), 4294967295.0);
    EXPECT_EQ(Parameter->HexToValue("000000FF", signed32), 255);
    EXPECT_EQ(Parameter->HexToValue("", unsigned32), std::nullopt);
    EXPECT_EQ(Parameter->HexToValue("123456789", signed32), std::nullopt);

    // The unsigned parameter's top value shows and converts as itself, not as -1.
    const double raw = *vf::ParseNumber(ValueCell(UP_Value, unsigned32));
    EXPECT_EQ(Parameter->ValueToHex(raw), std::optional<QString>("FFFFFFFF"));
    EXPECT_EQ(Parameter->HexToValue(*Parameter->ValueToHex(raw), unsigned32), raw);
    EXPECT_EQ(Parameter->FormatValue(unsigned32, raw), "4294967295");
    Parameter->OutOfRange = 0;
    EXPECT_EQ(Parameter->ClampToLimits("4294967295", unsigned32), raw);
    EXPECT_EQ(Parameter->OutOfRange, 0);

    EXPECT_EQ(Parameter->ValueToHex(-1), std::optional<QString>("FFFFFFFF"));
    EXPECT_EQ(Parameter->ValueToHex(0), std::optional<QString>("0"));
    EXPECT_EQ(Parameter->ValueToHex(4294967296.0), std::nullopt);
}

// ---------------------------------------------------------------- FindGridRow

TEST_F(TableValues, FindGridRowInTheFullAndInFilteredTables) {
    for (const char* c : {"0001", "0002", "0003", "0004", "0005"}) add({.comNo = c});

    showRows({0, 1, 2, 3, 4});
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Parameter->FindGridRow(i), i);
    EXPECT_EQ(Parameter->RowSearchStart, 4);

    // A view showing 0002, 0004 and 0005: an ascending walk finds each row once.
    showRows({1, 3, 4});
    struct Step {
        int index;
        int row;
        int searchStartAfter;
    };
    const Step walk[] = {{0, -1, 0}, {1, 0, 0}, {2, -1, 0}, {3, 1, 1}, {4, 2, 2}};
    for (const Step& s : walk) {
        EXPECT_EQ(Parameter->FindGridRow(s.index), s.row) << s.index;
        EXPECT_EQ(Parameter->RowSearchStart, s.searchStartAfter) << s.index;
    }
    // Behind the last hit the search wraps round instead of naming another row.
    EXPECT_EQ(Parameter->FindGridRow(1), 0);
    EXPECT_EQ(Parameter->RowSearchStart, 0);
    EXPECT_EQ(Parameter->FindGridRow(-1), -1);
    EXPECT_EQ(Parameter->FindGridRow(99), -1);

    // Rows past LastDataRow are not searched.
    Parameter->LastDataRow = 1;
    EXPECT_EQ(Parameter->FindGridRow(4), -1);
}

TEST_F(TableValues, FindGridRowSkipsEmptyRowsAndMatchesShortNumbers) {
    add({.comNo = "0000"});
    add({.comNo = "11"});
    // An empty row is not parameter 0000; a number shorter than four digits is
    // found all the same.
    Parameter->tableModel()->setRows({-1, 1, 0});
    Parameter->LastDataRow = 2;
    Parameter->RowSearchStart = 0;
    EXPECT_EQ(Parameter->FindGridRow(1), 1);
    EXPECT_EQ(Parameter->FindGridRow(0), 2);
}

}  // namespace
