#include <gtest/gtest.h>

#include "table/data_form.h"
#include "store/run_state.h"
#include "support/scripted_ui.h"
#include "support/store_fixture.h"
#include "terminal_fixture.h"
#include "terminals/analog_modes.h"
#include "terminals/terminal_value.h"
#include "terminals/terminal_state.h"

using namespace terminals;
using namespace terminal_tests;
using testing_ui::ScriptedUi;
using testing_ui::TempWorkDir;

namespace {

struct RowMark {
    QString terminal;
    bool analogUse;
    QString logic;
    bool operator==(const RowMark&) const = default;
};

class FakeView final : public AnalogModeView {
public:
    int modeGroup(AnalogTerminal t) const override { return groups[int(t)]; }
    void setModeGroup(AnalogTerminal t, int item) override { groups[int(t)] = item; }
    AnalogTerminal lastChanged() const override { return last; }
    QString selectedSignal(int group) const override { return signal[group - 1]; }
    void markInputRows(const QString& terminal, bool analogUse, const QString& logic) override {
        rows.push_back({terminal, analogUse, logic});
    }
    void markSignalGroups(const QString& terminal, bool analogUse) override {
        signals_.push_back({terminal, analogUse, {}});
    }
    void showStateValue(const QString& text) override { value = text; }

    int groups[2] = {0, 0};
    AnalogTerminal last = AnalogTerminal::I;
    QString signal[2];
    std::vector<RowMark> rows, signals_;
    QString value;
};

// The analog-mode parameter 0109 with the values 0 to 4 and the states 0-0-,
// 0-10, 0-11, 1010 and 1111.
class AnalogModesTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing_ui::createDataForm();
        store::MsgNoMatch = "M55";
        v.IValTB = "VIA";
        v.VValTB = "VIB";
        const QString iIn = "00011", iss = "---01", vIn = "01111", vss = "-0101";
        for (int k = 0; k < 5; ++k) {
            v.f109IVal << QString(iIn[k]);
            v.f109ILog << QString(iss[k]);
            v.f109VVal << QString(vIn[k]);
            v.f109VLog << QString(vss[k]);
            v.f109TotalVal << v.f109IVal[k] + v.f109ILog[k] + v.f109VVal[k] + v.f109VLog[k];
        }
        v.InputTBPlusName = {"VIA", "VIB", "RX", "HID", "VIA (0-10 V)"};
        v.InputTBPlusValue = {"F109", "F109", "999", "FB91", "F109"};
        mode = port.add({"0109", 0, 4, 10});
        port.add({"0B91", 0, 9999, 1, false});  // hidden
        // Relation cells (column, row) as the demo type has them.
        const QString via = "-4-3--34-", vib = "-403-0---";
        for (int c = 1; c <= 3; ++c)
            for (int r = 1; r <= 3; ++r) {
                v.VIARel[c][r] = via[3 * (c - 1) + r - 1];
                v.VIBRel[c][r] = vib[3 * (c - 1) + r - 1];
            }
        v.modeNames = {"", "Sink", "Source", "Analog"};
        SetAnalogStateDisplay([this](const QString& s) { shown.push_back(s); });
    }
    void TearDown() override {
        SetAnalogStateDisplay(nullptr);
        testing_ui::destroyDataForm();
    }
    // Each read of a visit of its own: what the port holds now (the terminals'
    // value keeps a mode read for the rest of a visit).
    AnalogModes modes() {
        terminals::Terminals().beginVisit();
        return AnalogModes(v, port, view);
    }
    // A visit whose value holds the mode of that state ("----": none known).
    AnalogModes holding(const QString& state) {
        AnalogModes m = modes();
        if (const int k = int(v.f109TotalVal.indexOf(state)); k >= 0) terminals::Terminals().holdMode(mode, k);
        return m;
    }

    TempWorkDir wd;
    TerminalVocabulary v;
    FakePort port;
    FakeView view;
    int mode = -1;
    std::vector<QString> shown;
};

}  // namespace

