// Numbers of any size in the store reach the terminal routines through the
// I/O object: a file value may be any 64-bit integer and a type's limits may be
// huge, and each must give a definite result, never an undefined conversion.
#include <gtest/gtest.h>

#include "platform/ini_file.h"
#include "store/para_store.h"
#include "store/run_state.h"
#include "support/store_fixture.h"
#include "table/data_form.h"
#include "terminals/analog_modes.h"
#include "terminals/func_buffers.h"
#include "table/para_io.h"
#include "terminals/terminal_assignment.h"
#include "terminals/terminal_state.h"
#include "terminals/terminal_vocabulary.h"

using namespace terminals;
using namespace store;

namespace {

class GroupsOnly final : public AnalogModeView {
public:
    int modeGroup(AnalogTerminal t) const override { return groups[int(t)]; }
    void setModeGroup(AnalogTerminal t, int item) override { groups[int(t)] = item; }
    AnalogTerminal lastChanged() const override { return AnalogTerminal::I; }
    QString selectedSignal(int) const override { return QString(); }
    void markInputRows(const QString&, bool, const QString&) override {}
    void markSignalGroups(const QString&, bool) override {}
    void showStateValue(const QString&) override {}
    int groups[2] = {0, 0};
};

// Terminals 0108 and 0110 to 0118, and the analog-mode parameter 0109 (Mul 10).
class HugeNumbers : public ::testing::Test {
protected:
    void SetUp() override {
        testing_ui::FixtureType t;
        for (int n = 108; n <= 118; ++n)
            t.inv << QString("%1,0,0,T%2,Terminal %2,,2,0,0,%3,0,0,#,%4,RW,")
                         .arg(n, 4, 10, QChar('0'))
                         .arg(n)
                         .arg(n == 109 ? 4 : 40)
                         .arg(n == 109 ? 10 : 1);
        t.cap = {"0108,x,0"};
        ASSERT_TRUE(testing_ui::loadFixtureType(work, t));
        MsgNoMatch = "no match";
    }
    void TearDown() override { testing_ui::destroyDataForm(); }
    void setAll(int col, const QString& text) {
        for (int i = 0; i <= LastIndex; ++i) TheStore->setValue(col, i + 1, text);
    }

    testing_ui::TempWorkDir work;
};

}  // namespace

TEST_F(HugeNumbers, ReachTheTerminalRoutinesClamped) {
    TerminalVocabulary v;
    v.load(platform::IniFile(platform::IniBytes{"[Input Terminal]\r\nF110=T0\r\nF111=T1\r\n"
                                                "[Input Terminal Function]\r\nFn0=0\r\nFn1=1\r\nFn2=2\r\n"}),
           table::Io());
    v.InputTBPlusName = {"VIA"};
    v.InputTBPlusValue = {"F109"};
    for (int k = 0; k < 5; ++k) {
        v.f109IVal << "1";
        v.f109ILog << "0";
        v.f109VVal << "0";
        v.f109VLog << "-";
        v.f109TotalVal << "100-";
    }
    struct Case {
        const char* text;
        const char* code;  // as the input buffers take it
        int low;           // the row's low limit, in 16 bits as the row holds it
    } cases[] = {
        {"5000000000", "2147483647", -1},
        {"-5000000000", "-2147483648", 0},
        {"1e30", "2147483647", -1},
        {"2147483647", "2147483647", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        setAll(UP_Value, c.text);
        for (int i = 0; i <= LastIndex; ++i) TheStore->setDefinition(PD_Low, i + 1, c.text);

        TerminalAssignment(v).loadCurrentInputCodes(table::Io(), false);
        EXPECT_EQ(buffers::cell(Side::Input, buffers::CurrentCol, 0), c.code);
        EXPECT_EQ(buffers::cell(Side::Input, buffers::CurrentCol, 9), c.code);  // 0108

        // Far beyond the mode values: the tables have nothing for it.
        GroupsOnly view;
        EXPECT_EQ(AnalogModes(v, table::Io(), view).readAnalogContactMode(false, "VIA", "CII"), "1-");
        // No kind, no logic: nothing to translate.
        EXPECT_EQ(AnalogModes(v, table::Io(), view).state(), "----");

        TerminalVocabulary w;
        w.load(platform::IniFile(platform::IniBytes{"[Input Terminal]\r\nF110=T0\r\n"
                                                    "[Input Terminal Function]\r\nFn0=0\r\nFn1=1\r\n"}),
               table::Io());
        EXPECT_EQ(w.in[0].low, c.low);
    }
}
