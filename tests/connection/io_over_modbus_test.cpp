// The parameter I/O object of the setting dialogs over MODBUS-RTU against the
// simulated inverter: one 16-bit register per parameter, signed by its low limit.
#include <gtest/gtest.h>

#include "link/link_state.h"
#include "store/para_store.h"
#include "support/linked_forms.h"

using namespace store;
using testing_ui::LinkedForms;
using testing_ui::ScriptedUi;

namespace {

class IoOverModbus : public LinkedForms {};

// LK1: 0012 "SG" 2-byte signed, 0013 "SW" 4-byte signed (-100000..100000),
// 0014 "UW" 4-byte unsigned.
TEST_F(IoOverModbus, WritesAndReadsOneRegisterAndRefusesWhatNoRegisterHolds) {
    protocol = qlink::Protocol::Modbus;
    connectSim();
    ASSERT_TRUE(table::Io().LinkOnline());  // as a dialog's showing opens the line
    struct Case {
        const char* com;
        double raw;
        bool travels;
        const char* title;
    } cases[] = {
        {"0013", -1235, true, "SW"},  {"0013", -32768, true, "SW"}, {"0013", -40000, false, "SW"},
        {"0013", 32768, false, "SW"}, {"0012", -5, true, "SG"},     {"0014", 65535, true, "UW"},
        {"0014", 70000, false, "UW"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.com) + " = " + std::to_string(c.raw));
        const int index = FindParaIndex(c.com);
        const QString before = ValueCell(UP_Value, index);
        const QString marksBefore = ValueCell(UP_WriteIndex, index) + ValueCell(UP_CommErrIndex, index);
        const int lineBefore = rsset->LineImage();
        const qint64 held = inv.value(c.com);
        inv.clearLog();
        ScriptedUi ui;
        if (!c.travels) ui.expectBox(Msg(104) + "\n" + Msg(81) + " " + c.title, ui::MsgIcon::Error);
        table::Io().Write(true, index, "W", c.raw);
        ui.verifyDone();
        if (!c.travels) {
            EXPECT_TRUE(requests().isEmpty()) << "refused before sending";
            EXPECT_EQ(inv.value(c.com), held);
            EXPECT_EQ(ValueCell(UP_Value, index), before);
            // Nothing was sent: neither the row's marks nor the line's state change.
            EXPECT_EQ(ValueCell(UP_WriteIndex, index) + ValueCell(UP_CommErrIndex, index), marksBefore);
            EXPECT_EQ(rsset->LineImage(), lineBefore);
            continue;
        }
        EXPECT_EQ(inv.value(c.com), qint64(c.raw));
        EXPECT_EQ(TheStore->rawValue(index), c.raw);
        EXPECT_EQ(ValueCell(UP_CommErrIndex, index), "0");
        // Read back as a dialog's showing reads it.
        TheStore->setRawValue(index, 0);
        EXPECT_EQ(table::Io().Read(true, index), c.raw);
        EXPECT_EQ(TheStore->rawValue(index), c.raw);
    }
}

}  // namespace