TEST_F(AnalogModesTest, ReadTranslatesTheValueForEachKind) {
    port.params[mode].value = 30;  // 1010 (Mul 10)
    EXPECT_EQ(modes().readAnalogContactMode(false, "VIA", "CII"), "10");
    EXPECT_EQ(view.groups[0], 1);
    view.groups[0] = 0;
    EXPECT_EQ(modes().readAnalogContactMode(false, "VIA", "II"), "0-");
    EXPECT_EQ(view.groups[0], 1);
    EXPECT_EQ(modes().readAnalogContactMode(true, "VIB", "VI"), "0-");
    EXPECT_EQ(view.groups[1], 1);
    // The state is the value's: the mode read, held for the visit.
    EXPECT_EQ(AnalogModes(v, port, view).state(), "1010");
    EXPECT_EQ(shown.back(), "1010");
    EXPECT_TRUE(port.reads.back().online);

    struct Case {
        int value;
        const char* kind;
        const char* answer;
        int group;  // of the kind's terminal; -1 unchanged
        const char* state;
    } cases[] = {
        {0, "II", "1-", 3, "0-0-"},   {1, "VI", "0-", 1, "0-10"},   {2, "CVI", "11", 2, "0-11"},
        {0, "CII", "0-", 3, "0-0-"},  {4, "CII", "11", 2, "1111"},  {0, "VI", "1-", 3, "0-0-"},
        {0, "XX", "1-", -1, "0-0-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.value));
        port.params[mode].value = c.value * 10;
        view.groups[0] = view.groups[1] = 0;
        EXPECT_EQ(modes().readAnalogContactMode(false, "VIA (0-10 V)", c.kind), c.answer);
        const bool isV = QString(c.kind).contains('V');
        EXPECT_EQ(view.groups[isV ? 1 : 0], c.group < 0 ? 0 : c.group);
        EXPECT_EQ(AnalogModes(v, port, view).state(), c.state);
        EXPECT_EQ(shown.back(), c.state);
    }
}

TEST_F(AnalogModesTest, ReadOfANameWithoutAModeOrAValueOutsideTheTables) {
    for (const char* name : {"RR", "RX", "HID"}) {
        AnalogModes m = holding("0-10");
        shown.clear();
        EXPECT_EQ(m.readAnalogContactMode(false, name, "CII"), "1-");
        EXPECT_EQ(shown, std::vector<QString>{"0-10"});  // the unchanged state is shown
    }
    EXPECT_TRUE(port.reads.empty());
    for (double value : {50.0, -10.0, 700.0, 5e9, -5e9, 1e30, 2147483647.0}) {
        port.params[mode].value = value;
        shown.clear();
        EXPECT_EQ(modes().readAnalogContactMode(false, "VIA", "CII"), "1-");
        // Nothing to translate: no kind, no logic.
        EXPECT_EQ(AnalogModes(v, port, view).state(), "----");
        EXPECT_EQ(view.groups[0], 0);
        EXPECT_EQ(shown.back(), "M55");
    }
}

TEST_F(AnalogModesTest, WriteComposesTheStateAndWritesItsValueTimesMul) {
    struct Case {
        bool relations;
        const char* state;
        const char* kind;
        const char* logic;
        double written;  // -1: nothing
    } cases[] = {
        {true, "1111", "CII", "1", 40},  {true, "0-10", "II", "", 10},  {false, "0-10", "CII", "0", 30},
        {false, "1111", "II", "", -1},  {false, "----", "VI", "", -1}, {true, "0-10", "VI", "", 0},
        {false, "0-0-", "CVI", "1", 40}, {true, "0-0-", "CVI", "0", 10}, {true, "1111", "VI", "", -1}, {true, "1010", "XX", "0", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.state);
        v.Relations = c.relations;
        AnalogModes m = holding(c.state);
        port.writes.clear();
        m.writeAnalogContactMode(true, "W", "VIA", c.kind, c.logic);
        if (c.written < 0) {
            EXPECT_TRUE(port.writes.empty());
            EXPECT_EQ(m.state(), c.state);
        } else {
            ASSERT_EQ(port.writes.size(), 1u);
            EXPECT_EQ(port.writes[0], (Write{true, mode, "W", c.written}));
            // What was written is held.
            EXPECT_EQ(m.state(), v.f109TotalVal[int(c.written) / 10]);
        }
        // A base state given stands in for the value's.
        holding("0-0-");
        EXPECT_EQ(m.contactModeValue("VIA", c.kind, c.logic, c.state),
                  c.written < 0 ? std::nullopt : std::optional<int>(int(c.written) / 10));
    }
    // Names without a mode parameter, or whose value names a hidden one, write nothing.
    port.writes.clear();
    for (const char* name : {"RX", "HID", "none"}) modes().writeAnalogContactMode(true, "W", name, "CII", "1");
    EXPECT_TRUE(port.writes.empty());
}

TEST_F(AnalogModesTest, EveryModeWrittenReadsBackWhateverTheMul) {
    struct Case {
        bool relations;
        const char* state;  // before the write
        const char* kind;
        const char* logic;
        const char* answer;  // of the read with the same kind
        const char* after;   // the state the read leaves
    } cases[] = {
        {false, "----", "CII", "0", "10", "1010"}, {true, "1111", "CII", "1", "11", "1111"},
        {true, "0-10", "II", "", "1-", "0-10"},    {true, "0-10", "VI", "", "1-", "0-0-"},
        {true, "0-0-", "CVI", "0", "10", "0-10"},  {true, "0-10", "CVI", "1", "11", "0-11"},
        {false, "----", "CVI", "1", "11", "1111"},
    };
    for (double mul : {1.0, 10.0, 100.0}) {
        port.params[mode].mul = mul;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.kind) + c.logic + " Mul " + std::to_string(mul));
            v.Relations = c.relations;
            port.writes.clear();
            holding(c.state).writeAnalogContactMode(true, "W", "VIA", c.kind, c.logic);
            ASSERT_EQ(port.writes.size(), 1u);
            // Read back in a new visit, from the port.
            AnalogModes m = modes();
            EXPECT_EQ(m.readAnalogContactMode(false, "VIA", c.kind), c.answer);
            EXPECT_EQ(m.state(), c.after);
        }
    }
}

