// The panel operation dialogs: the bit mask of 0730 on QV7, one parameter per
// prohibition on QM3, both with the parameter-setting prohibition 0700.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QTest>

#include "settings/standard/panel_operation_setting.h"
#include "settings/standard/panel_operation_setting14.h"
#include "support/linked_forms.h"
#include "table/dialog_state.h"

using namespace settings;
using namespace testing_ui;

namespace {

class PanelOperation : public LinkedForms {
protected:
    PanelOperation() : LinkedForms(FixtureChoice{"QV7", "100", "2-1A5", true}) {}
};

class PanelOperationSeparate : public LinkedForms {
protected:
    PanelOperationSeparate() : LinkedForms(FixtureChoice{"QM3", "200", "2-1A5", true}) {}
};

// The boxes from top to bottom: drive, frequency, reading/writing, monitor, emergency stop.
QList<bool> boxes(const TPanelOperationForm& d) {
    return {d.CheckBox4->isChecked(), d.CheckBox1->isChecked(), d.CheckBox2->isChecked(), d.CheckBox3->isChecked(),
            d.CheckBox5->isChecked()};
}

TEST_F(PanelOperation, TheMaskShowsEachProhibitionAsAClearBitAndSetWritesItBack) {
    connectSim();
    const QList<bool> allOff{false, false, false, false, false};
    struct Case {
        int mask;
        QList<bool> shown;
        QCheckBox* TPanelOperationForm::* tick;  // a box the person ticks, or none
        int written;
    } cases[] = {
        {63, allOff, nullptr, 63},
        {47, allOff, nullptr, 47},  // unchanged: written back as read
        {0, {true, true, true, true, true}, nullptr, 0},
        {63, allOff, &TPanelOperationForm::CheckBox1, 46},  // only frequency setting: bit 16 cleared
        {47, allOff, &TPanelOperationForm::CheckBox4, 39},
        {46, {false, true, false, false, false}, &TPanelOperationForm::CheckBox1, 63},  // all allowed again
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        inv.setValue("0730", c.mask);
        inv.setValue("0700", 0);
        TStdKeySet d;
        d.show();
        EXPECT_EQ(boxes(d), c.shown);
        EXPECT_EQ(d.KeyMaskRaw(), c.mask);
        if (c.tick) (d.*c.tick)->click();
        inv.clearLog();
        d.BtnSet->click();
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(writes(), (QStringList{QString("W 0730=%1").arg(c.written), "W 0700=0"}));
    }
}

TEST_F(PanelOperation, AMaskItCouldNotReadCannotBeChangedAndIsNotWritten) {
    // Bits no box shows come from the value read: without it, nothing can be set.
    connectSim();
    inv.setValue("0730", 127);
    inv.injectFault(sim::Fault::SpoiledRead, sim::UntilCleared, 0x0730);
    TStdKeySet d;
    {
        ScriptedUi ui;
        ExpectedBox lost;
        lost.text = store::Msg(8) + "\n" + store::Msg(40) + "\n";
        lost.textContains = true;
        ui.expectBox(lost);
        d.show();
        ui.verifyDone();
    }
    for (QCheckBox* box : {d.CheckBox1, d.CheckBox2, d.CheckBox3, d.CheckBox4, d.CheckBox5}) EXPECT_FALSE(box->isEnabled());
    inv.clearLog();
    d.BtnSet->click();
    EXPECT_EQ(writes(), QStringList{"W 0700=0"});
    EXPECT_EQ(inv.value("0730"), 127);
    // Read at the next showing: the boxes take entries again.
    inv.clearFaults();
    d.show();
    for (QCheckBox* box : {d.CheckBox1, d.CheckBox2, d.CheckBox3, d.CheckBox4, d.CheckBox5}) EXPECT_TRUE(box->isEnabled());
}

TEST_F(PanelOperation, BitsTheDialogDoesNotShowAreKept) {
    // Offline, a value beyond the six known bits in the store.
    const int index = store::FindParaIndex("0730");
    store::TheStore->setValue(store::UP_Value, index + 1, "127");
    TStdKeySet d;
    d.show();
    EXPECT_FALSE(d.Online);
    d.CheckBox2->click();
    d.BtnSet->click();
    EXPECT_EQ(store::ValueCell(store::UP_Value, index), QString::number(127 & ~2 & ~16));
}

TEST_F(PanelOperation, ParameterSettingIsProhibitedByAnyValueButZeroAndAClickWritesOneOrZero) {
    connectSim();
    struct Case {
        int read;
        bool click;
        int written;
    } cases[] = {
        {2, false, 2},  // left as read: the value read, not the 1 the box stands for
        {2, true, 0},
        {0, true, 1},
        {1, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.read << (c.click ? " clicked" : ""));
        inv.setValue("0700", c.read);
        TStdKeySet d;
        d.show();
        EXPECT_EQ(d.CheckBox6->isChecked(), c.read != 0);
        EXPECT_EQ(d.windowTitle(), "Panel operation setting");
        EXPECT_EQ(d.CheckBox4->text(), "Panel drive operation disable");
        if (c.click) QTest::mouseClick(d.CheckBox6, Qt::LeftButton, {}, QPoint(8, d.CheckBox6->height() / 2));
        inv.clearLog();
        d.BtnSet->click();
        EXPECT_TRUE(writes().contains(QString("W 0700=%1").arg(c.written))) << writes().join(", ").toStdString();
        // Neither showing nor Set touch the dialogs' flags.
        EXPECT_FALSE(table::SetDoneFlag);
    }
}

TEST_F(PanelOperationSeparate, EachProhibitionHasItsOwnParameterWrittenAsOneOrZero) {
    connectSim();
    inv.setValue("0734", 2);
    inv.setValue("0736", 1);
    TStdKeySet14 d;
    EXPECT_EQ(d.CheckBox4->text(), "Panel run/stop operation disable");  // the keys with the suffix S
    d.show();
    EXPECT_EQ(boxes(d), (QList<bool>{false, false, true, false, true}));
    d.CheckBox4->click();
    inv.clearLog();
    d.BtnSet->click();
    // A box the person changed writes one or zero; one left as read writes back
    // what was read (0734 = 2 stays 2).
    EXPECT_EQ(writes(), (QStringList{"W 0730=1", "W 0733=0", "W 0734=2", "W 0735=0", "W 0736=1", "W 0700=0"}));
}

TEST_F(PanelOperationSeparate, AnAbsentParameterDisablesItsBoxAndIsNeitherReadNorWritten) {
    // A type without 0735 and 0700.
    QFile file(work.file("dat/QM3(200)/QM3(Eng).inv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray data = file.readAll();
    file.close();
    work.write("dat/QM3(200)/QM3(Eng).inv", data.replace("\r\n0735,", "\r\n0997,").replace("\r\n0700,", "\r\n0998,"));
    ASSERT_TRUE(loadType(work, "QM3", "200", "2-1A5"));
    connectSim();
    TStdKeySet14 d;
    EXPECT_FALSE(d.CheckBox3->isEnabled());
    EXPECT_FALSE(d.CheckBox6->isEnabled());
    EXPECT_TRUE(d.CheckBox1->isEnabled());
    d.show();
    EXPECT_FALSE(d.CheckBox6->isChecked());
    inv.clearLog();
    d.BtnSet->click();
    EXPECT_EQ(writes(), (QStringList{"W 0730=0", "W 0733=0", "W 0734=0", "W 0736=0"}));
}

}  // namespace
