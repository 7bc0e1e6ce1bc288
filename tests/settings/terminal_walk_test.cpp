// The random walks of the terminals' windows on QV7 and QM3, and fixed walks of
// the paths earlier rounds mended (the model and the walker: terminal_walk.h).
#include "settings/terminal_walk.h"

using namespace terminal_walk;

namespace {

class TerminalWalkQV7 : public TerminalWalk, public ::testing::WithParamInterface<int> {
protected:
    TerminalWalkQV7() : TerminalWalk(QV7) {}
};
class TerminalWalkQM3 : public TerminalWalk, public ::testing::WithParamInterface<int> {
protected:
    TerminalWalkQM3() : TerminalWalk(QM3) {}
};

// Ten shares of ten walks each, per type: a hundred walks on each.
TEST_P(TerminalWalkQV7, RandomWalksAgreeWithTheModel) { randomWalks(GetParam(), 10); }
TEST_P(TerminalWalkQM3, RandomWalksAgreeWithTheModel) { randomWalks(GetParam(), 10); }
INSTANTIATE_TEST_SUITE_P(Share, TerminalWalkQV7, ::testing::Range(0, 10));
INSTANTIATE_TEST_SUITE_P(Share, TerminalWalkQM3, ::testing::Range(0, 10));

class TerminalWalkFixed : public TerminalWalk {
protected:
    TerminalWalkFixed() : TerminalWalk(QV7) {}
    void values(std::initializer_list<std::pair<const char*, int>> v) {
        for (const auto& [no, value] : v) inv.setValue(no, value);
    }
};

// Preset speed on the shipment values (S3 carries preset speed 3, both analog
// terminals analog): VIA with both questions, then S3, then VIA again without a
// question; the confirmed mode goes to the terminal dialog with the function.
TEST_F(TerminalWalkFixed, AModeConfirmedEarlierOnTheVisitGoesWithTheFunction) {
    values({{"0109", 0}, {"0115", 16}, {"0118", 24}});
    fixedWalk({{Kind::Open, 0},
               {Kind::Choose, 2, VIArow},
               {Kind::Choose, 2, 5},
               {Kind::Choose, 2, VIArow},
               {Kind::Button, 0},
               {Kind::TbSet},
               {Kind::OpLeave, 1}});
    EXPECT_EQ(inv.value("0109"), 3);
    EXPECT_EQ(inv.value("0118"), 16);
    // The mode question once, for the first choice of VIA.
    EXPECT_EQ(history_.count(store::Msg(94)), 1) << history_.toStdString();
}

// The same with the reassignment refused after the mode was confirmed: the
// choice is dropped whole, so VIA chosen again asks the mode again; the opener
// is left by its close box after the terminal dialog.
TEST_F(TerminalWalkFixed, ARefusedReassignmentDropsTheModeConfirmedBeforeIt) {
    values({{"0109", 0}, {"0115", 16}, {"0118", 24}});
    Step refused{Kind::Choose, 2, VIArow};
    refused.reassign = false;
    fixedWalk({{Kind::Open, 0},
               refused,
               {Kind::Choose, 2, VIArow},
               {Kind::Button, 0},
               {Kind::TbSet},
               {Kind::OpLeave, 2}});
    EXPECT_EQ(inv.value("0109"), 3);
    EXPECT_EQ(inv.value("0118"), 16);
    EXPECT_EQ(history_.count(store::Msg(94)), 2) << history_.toStdString();
}

// The operation dialog with VIB a contact input: forward run on VIA goes to the
// terminal dialog with its contact mode.
TEST_F(TerminalWalkFixed, TheOperationDialogsContactModeGoesToTheTerminalDialog) {
    values({{"0109", 1}, {"0110", 0}, {"0118", 0}, {"0004", 0}});
    fixedWalk({{Kind::Open, 1}, {Kind::Choose, 0, VIArow}, {Kind::Button, 0}, {Kind::TbSet}, {Kind::OpLeave, 0}});
    EXPECT_EQ(inv.value("0109"), 3);
    EXPECT_EQ(inv.value("0118"), 4);
}

// The operation dialog with both analog terminals analog: forward run on VIA
// asks the mode question (the other terminal with it), and Set writes the mode.
TEST_F(TerminalWalkFixed, TheOperationDialogAsksTheModeForAContactFunctionOnAnAnalogTerminal) {
    values({{"0109", 0}, {"0110", 0}, {"0118", 0}, {"0004", 0}});
    fixedWalk({{Kind::Open, 1}, {Kind::Choose, 0, VIArow}, {Kind::OpSet}});
    EXPECT_TRUE(history_.startsWith(store::Msg(94))) << history_.toStdString();
    EXPECT_TRUE(history_.contains("VIB")) << history_.toStdString();
    EXPECT_EQ(inv.value("0109"), 3);
    EXPECT_EQ(inv.value("0118"), 4);
}

// Untouched, the operation dialog's Set changes no mode: VIA a contact input
// carrying preset speed 3, named as the frequency command.
TEST_F(TerminalWalkFixed, TheOperationDialogsUntouchedSetChangesNoMode) {
    values({{"0003", 0}, {"0004", 1}, {"0109", 3}, {"0118", 16}});
    fixedWalk({{Kind::Open, 1}, {Kind::OpSet}, {Kind::Open, 1}, {Kind::Button, 1}, {Kind::TbSet}, {Kind::OpSet}});
    EXPECT_EQ(inv.value("0109"), 3);
    EXPECT_EQ(inv.value("0118"), 16);
}

// The paths of the earlier rounds: a choice, the terminal dialog left each way,
// the opener left each way.
TEST_F(TerminalWalkFixed, AChoiceSurvivesEachWayOutOfTheTerminalDialog) {
    values({{"0109", 0}, {"0112", 12}, {"0115", 16}});
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        fixedWalk({{Kind::Open, 0},
                   {Kind::Choose, 0, 4},
                   {Kind::Button, 0},
                   {Kind::TbRow, 6, 10, 1},
                   {Kind::TbLeave, way},
                   {Kind::OpSet}});
    }
}

// Jogging with no jog terminal: F picked for the jog, the terminal dialog's Set
// writes it there (0110 = 8) and the diagram names F; the opener's Set keeps it.
TEST_F(TerminalWalkFixed, TheJogOnFGoesThroughTheTerminalDialogsSet) {
    values({{"0110", 4}, {"0111", 6}, {"0112", 10}});
    fixedWalk({{Kind::Open, Jogging}, {Kind::Choose, 0, 0}, {Kind::Button, 0}, {Kind::TbSet}, {Kind::OpSet}});
    EXPECT_EQ(inv.value("0110"), 8);
}

// The operation dialog: forward run put on VIB, then reverse run on VIB (the
// clash), then reverse run on S2. Forward run stays chosen on VIB, where its
// combo still names it: the terminal dialog and Set show and write it there.
TEST_F(TerminalWalkFixed, AFunctionLeavingATerminalLeavesTheSiblingsChoiceThere) {
    values({{"0109", 3}, {"0108", 8}, {"0110", 4}, {"0111", 6}, {"0114", 0}, {"0004", 0}});
    fixedWalk({{Kind::Open, Operation},
               {Kind::Choose, 0, VIBrow},
               {Kind::Choose, 1, VIBrow},
               {Kind::Choose, 1, 4},
               {Kind::Button, 0},
               {Kind::TbLeave, 0},
               {Kind::OpSet}});
    EXPECT_EQ(inv.value("0108"), 4);
    EXPECT_EQ(inv.value("0114"), 6);
}

}  // namespace