TEST_F(AnalogModesTest, TerminalStateTellsWhatANameCanDo) {
    view.signal[0] = "VIA (0-10 V)";
    view.signal[1] = "VIA (4-20 mA)";
    EXPECT_EQ(modes().getAnalogTerminalState("VIA"), "113");
    view.signal[1] = "VIB (0-10 V)";
    EXPECT_EQ(modes().getAnalogTerminalState("VIA"), "111");
    EXPECT_EQ(modes().getAnalogTerminalState("VIB"), "112");
    EXPECT_EQ(modes().getAnalogTerminalState("RX"), "0--");   // no mode parameter
    EXPECT_EQ(modes().getAnalogTerminalState("RR"), "0--");   // not listed
    // Logic positions 4 + -1 (no source logic anywhere on V) stay below 2.
    v.f109VLog = {"-", "0", "0", "0", "-"};
    v.f109ILog = {"-", "-", "-", "-", "-"};
    EXPECT_EQ(modes().getAnalogTerminalState("VIA"), "101");
    v.f109IVal = {"0", "0", "0", "0", "0"};
    v.f109VVal = {"0", "1", "0", "0", "0"};
    EXPECT_EQ(modes().getAnalogTerminalState("VIA"), "0-1");  // positions -1 + 1
}

TEST_F(AnalogModesTest, ConfirmationForcesTheOtherTerminalWhenTheUserAgrees) {
    for (bool ok : {true, false}) {
        SCOPED_TRACE(ok);
        ScriptedUi ui;
        view = FakeView{};
        view.last = AnalogTerminal::I;
        view.groups[0] = 1;  // VIA changed to contact (sink)
        view.groups[1] = 3;  // VIB analog
        view.signal[0] = "VIB (0-10 V)";
        AnalogModes m = holding("0-0-");
        shown.clear();
        ui.expectBox({"M94\nVIB -> Sink", false, "M0", ui::MsgIcon::Warning, ui::MsgButtons::OkCancel,
                      ok ? ui::MsgResult::Ok : ui::MsgResult::Cancel});
        std::optional<int> forced = 99;
        EXPECT_EQ(m.confirmAnalogTerminalMode(&forced), ok);
        ui.verifyDone();
        // The value is the caller's to change, once the person answered all.
        EXPECT_EQ(m.state(), "0-0-");
        EXPECT_TRUE(shown.empty());
        if (ok) {
            EXPECT_EQ(view.rows, (std::vector<RowMark>{{"VIB", false, "0"}}));
            EXPECT_EQ(view.signals_, (std::vector<RowMark>{{"VIB", false, {}}}));
            EXPECT_EQ(view.groups[1], 1);
            EXPECT_EQ(forced, 3);  // 1010
            EXPECT_EQ(view.value, "3");
        } else {
            EXPECT_TRUE(view.rows.empty());
            EXPECT_EQ(view.groups[1], 3);
            EXPECT_EQ(forced, std::nullopt);
        }
    }

    // The V terminal changed to analog while VIA is a contact input: VIA becomes analog too.
    ScriptedUi ui;
    view = FakeView{};
    view.last = AnalogTerminal::V;
    view.groups[0] = 2;
    view.groups[1] = 3;
    ui.expectBox({"M94\nVIA->Analog", false, {}, {}, {}, ui::MsgResult::Ok});
    std::optional<int> forced;
    EXPECT_TRUE(modes().confirmAnalogTerminalMode(&forced));
    EXPECT_EQ(view.rows, (std::vector<RowMark>{{"VIA", true, ""}}));
    EXPECT_EQ(view.signals_, (std::vector<RowMark>{{"VIA", true, {}}}));
    EXPECT_EQ(view.groups[0], 3);
    EXPECT_EQ(forced, 0);  // 0-0-
    ui.verifyDone();
}

