// Walks of several visits on QV7 through every window that shows a terminal
// (the openers, the terminal dialog's rows, logic and analog page, the
// operation dialog's analog page, PID's inputs), with nothing reset between the
// visits, the activation given back to the dialog while a box is up, and the
// writes of every Set compared; some through the real controls (a click on the
// list's item, each box answered by a key). The model and the walker:
// terminal_walk.h.
#include "settings/terminal_walk.h"

using namespace terminal_walk;

namespace {

constexpr WalkStyle Visits{true, true, false, true, 40};
constexpr WalkStyle Person{true, true, true, true, 30};

class TerminalVisits : public TerminalWalk, public ::testing::WithParamInterface<int> {
protected:
    TerminalVisits() : TerminalWalk(QV7Visits, Visits) {}
};
class TerminalPersonWalks : public TerminalWalk, public ::testing::WithParamInterface<int> {
protected:
    TerminalPersonWalks() : TerminalWalk(QV7Visits, Person) {}
};

// Ten shares of six walks of forty steps each.
TEST_P(TerminalVisits, WalksOfVisitsAgreeWithTheModel) { visitWalks(10000 + 100 * unsigned(GetParam()), 6); }
INSTANTIATE_TEST_SUITE_P(Share, TerminalVisits, ::testing::Range(0, 10));

// Twelve shares of a walk of thirty steps each, as a person goes.
TEST_P(TerminalPersonWalks, WalksThroughTheRealControlsAgreeWithTheModel) {
    visitWalks(20000 + 100 * unsigned(GetParam()), 1);
}
INSTANTIATE_TEST_SUITE_P(Share, TerminalPersonWalks, ::testing::Range(0, 12));

// Fixed walks through the real controls, the activation given back while each
// box is up.
class TerminalPersonFixed : public TerminalWalk {
protected:
    TerminalPersonFixed() : TerminalWalk(QV7Visits, Person) {}
    void values(std::initializer_list<std::pair<const char*, int>> v) {
        for (const auto& [no, value] : v) inv.setValue(no, value);
    }
};

// Preset speed at shipment values: Terminal #2 from S2 to VIB, where acc./dec.
// 2 is (both boxes OK): the combo shows VIB, and Set writes preset speed 2 there
// with VIB a contact input.
TEST_F(TerminalPersonFixed, APresetSpeedPutOnAnAnalogTerminalStaysWhereItWasPut) {
    values({{"0109", 0}, {"0114", 14}, {"0108", 20}, {"0003", 0}});
    fixedWalk({{Kind::Open, Preset}, {Kind::Choose, 1, VIBrow}, {Kind::OpSet}});
    EXPECT_EQ(inv.value("0108"), 14);
    EXPECT_EQ(inv.value("0109"), 1);
}

// Jogging: forced forward jog from none to VIA, both questions OK.
TEST_F(TerminalPersonFixed, AForcedJogPutOnAnAnalogTerminalStaysWhereItWasPut) {
    values({{"0109", 0}, {"0118", 10}});
    fixedWalk({{Kind::Open, Jogging}, {Kind::Choose, 1, VIArow}, {Kind::OpSet}});
    EXPECT_EQ(inv.value("0118"), 46);
    EXPECT_EQ(inv.value("0109"), 3);
}

// Acc./dec. selection: acc./dec. 2's terminal to VIB, both questions OK.
TEST_F(TerminalPersonFixed, AnAccDecTerminalPutOnAnAnalogTerminalStaysWhereItWasPut) {
    values({{"0109", 0}, {"0108", 10}, {"0115", 20}});
    fixedWalk({{Kind::Open, AccDec}, {Kind::Choose, 0, VIBrow}, {Kind::OpSet}});
    EXPECT_EQ(inv.value("0108"), 20);
    EXPECT_EQ(inv.value("0109"), 1);
}

// VIB a contact input: its logic to source on the terminal dialog, Cancel; the
// operation dialog's Set with VIA as the frequency signal changes no mode.
TEST_F(TerminalPersonFixed, ALogicCancelledOnTheTerminalDialogIsWrittenByNoOtherWindow) {
    values({{"0109", 1}, {"0108", 0}, {"0003", 0}, {"0004", 0}});
    fixedWalk({{Kind::Open, Operation},
               {Kind::Button, 0},
               {Kind::TbLogic, VIBrow, 1},
               {Kind::TbLeave, 0},
               {Kind::OpSignal, 0},
               {Kind::OpSet}});
    EXPECT_EQ(inv.value("0109"), 1);
}

}  // namespace
