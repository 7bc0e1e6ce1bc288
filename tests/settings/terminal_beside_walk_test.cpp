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

namespace {

// A row of the terminal dialog set back to the function its terminal holds,
// while the opener has an unset choice of another function there, is the
// terminal dialog's choice: its Set writes the code the row shows. The terminal
// dialog is opened before the opener's choice (its row then follows the choice)
// and after it.
struct BackCase {
    const char* name;
    const TypeCase* type;
    Opener opener;
    std::vector<std::pair<const char*, int>> values;
    int combo, row, held;
};
void PrintTo(const BackCase& c, std::ostream* os) { *os << c.name; }

const BackCase BackCases[] = {
    // Reverse run moved to S3, which holds preset speed 3.
    {"operation_reverse_run_on_S3", &QV7, Operation, {{"0111", 6}, {"0115", 16}}, 1, S3, 16},
    // Preset speed 1 moved from S1 to S2, which holds preset speed 2.
    {"preset_speed_1_on_S2_QV7", &QV7, Preset, {{"0003", 0}, {"0113", 12}, {"0114", 14}}, 0, S2, 14},
    {"preset_speed_1_on_S2_QM3", &QM3, Preset, {{"0003", 0}, {"0112", 6}, {"0113", 7}}, 0, 3, 7},
    // Acc./dec. terminal #2 put on S4, which holds preset speed 4.
    {"accdec_terminal_2_on_S4", &QV7, AccDec, {{"0116", 18}}, 1, S4, 18},
};

class TerminalRowBackToHeld : public TerminalWalk, public ::testing::WithParamInterface<std::tuple<BackCase, bool>> {
protected:
    TerminalRowBackToHeld() : TerminalWalk(*std::get<0>(GetParam()).type, Beside) {}
};

TEST_P(TerminalRowBackToHeld, TheTerminalDialogsSetWritesTheHeldFunctionItsRowShows) {
    const auto& [c, openedFirst] = GetParam();
    for (const auto& [no, v] : c.values) inv.setValue(no, v);
    std::vector<Step> steps{{Kind::Open, c.opener}};
    const std::vector<Step> choice{{Kind::Activate, 0}, {Kind::Choose, c.combo, c.row}};
    if (openedFirst) {
        steps.push_back({Kind::Button, 0});
        steps.insert(steps.end(), choice.begin(), choice.end());
    } else {
        steps.insert(steps.end(), choice.begin(), choice.end());
        steps.push_back({Kind::Button, 0});
    }
    steps.insert(steps.end(), {{Kind::Activate, 1}, {Kind::TbRow, c.row, c.held, 0}, {Kind::TbSet}});
    fixedWalk(steps);
    EXPECT_EQ(inv.value(InputParams[c.row]), c.held);
}

INSTANTIATE_TEST_SUITE_P(Openers, TerminalRowBackToHeld,
                         ::testing::Combine(::testing::ValuesIn(BackCases), ::testing::Bool()), [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "_opened_first" : "_opened_after");
                         });

// The negative logic the terminal dialog wrote on a terminal the opener chose
// stays with the opener's Set, which shows no logic: reverse run moved to S3 in
// the operation dialog, its negative logic set there in the terminal dialog.
TEST_F(TerminalBesideFixed, TheOpenersSetKeepsTheLogicTheTerminalDialogWrote) {
    values({{"0111", 6}, {"0115", 16}});
    fixedWalk({{Kind::Open, Operation},
               {Kind::Choose, 1, S3},
               {Kind::Button, 0},
               {Kind::Activate, 1},
               {Kind::TbRow, S3, 6, 1},
               {Kind::TbSet},
               {Kind::Activate, 0},
               {Kind::OpSet}});
    EXPECT_EQ(inv.value("0115"), 7);
}

// And the logic the terminal holds stays when the opener's function leaves it
// and comes back: reverse run on R with negative logic, moved to S3 and back.
TEST_F(TerminalBesideFixed, AFunctionChosenBackOntoItsTerminalKeepsTheLogicHeld) {
    values({{"0111", 7}, {"0115", 16}});
    fixedWalk({{Kind::Open, Operation}, {Kind::Choose, 1, S3}, {Kind::Choose, 1, R}, {Kind::OpSet}});
    EXPECT_EQ(inv.value("0111"), 7);
    EXPECT_EQ(inv.value("0115"), 16);
}

}  // namespace
