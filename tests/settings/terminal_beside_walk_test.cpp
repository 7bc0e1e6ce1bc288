// Walks through an opener shown modal and the terminal dialog beside it, on QV7
// and QM3: steps in both windows while both are open, buttons clicked through
// the windows, the activation given to one window or the other after every
// step (and back while a box is up), the terminal dialog left open after its
// opener closes. After each Set the inverter holds what that window showed
// when Set was clicked, and nothing the person did not see; after every step
// each window shows what the model says. The model and the walker:
// terminal_walk.h.
#include "settings/terminal_walk.h"

using namespace terminal_walk;

namespace {

constexpr WalkStyle Beside{false, true, false, true, 24, true};
// The same with the analog terminals' modes chosen in both windows.
constexpr WalkStyle BesideModes{true, true, false, true, 24, true};

class TerminalBesideWalkQV7 : public TerminalWalk, public ::testing::WithParamInterface<int> {
protected:
    TerminalBesideWalkQV7() : TerminalWalk(QV7, Beside) {}
};
class TerminalBesideWalkQM3 : public TerminalWalk, public ::testing::WithParamInterface<int> {
protected:
    TerminalBesideWalkQM3() : TerminalWalk(QM3, Beside) {}
};

class TerminalBesideModesWalkQV7 : public TerminalWalk, public ::testing::WithParamInterface<int> {
protected:
    TerminalBesideModesWalkQV7() : TerminalWalk(QV7, BesideModes) {}
};

// Ten shares of eight walks per type.
TEST_P(TerminalBesideWalkQV7, WalksBesideAgreeWithTheModel) { besideWalks(30000 + 100 * unsigned(GetParam()), 8); }
TEST_P(TerminalBesideWalkQM3, WalksBesideAgreeWithTheModel) { besideWalks(40000 + 100 * unsigned(GetParam()), 8); }
INSTANTIATE_TEST_SUITE_P(Share, TerminalBesideWalkQV7, ::testing::Range(0, 10));
INSTANTIATE_TEST_SUITE_P(Share, TerminalBesideWalkQM3, ::testing::Range(0, 10));
TEST_P(TerminalBesideModesWalkQV7, WalksBesideWithModesAgreeWithTheModel) {
    besideWalks(50000 + 100 * unsigned(GetParam()), 8);
}
INSTANTIATE_TEST_SUITE_P(Share, TerminalBesideModesWalkQV7, ::testing::Range(0, 10));

class TerminalBesideFixed : public TerminalWalk {
protected:
    TerminalBesideFixed() : TerminalWalk(QV7, Beside) {}
    void values(std::initializer_list<std::pair<const char*, int>> v) {
        for (const auto& [no, value] : v) inv.setValue(no, value);
    }
};

// Preset speed 1 on S1 moved to S2, the terminal dialog opened, its S2 given
// reset unset, the preset-speed dialog clicked and Set: speed 1 on S2; the
// terminal dialog stays open with its reset on S2, and its Set writes that.
TEST_F(TerminalBesideFixed, TheOpenersSetWritesItsChoiceAndTheTerminalDialogKeepsItsOwn) {
    values({{"0003", 0}, {"0113", 12}, {"0114", 0}});
    fixedWalk({{Kind::Open, Preset},
               {Kind::Choose, 0, 4},
               {Kind::Button, 0},
               {Kind::TbRow, 4, 10, 0},
               {Kind::Activate, 0},
               {Kind::OpSet},
               {Kind::Activate, 1},
               {Kind::TbSet}});
    EXPECT_EQ(inv.value("0114"), 10);
}

// The same with the terminal dialog opened first and its change made after the
// opener's move; its Cancel after the opener's Set leaves speed 1 on S2.
TEST_F(TerminalBesideFixed, TheOpenersMoveAfterTheTerminalDialogOpenedIsWrittenByItsSet) {
    values({{"0003", 0}, {"0113", 12}, {"0114", 0}});
    fixedWalk({{Kind::Open, Preset},
               {Kind::Button, 0},
               {Kind::Activate, 0},
               {Kind::Choose, 0, 4},
               {Kind::Activate, 1},
               {Kind::TbRow, 4, 10, 0},
               {Kind::Activate, 0},
               {Kind::OpSet},
               {Kind::TbLeave, 0}});
    EXPECT_EQ(inv.value("0114"), 12);
}

// Acc./dec. selection, both analog terminals analog, free run on VIA: terminal
// #2 to VIA with the mode confirmed and the reassignment refused: the terminal
// dialog shows VIB as an analog input again and its Set writes no other mode.
TEST_F(TerminalBesideFixed, ARefusedMoveLeavesTheTerminalDialogsAnalogModeAsHeld) {
    values({{"0109", 0}, {"0117", 24}, {"0504", 1}});
    Step refused{Kind::Choose, 1, VIArow};
    refused.reassign = false;
    fixedWalk({{Kind::Open, AccDec},
               {Kind::Button, 0},
               {Kind::Activate, 0},
               refused,
               {Kind::Activate, 1},
               {Kind::TbSet},
               {Kind::OpLeave, 1}});
    EXPECT_EQ(inv.value("0109"), 0);
}

class TerminalBesideModes : public TerminalWalk {
protected:
    TerminalBesideModes() : TerminalWalk(QV7, BesideModes) {}
};

// Both analog terminals analog; in the terminal dialog VIA takes a function
// (made a contact input, VIB with it, as the relations say: mode 3), then the
// opener is cancelled. The terminal dialog still shows both as contact inputs,
// and its Set writes that mode.
TEST_F(TerminalBesideModes, AModeChosenBesideSurvivesTheOpenersCancel) {
    inv.setValue("0109", 0);
    fixedWalk({{Kind::Open, AccDec},
               {Kind::Button, 0},
               {Kind::Activate, 1},
               {Kind::TbRow, VIArow, 10, 0},
               {Kind::Activate, 0},
               {Kind::OpLeave, 0},
               {Kind::Activate, 1},
               {Kind::TbSet}});
    EXPECT_EQ(inv.value("0109"), 3);
}

// The converse: the terminal dialog chose mode 3, then the opener puts a
// function on VIB, asking from what the inverter holds (VIB a contact input,
// VIA analog: mode 1). The terminal dialog still shows its own mode and its
// Set writes 3, not the opener's choice; the opener's Cancel then writes nothing.
TEST_F(TerminalBesideModes, TheTerminalDialogsSetWritesItsOwnModeNotTheOpeners) {
    inv.setValue("0109", 0);
    fixedWalk({{Kind::Open, AccDec},
               {Kind::Button, 0},
               {Kind::Activate, 1},
               {Kind::TbRow, VIArow, 10, 0},
               {Kind::Activate, 0},
               {Kind::Choose, 1, VIBrow},
               {Kind::Activate, 1},
               {Kind::TbSet},
               {Kind::Activate, 0},
               {Kind::OpLeave, 0}});
    EXPECT_EQ(inv.value("0109"), 3);
}

// And the opener's Set writes its own mode, not the one the terminal dialog
// chose and did not set; that one goes with the terminal dialog's Cancel.
TEST_F(TerminalBesideModes, TheOpenersSetWritesItsOwnModeNotTheTerminalDialogs) {
    inv.setValue("0109", 0);
    fixedWalk({{Kind::Open, AccDec},
               {Kind::Button, 0},
               {Kind::Activate, 1},
               {Kind::TbRow, VIArow, 10, 0},
               {Kind::Activate, 0},
               {Kind::Choose, 1, VIBrow},
               {Kind::OpSet},
               {Kind::Activate, 1},
               {Kind::TbLeave, 0}});
    EXPECT_EQ(inv.value("0109"), 1);
}

// Both analog terminals sink contacts; on the terminal dialog's analog page
// signal 1 becomes RR (VIB, and VIA with it, analog: mode 0, asked), then the
// operation dialog is closed. The terminal dialog's Set writes mode 0.
TEST_F(TerminalBesideModes, ASignalChosenBesideSurvivesTheOpenersClose) {
    inv.setValue("0109", 3);
    fixedWalk({{Kind::Open, Operation},
               {Kind::Button, 0},
               {Kind::Activate, 1},
               {Kind::TbSignal, 2, 0},
               {Kind::Activate, 0},
               {Kind::OpLeave, 2},
               {Kind::Activate, 1},
               {Kind::TbSet}});
    EXPECT_EQ(inv.value("0109"), 0);
}

}  // namespace
