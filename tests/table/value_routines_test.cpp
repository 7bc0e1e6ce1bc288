// The routines through which the setting dialogs read, check and write values,
// against a small type and a scripted link.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <deque>

#include "link/link_state.h"
#include "table/data_form.h"
#include "store/para_store.h"
#include "store/run_state.h"
#include "table/type_loader.h"
#include "support/scripted_ui.h"
#include "support/store_fixture.h"
#include "table/dialog_state.h"
#include "table/parameter_table.h"
#include "table/value_routines.h"
#include "ui/up_down.h"

using namespace qlink;
using namespace store;
using namespace table;
using testing_ui::ScriptedUi;

namespace {

class ValueRoutines : public ::testing::Test {
protected:
    void SetUp() override {
        testing_ui::FixtureType t;
        t.inv = {"0001,0,100,Acc,\"Acceleration time\",s,2,0,0,6000,0,0,#.#,10,RW,",
                 "0002,0,0,Bias,Bias,%,2,1,0,100,0,-100,#,1,RW,",
                 "0003,0,0,Pos,Position,p,4,1,0,2000000,0,-2000000,#,1,RW,",
                 "0004,0,0,Cnt,Counter,p,4,0,0,4294967295,0,0,#,1,RW,",
                 "0005,0,50,Min,Minimum speed,Hz,2,0,0,400,0,10,#,1,RW,",
                 "0006,0,0,Pt,Analog point,%,2,0,0,1000,0,0,#,1,RW,"};
        t.cap = {"0001,x,100"};
        ASSERT_TRUE(testing_ui::loadFixtureType(work, t));
        Parameter = new TParameter;
        SetParameterTransfer([this](int index, const QString& value, bool& error, const QString& cmd) -> quint32 {
            calls.push_back(ParaCell(PD_ComNo, index) + " " + cmd + " " + value);
            error = replies.empty() || !replies.front().has_value();
            const quint32 r = replies.empty() || !replies.front() ? 0 : *replies.front();
            if (!replies.empty()) replies.pop_front();
            return r;
        });
        InputErrorFlag = SetDoneFlag = false;
    }
    void TearDown() override {
        SetParameterTransfer({});
        delete Parameter;
        Parameter = nullptr;
        testing_ui::destroyDataForm();
    }
    int index(const char* comNo) { return FindParaIndex(comNo); }
    QString value(const char* comNo, int col = UP_Value) { return ValueCell(col, index(comNo)); }
    void setValue(const char* comNo, const QString& v, int col = UP_Value) {
        Parameters->Store->setValue(col, index(comNo) + 1, v);
    }