TEST_F(AnalogModesTest, AnAllowedPairNeedsNoQuestion) {
    ScriptedUi ui;  // any box fails the test
    struct Case {
        AnalogTerminal last;
        int mI, mV;
        int otherAfter;
    } cases[] = {
        {AnalogTerminal::I, 1, 1, 1},  // allowed as it is
        {AnalogTerminal::I, 3, 0, 0},  // other unknown, the whole row is "-": stays unknown
        {AnalogTerminal::V, 3, 2, 3},
        {AnalogTerminal::I, 0, 2, 2},  // unknown own mode: no cell
    };
    for (const Case& c : cases) {
        view.last = c.last;
        view.groups[0] = c.mI;
        view.groups[1] = c.mV;
        EXPECT_TRUE(modes().confirmAnalogTerminalMode());
        EXPECT_EQ(view.groups[c.last == AnalogTerminal::I ? 1 : 0], c.otherAfter);
    }
    // Step 1 sets the unknown other mode to the first column that is not "-" (here
    // VIB's row 2: column 1 holds 4), which is then asked about.
    view.last = AnalogTerminal::V;
    view.groups[0] = 0;
    view.groups[1] = 2;
    ui.expectBox({"M94\nVIA->Source", false, {}, {}, {}, ui::MsgResult::Cancel});
    EXPECT_FALSE(modes().confirmAnalogTerminalMode());
    EXPECT_EQ(view.groups[0], 1);  // kept after Cancel
    // Cells that name no value of the type count as "-".
    for (const QString& cell : {QString("x"), QString("9"), QString()}) {
        v.VIBRel[1][2] = cell;
        view.groups[0] = 1;
        EXPECT_TRUE(modes().confirmAnalogTerminalMode());
    }
    ui.verifyDone();
}
