// The terminal setting dialog on QL2, the older type, against the simulated
// inverter: four inputs F, R, S1, S2 (0110-0113) and one output OUT (0130) with
// unpaired codes, and the VI signal with its points 0201-0204.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "support/linked_forms.h"
#include "table/dialog_state.h"
#include "terminals/terminal_setting.h"
#include "terminals/terminal_state.h"

using namespace terminals;
using namespace testing_ui;

namespace {

struct Language {
    const char* name;
    const char* forward;    // code 2
    const char* speed2;     // code 6
    const char* freeRun;    // code 7
    const char* fault;      // output code 3
    const char* alarm;      // output code 4
};

class OlderTypeTerminals : public LinkedForms, public ::testing::WithParamInterface<Language> {
protected:
    OlderTypeTerminals() : LinkedForms(FixtureChoice{"QL2", "090", "2-A75", true, GetParam().name}) {}
    void SetUp() override {
        LinkedForms::SetUp();
        ResetTerminalState();
        table::InputErrorFlag = false;
        table::SetDoneFlag = false;
    }
    void TearDown() override {
        if (dlg) dlg->hide();
        TbFuncSet = nullptr;
        dlg.reset();
        ResetTerminalState();
        LinkedForms::TearDown();
    }
    // Shown as the menu shows it, the log cleared after the showing.
    TTbFuncSet* open() {
        if (!dlg) {
            dlg = std::make_unique<TTbFuncSet>();
            TbFuncSet = dlg.get();
        }
        TbFuncSetPage = 1;
        dlg->setModal(true);
        dlg->show();
        QApplication::setActiveWindow(dlg.get());
        inv.clearLog();
        return dlg.get();
    }
    static QString u(const char* s) { return QString::fromUtf8(s); }

    std::unique_ptr<TTbFuncSet> dlg;
};

TEST_P(OlderTypeTerminals, ShowsItsTerminalsAndSetWritesTheChosenFunctions) {
    connectSim();
    // The shipment: F forward, R reverse, S1 and S2 preset speeds 1 and 2, OUT fault.
    for (const char* p : {"0110", "0111", "0112", "0113", "0130", "0201", "0204"}) ASSERT_TRUE(inv.has(p)) << p;
    ASSERT_EQ(inv.value("0113"), 6);
    ASSERT_EQ(inv.value("0130"), 3);
    TTbFuncSet* d = open();

    const QStringList names = {"F", "R", "S1", "S2"};
    for (int k = 0; k < InputRows; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(d->InFunc[k]->isEnabled(), k < 4);
        if (k < 4) {
            EXPECT_EQ(d->InLabel[k]->text(), names[k]);
            EXPECT_EQ(d->InFunc[k]->count(), 9);
        }
        // Unpaired codes: no logic to choose.
        EXPECT_FALSE(d->InLogic[k]->isEnabled());
    }
    EXPECT_EQ(d->InFunc[0]->currentText(), u(GetParam().forward));
    EXPECT_EQ(d->InFunc[3]->currentText(), u(GetParam().speed2));
    EXPECT_EQ(d->OutLabel[0]->text(), "OUT");
    EXPECT_TRUE(d->OutFunc[0]->isEnabled());
    EXPECT_EQ(d->OutFunc[0]->count(), 7);
    EXPECT_EQ(d->OutFunc[0]->currentText(), u(GetParam().fault));
    for (int k = 1; k < OutputRows; ++k) EXPECT_FALSE(d->OutFunc[k]->isEnabled()) << k;

    // The analog page shows the VI signal the type has, with its points.
    d->PageControl1->setCurrentWidget(d->TabSheet4);
    EXPECT_EQ(d->FreqSig1->currentText(), "VI (0-10 V)");
    EXPECT_TRUE(d->Points[0][0].disp->isEnabled());
    EXPECT_EQ(d->Points[0][3].disp->text(), "60.0");

    // S2 to free run, OUT to alarm, by the keyboard.
    d->PageControl1->setCurrentWidget(d->TabSheet1);
    d->InFunc[3]->setFocus();
    QTest::keyClick(d->InFunc[3], Qt::Key_Down);
    ASSERT_EQ(d->InFunc[3]->currentText(), u(GetParam().freeRun));
    d->PageControl1->setCurrentWidget(d->TabSheet2);
    d->OutFunc[0]->setFocus();
    QTest::keyClick(d->OutFunc[0], Qt::Key_Down);
    ASSERT_EQ(d->OutFunc[0]->currentText(), u(GetParam().alarm));
    QTest::mouseClick(d->BtnSet, Qt::LeftButton);
    ASSERT_FALSE(d->isVisible());
    EXPECT_TRUE(writes().contains("W 0113=7")) << writes().join(", ").toStdString();
    EXPECT_TRUE(writes().contains("W 0130=4")) << writes().join(", ").toStdString();
    EXPECT_EQ(inv.value("0110"), 2);

    d = open();
    EXPECT_EQ(d->InFunc[3]->currentText(), u(GetParam().freeRun));
    EXPECT_EQ(d->OutFunc[0]->currentText(), u(GetParam().alarm));
    d->close();
}

INSTANTIATE_TEST_SUITE_P(Languages, OlderTypeTerminals,
                         ::testing::Values(Language{"English", "Forward run", "Preset speed 2", "Free run", "Fault",
                                                    "Alarm"},
                                           Language{"German", "Vorwärtslauf", "Festdrehzahl 2", "Freilauf",
                                                    "Störung", "Warnung"}),
                         [](const ::testing::TestParamInfo<Language>& i) { return std::string(i.param.name); });

}  // namespace