    testing_ui::TempWorkDir work;
    std::deque<std::optional<quint32>> replies;  // nullopt: the transaction fails
    QStringList calls;
};

TEST_F(ValueRoutines, ReadsByWidthAndSignAndKeepsTheStoredValueWhenTheReadFails) {
    setValue("0001", "1234");
    EXPECT_EQ(ReadParaValue(false, index("0001")), 1234);
    EXPECT_TRUE(calls.isEmpty());

    struct Case {
        const char* com;
        quint32 reply;
        const char* stored;
    } cases[] = {
        {"0001", 0xFFFF, "65535"},            // unsigned 16-bit
        {"0002", 0xFFFF, "-1"},               // signed 16-bit
        {"0002", 0x1FFFE, "-2"},              // only the low 16 bits count
        {"0003", 0xFFFFFFFF, "-1"},           // signed 32-bit
        {"0004", 0xFFFFFFFF, "4294967295"},   // unsigned 32-bit, every digit kept
        {"0004", 4000000001u, "4000000001"},
    };
    for (const Case& c : cases) {
        replies = {c.reply};
        EXPECT_EQ(ReadParaValue(true, index(c.com)), QString(c.stored).toDouble()) << c.com;
        EXPECT_EQ(value(c.com), c.stored) << c.com;
        EXPECT_FALSE(CommError);
    }
    EXPECT_EQ(calls.first(), "0001 R ");

    ScriptedUi ui;  // no box
    setValue("0005", "77");
    setValue("0005", "1", UP_CommErrIndex);
    replies = {std::nullopt};
    EXPECT_EQ(ReadParaValue(true, index("0005")), 77);
    EXPECT_TRUE(CommError);
    EXPECT_EQ(value("0005"), "77");
    EXPECT_EQ(value("0005", UP_CommErrIndex), "1");
}

TEST_F(ValueRoutines, WritesRoundedRaisedToTheLowLimitAndMarksAFailedWrite) {
    struct Case {
        const char* com;
        double raw;
        const char* stored;
    } cases[] = {
        {"0005", 5, "10"},        // below LValue: raised to it
        {"0005", 999, "999"},     // no upper clamp
        {"0001", 123.6, "124"},
        {"0002", -12.5, "-13"},   // halves away from zero
        {"0004", 4294967295.0, "4294967295"},
    };
    for (const Case& c : cases) {
        setValue(c.com, "1", UP_WriteIndex);
        WriteParaValue(false, index(c.com), "W", c.raw);
        EXPECT_EQ(value(c.com), c.stored) << c.com;
        EXPECT_EQ(value(c.com, UP_WriteIndex), "1") << "offline leaves the marks";
    }
    // Offline, a value that changes is one the inverter does not hold: marked as
    // not written; the same value again marks nothing.
    setValue("0001", "0", UP_WriteIndex);
    WriteParaValue(false, index("0001"), "W", 124);
    EXPECT_EQ(value("0001", UP_WriteIndex), "0");
    WriteParaValue(false, index("0001"), "W", 130);
    EXPECT_EQ(value("0001", UP_WriteIndex), "1");
    EXPECT_TRUE(calls.isEmpty());
    WriteParaValue(true, -1, "W", 5);  // an absent parameter: nothing at all
    EXPECT_TRUE(calls.isEmpty());

    // Online: the echo is kept.
    replies = {250};
    WriteParaValue(true, index("0001"), "W", 300);
    EXPECT_EQ(calls.last(), "0001 W 300");
    EXPECT_EQ(value("0001"), "250");
    EXPECT_EQ(value("0001", UP_WriteIndex), "0");
    EXPECT_EQ(value("0001", UP_CommErrIndex), "0");

    // A failed write: one box, the old value kept, both marks set; the next good
    // write clears them.
    {
        ScriptedUi ui;
        ui.expectBox({"M8\nM40 Acceleration time", false, QString("M0"), ui::MsgIcon::Error, ui::MsgButtons::Ok});
        replies = {std::nullopt};
        WriteParaValue(true, index("0001"), "P", 400);
        EXPECT_EQ(calls.last(), "0001 P 400");
        EXPECT_EQ(value("0001"), "250");
        EXPECT_EQ(value("0001", UP_WriteIndex), "1");
        EXPECT_EQ(value("0001", UP_CommErrIndex), "1");
        ui.verifyDone();
    }
    replies = {400};
    WriteParaValue(true, index("0001"), "W", 400);
    EXPECT_EQ(value("0001", UP_WriteIndex), "0");
    EXPECT_EQ(value("0001", UP_CommErrIndex), "0");
}

TEST_F(ValueRoutines, ValidatorsCheckLimitsAndRanges) {
    QLineEdit edit;
    ui::UpDown upDown;
    upDown.setRange(0, 600);

    // 12.34 at scale 10 checks the raw 123, positions the up-down at 12 and
    // rewrites the edit with one decimal.
    edit.setText("12.34");
    EXPECT_DOUBLE_EQ(CheckEditUpDown(&edit, &upDown, 1, 10, index("0001")), 12.3);
    EXPECT_FALSE(InputErrorFlag);
    EXPECT_EQ(upDown.position(), 12);
    EXPECT_EQ(edit.text(), "12.3");

    struct Refusal {
        const char* typed;
        int message;
        ui::MsgIcon icon;
    } refusals[] = {{"600.1", 4, ui::MsgIcon::Warning}, {"-1", 4, ui::MsgIcon::Warning},
                    {"abc", 10, ui::MsgIcon::Error},     {"", 10, ui::MsgIcon::Error}};
    for (const Refusal& r : refusals) {
        ScriptedUi ui;
        ui.expectBox({"M" + QString::number(r.message), false, QString("M0"), r.icon, ui::MsgButtons::Ok});
        SetDoneFlag = true;
        edit.setText(r.typed);
        CheckEditUpDown(&edit, &upDown, 1, 10, index("0001"));
        EXPECT_TRUE(InputErrorFlag) << r.typed;
        EXPECT_FALSE(SetDoneFlag) << r.typed;
        EXPECT_EQ(edit.text(), r.typed);  // the edit keeps what was typed
        ui.verifyDone();
    }

    // A limit beyond int: the up-down stops at the largest position it has.
    upDown.setRange(0, std::numeric_limits<int>::max());
    edit.setText("4294967295");
    EXPECT_DOUBLE_EQ(CheckEditUpDown(&edit, &upDown, 0, 1, index("0004")), 4294967295.0);
    EXPECT_FALSE(InputErrorFlag);
    EXPECT_EQ(upDown.position(), std::numeric_limits<int>::max());

    // The up-down's own range, both ends inside.
    upDown.setRange(0, 100);
    for (const char* ok : {"0", "100", "55.5"}) {
        edit.setText(ok);
        EXPECT_DOUBLE_EQ(CheckEditRange(&edit, &upDown, 1), QString(ok).toDouble());
        EXPECT_FALSE(InputErrorFlag) << ok;
    }
    for (const char* bad : {"100.5", "-0.5"}) {
        ScriptedUi ui;
        ui.expectBox({"M4", false, QString("M0"), ui::MsgIcon::Warning, ui::MsgButtons::Ok});
        edit.setText(bad);
        CheckEditRange(&edit, &upDown, 1);
        EXPECT_TRUE(InputErrorFlag) << bad;
        ui.verifyDone();
    }

    // A language that shows a decimal comma takes it in every validator.
    DecimalComma = true;
    edit.setText("12,34");
    EXPECT_DOUBLE_EQ(CheckEditUpDown(&edit, &upDown, 1, 10, index("0001")), 12.3);
    EXPECT_FALSE(InputErrorFlag);
    edit.setText("55,5");
    EXPECT_DOUBLE_EQ(CheckEditRange(&edit, &upDown, 1), 55.5);
    EXPECT_FALSE(InputErrorFlag);
    DecimalComma = false;
    {
        ScriptedUi ui;
        ui.expectBox({"M10", false, QString("M0"), ui::MsgIcon::Error, ui::MsgButtons::Ok});
        edit.setText("12,34");  // the system's separator is a point, and no comma is shown
        CheckEdit(&edit, index("0001"), 10);
        EXPECT_TRUE(InputErrorFlag);
        ui.verifyDone();
    }

    // CheckEdit never rewrites the edit; the ×5 and ×10 forms are not divided back.
    edit.setText("12.34");
    EXPECT_DOUBLE_EQ(CheckEdit(&edit, index("0001"), 10), 12.3);
    EXPECT_EQ(edit.text(), "12.34");
    edit.setText("20");
    EXPECT_DOUBLE_EQ(CheckEditTimes5(&edit, index("0006"), 1), 100);
    edit.setText("10");
    EXPECT_DOUBLE_EQ(CheckEditTimes10(&edit, index("0006"), 1), 100);
    {
        ScriptedUi ui;
        ui.expectBox({"M4", false, QString("M0"), ui::MsgIcon::Warning, ui::MsgButtons::Ok});
        edit.setText("101");
        EXPECT_DOUBLE_EQ(CheckEditTimes10(&edit, index("0006"), 1), 101);  // out of range: as typed
        EXPECT_TRUE(InputErrorFlag);
    }
}

}  // namespace

TEST_F(ValueRoutines, TheTableWindowOffersTheRoutinesUnderTheSameNames) {
    replies = {0xFFFF};
    EXPECT_EQ(Parameter->ReadParaValue(true, index("0002")), -1);
    EXPECT_EQ(value("0002"), "-1");

    ScriptedUi ui;
    ui.expectBox({"M8\nM40 Minimumspeed", false, QString("M0"), ui::MsgIcon::Error, ui::MsgButtons::Ok});
    setValue("0005", "60");
    replies = {std::nullopt};
    Parameter->WriteParaValue(true, index("0005"), "W", 70);
    EXPECT_EQ(value("0005"), "60");
    EXPECT_EQ(value("0005", UP_CommErrIndex), "1");
    ui.verifyDone();

    QLineEdit edit("20");
    EXPECT_EQ(Parameter->CheckEditTimes5(&edit, index("0006"), 1), 100);
    EXPECT_FALSE(InputErrorFlag);
    edit.setText("20");
    EXPECT_EQ(Parameter->CheckEditTimes10(&edit, index("0006"), 1), 200);
    edit.setText("1001");
    ui.expectBox("M4", ui::MsgIcon::Warning);
    Parameter->CheckEdit(&edit, index("0006"), 1);
    EXPECT_TRUE(InputErrorFlag);
    ui.verifyDone();
}
