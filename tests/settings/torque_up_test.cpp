// The torque-up dialogs and the control characteristic dialog on the demo types
// against the simulated inverter. QM3 2-1A5 (1.5 kW, 200 V class, FE70 = 8.2 A, no
// FB58) keeps 0402 and 0403 (scale 100) and 0404 (scale 10) relative to its rating
// and has no energy-saving modes; QV7 2-1A5 has every mode (Pt(Trq) 2, Pt(TrqS) 4,
// Pt(Vec) 3, Pt(VecS) 5), FB58 and the variant's rows 0415 to 0417.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <vector>

#include "app/program.h"
#include "settings/advanced/control_characteristic_setting.h"
#include "settings/advanced/torque_boost_setting.h"
#include "settings/advanced/torque_boost_setting14.h"
#include "store/run_state.h"
#include "support/linked_forms.h"
#include "table/dialog_state.h"

using namespace settings;
using namespace testing_ui;
using ui::MsgIcon;

namespace {

class TorqueUp : public LinkedForms {
protected:
    explicit TorqueUp(const char* type = "QM3", const char* cpu = "200")
        : LinkedForms(FixtureChoice{type, cpu, "2-1A5", true}) {}
    void SetUp() override {
        LinkedForms::SetUp();
        store::VoltageClass = 2;
        store::MotorKwText = "1.5";
    }
    template <class D>
    std::unique_ptr<D> open() {
        auto d = std::make_unique<D>();
        d->show();
        QApplication::setActiveWindow(d.get());
        inv.clearLog();
        return d;
    }
    static QStringList items(QComboBox* c) {
        QStringList out;
        for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
        return out;
    }
};

class TorqueUpFull : public TorqueUp {
protected:
    TorqueUpFull() : TorqueUp("QV7", "100") {}
};

TEST_F(TorqueUp, MotorConstantsConvertBothWaysWithTheInvertersRatedCurrent) {
    connectSim();
    // The worked example: 11 A on the 200 V class.
    inv.setValue("FE70", 110);
    inv.setValue("0402", 300);
    inv.setValue("0403", 240);
    inv.setValue("0404", 1000);
    auto d = open<TAdvMotSet>();
    EXPECT_EQ(d->RatedCurrent, 11.0f);
    EXPECT_FALSE(d->RatedCurrentMissing);
    EXPECT_EQ(d->f402Disp->text(), "100.46");
    EXPECT_EQ(d->f402ud->position(), 10);
    EXPECT_EQ(d->f404Disp->text(), "209.3");  // 100.0 % over 0.4778 mH per unit
    EXPECT_EQ(d->f410Disp->text(), "10.00");  // never converted
    EXPECT_FALSE(d->f402Disp->isEnabled());   // locked until CBUser
    d->Ptcb->click();
    d->CBUser->click();
    ASSERT_TRUE(d->f402Disp->isEnabled());
    enter(d->f403Disp, "100.46");
    enter(d->f404Disp, "313.9");
    d->BtnSet->click();
    EXPECT_FALSE(d->isVisible());
    // 0402 untouched writes back what was read; the typed ones convert back.
    EXPECT_EQ(writes(), (QStringList{"W 0015=2", "W 0413=0", "W 0412=150", "W 0411=4", "W 0402=300", "W 0403=300",
                                     "W 0404=1500", "W 0410=1000"}));
}

TEST_F(TorqueUp, TheRatedCurrentIsReadWithTheHiddenParametersOpen) {
    replyTimeoutMs = 300;  // the hidden read of a refused code gets no reply
    connectSim();
    auto d = std::make_unique<TAdvMotSet>();
    inv.clearLog();
    d->show();
    EXPECT_EQ(requests(), (QStringList{"R 0000", "R 0015", "R 0413", "R 0412", "R 0411", "R 0402", "R 0403", "R 0404",
                                       "R 0410", "P FB91=612", "R FE70", "P FB91=0"}));
    EXPECT_EQ(d->RatedCurrent, 8.2f);
    d->hide();

    // A code the inverter refuses: the read fails and keeps the stored value; the lock follows all the same.
    work.write("HQDT284.ini", "[Comms]\r\nAccessCode=777\r\nDelay=300\r\nPrtocol=0\r\nBaudrate=4\r\nDevice=" +
                                  inv.deviceName().toUtf8() + "\r\n");
    inv.setValue("FE70", 55);
    inv.clearLog();
    {
        ScriptedUi ui;
        ui.expectBox(store::Msg(8) + "\n" + store::Msg(40) + "\nFE70", MsgIcon::Error);
        d->show();
        ui.verifyDone();
    }
    const QStringList r = requests();
    EXPECT_EQ(r.mid(r.size() - 3), (QStringList{"P FB91=777", "R FE70", "P FB91=0"}));
    EXPECT_FALSE(inv.accessOpen());
    EXPECT_EQ(d->RatedCurrent, 8.2f);
}

TEST_F(TorqueUp, TypedResistancesStepByTheirSize) {
    auto d = open<TAdvMotSet>();
    d->Ptcb->click();
    d->CBUser->click();
    enter(d->f402Disp, "1234.5");
    EXPECT_EQ(d->f402ud->position(), 123);
    EXPECT_EQ(d->f402Disp->text(), "1234.50");
    EXPECT_EQ(d->f402ud->increment(), 10);
    d->f402ud->step(1);
    EXPECT_EQ(d->f402Disp->text(), "1330.00");
    enter(d->f402Disp, "109.99");
    EXPECT_EQ(d->f402ud->increment(), 1);
    d->f402ud->step(1);
    EXPECT_EQ(d->f402Disp->text(), "110.00");
    // A tenth above 10000, or no number: refused with the error icon, the text kept.
    for (const auto& [text, message] : {std::pair{"100010", 4}, std::pair{"12,x", 10}}) {
        ScriptedUi ui;
        ui.expectBox(store::Msg(message), MsgIcon::Error);
        enter(d->f402Disp, text);
        ui.verifyDone();
        EXPECT_EQ(d->f402Disp->text(), text);
        EXPECT_TRUE(table::InputErrorFlag);
    }
}

TEST_F(TorqueUp, AnotherMotorTakesItsConstantsFromTheCatalogue) {
    connectSim();
    auto d = open<TAdvMotSet>();
    const QString shown[] = {d->f402Disp->text(), d->f403Disp->text(), d->f404Disp->text(), d->f410Disp->text()};
    d->Ptcb->click();
    d->CBUser->click();
    d->M_TypeForm->setCurrentText("High-efficiency motor");
    EXPECT_EQ(d->f402Disp->text(), "1770.00");
    EXPECT_EQ(d->f402ud->position(), 177);
    EXPECT_EQ(d->f403Disp->text(), "1328.00");
    EXPECT_EQ(d->f404Disp->text(), "542.0");
    EXPECT_EQ(d->f410Disp->text(), "32.52");
    EXPECT_TRUE(d->CBUser->isChecked());

    // The vector motor has no leak inductance: Set names that edit and writes nothing.
    d->M_TypeForm->setCurrentText("Vector motor");
    EXPECT_EQ(d->f410Disp->text(), "Err.");
    {
        ScriptedUi ui;
        ui.expectBox(store::Msg(10), MsgIcon::Error);
        d->BtnSet->click();
        ui.verifyDone();
    }
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), d->f410Disp);
    EXPECT_TRUE(writes().isEmpty());

    // The inverter's own motor (its capacity written as its capacity texts are,
    // four poles): the values read, the rows locked again.
    d->f412cob->setEditText("1.50");
    EXPECT_FALSE(d->CBUser->isChecked());
    EXPECT_FALSE(d->f402Disp->isEnabled());
    for (int i = 0; i < 4; ++i) {
        QLineEdit* e[] = {d->f402Disp, d->f403Disp, d->f404Disp, d->f410Disp};
        EXPECT_EQ(e[i]->text(), shown[i]) << i;
    }
    // Six poles are another motor again.
    d->f411ud->step(1);
    EXPECT_EQ(d->f411Disp->text(), "6");
    EXPECT_NE(d->f402Disp->text(), shown[0]);
}

// The poles the motor already has, typed again, are no other motor: the rows
// keep what the person entered and Set writes the poles as typed. Other poles
// are another motor, typed as stepped.
TEST_F(TorqueUp, ThePolesTypedAgainAreNoOtherMotor) {
    connectSim();
    auto d = open<TAdvMotSet>();
    if (!d->Ptcb->isChecked()) d->Ptcb->click();
    d->CBUser->click();
    for (const char* poles : {"4", "6"}) {
        SCOPED_TRACE(poles);
        enter(d->f410Disp, "12.5");
        enter(d->f411Disp, poles);
        // Four are the motor's own; six another motor, its constants from the catalogue.
        EXPECT_EQ(d->f410Disp->text(), poles == std::string("4") ? "12.50" : "38.26");
    }
    enter(d->f410Disp, "12.5");
    enter(d->f411Disp, "6");
    EXPECT_EQ(d->f410Disp->text(), "12.50");
    d->BtnSet->click();
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(writes().contains("W 0411=6")) << writes().join(", ").toStdString();
    EXPECT_TRUE(writes().contains("W 0410=1250")) << writes().join(", ").toStdString();
}

// Enter in the type's or the capacity's typed text never sets.
TEST_F(TorqueUp, EnterInATypedComboTextDoesNotSet) {
    connectSim();
    auto d = open<TAdvMotSet>();
    if (!d->Ptcb->isChecked()) d->Ptcb->click();
    for (QComboBox* c : {d->M_TypeForm, d->f412cob}) {
        QTest::mouseClick(c->lineEdit(), Qt::LeftButton);
        // The key goes where a person's key goes: to the widget with the focus.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_TRUE(d->isVisible()) << c->objectName().toStdString();
    }
    EXPECT_TRUE(writes().isEmpty()) << writes().join(", ").toStdString();
}

TEST_F(TorqueUp, WithoutTheRatedCurrentTheConvertedRowsAreLockedAndSetStillWrites) {
    connectSim();
    inv.setValue("FE70", 0);
    auto d = open<TAdvMotSet>();
    EXPECT_TRUE(d->RatedCurrentMissing);
    for (QLineEdit* e : {d->f402Disp, d->f403Disp, d->f404Disp}) EXPECT_EQ(e->text(), "Err.");
    d->Ptcb->click();
    d->CBUser->click();
    for (QLineEdit* e : {d->f402Disp, d->f403Disp, d->f404Disp}) EXPECT_FALSE(e->isEnabled());
    EXPECT_TRUE(d->f410Disp->isEnabled());
    enter(d->f410Disp, "12.5");
    d->BtnSet->click();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(writes(), (QStringList{"W 0015=2", "W 0413=0", "W 0412=150", "W 0411=4", "W 0410=1250"}));
}

TEST_F(TorqueUp, AVoltageClassBelowOneLocksTheConvertedRows) {
    store::VoltageClass = 0;
    auto d = open<TAdvMotSet>();
    EXPECT_TRUE(d->RatedCurrentMissing);
    EXPECT_EQ(d->f402Disp->text(), "Err.");
    EXPECT_EQ(d->f404Disp->text(), "Err.");
}

TEST_F(TorqueUpFull, TheControlModeIsWrittenAsItsOwnValue) {
    connectSim();
    struct Case {
        int read;
        bool ticked, boost;
        std::function<void(TAdvMotSet&)> change;
        QString written;
    } cases[] = {
        {4, true, true, {}, "W 0015=4"},  // energy-saving boost, untouched
        {5, true, false, {}, "W 0015=5"},
        {4, true, true, [](TAdvMotSet& d) { d.Pt3rb->click(); }, "W 0015=3"},
        {5, true, false, [](TAdvMotSet& d) { d.Pt2rb->click(); }, "W 0015=2"},
        {2, true, true, [](TAdvMotSet& d) { d.Ptcb->click(); }, "W 0015=0"},
        {1, false, true, {}, "W 0015=1"},  // a mode the dialog does not offer stays
        {1, false, true, [](TAdvMotSet& d) { d.Ptcb->click(); }, "W 0015=2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written.toStdString() + " from " + std::to_string(c.read));
        inv.setValue("0015", c.read);
        auto d = open<TAdvMotSet>();
        EXPECT_EQ(d->Ptcb->isChecked(), c.ticked);
        EXPECT_EQ(d->Pt2rb->isChecked(), c.boost);
        if (c.change) c.change(*d);
        d->BtnSet->click();
        ASSERT_FALSE(writes().isEmpty());
        EXPECT_EQ(writes().first(), c.written);
    }
}

TEST_F(TorqueUpFull, WithoutTorqueUpOnlyTheModeIsWritten) {
    connectSim();
    inv.setValue("0015", 0);
    auto d = open<TAdvMotSet>();
    EXPECT_FALSE(d->Ptcb->isChecked());
    for (QWidget* w : std::initializer_list<QWidget*>{d->Pt2rb, d->Pt3rb, d->M_TypeForm, d->f412cob, d->f411Disp,
                                                       d->CBUser, d->f402Disp, d->f410Disp})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    d->BtnSet->click();
    EXPECT_EQ(writes(), QStringList{"W 0015=0"});
}

TEST_F(TorqueUpFull, TheMotorTypeMapsOntoTheCatalogueList) {
    connectSim();
    struct Case {
        int read, item;
        int choose;  // -1 leaves it
        QString written;
    } cases[] = {{3, 1, -1, "W 0413=3"}, {1, 2, -1, "W 0413=1"}, {2, 3, -1, "W 0413=2"}, {0, 0, 1, "W 0413=3"},
                 {3, 1, 2, "W 0413=1"},  {3, 1, 0, "W 0413=0"},  {4, 0, -1, "W 0413=4"},  // "Other" stays
                 {4, 0, 3, "W 0413=2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written.toStdString() + " from " + std::to_string(c.read));
        inv.setValue("0015", 2);
        inv.setValue("0413", c.read);
        auto d = open<TAdvMotSet>();
        EXPECT_EQ(d->M_TypeForm->currentIndex(), c.item);
        if (c.choose >= 0) d->M_TypeForm->setCurrentIndex(c.choose);
        d->BtnSet->click();
        ASSERT_GE(writes().size(), 2);
        EXPECT_EQ(writes()[1], c.written);
    }
}

TEST_F(TorqueUpFull, TheCapacityListEndsOneAfterTheMotorsCapacity) {
    connectSim();
    inv.setValue("0015", 2);
    {
        auto d = open<TAdvMotSet>();
        EXPECT_EQ(items(d->f412cob), (QStringList{"0.2", "0.4", "0.75", "1.5", "2.2"}));
        EXPECT_EQ(d->f412cob->currentIndex(), 3);
    }
    // A capacity the list lacks: the first item only, the inverter's motor capacity as the text.
    inv.setValue("0412", 100);
    auto d = open<TAdvMotSet>();
    EXPECT_EQ(items(d->f412cob), QStringList{"0.2"});
    EXPECT_EQ(d->f412cob->currentText(), "1.5");
    // A typed capacity is checked against 0412's limits before anything is written.
    for (const auto& [text, message, icon] :
         {std::tuple{"45", 4, MsgIcon::Warning}, std::tuple{"1,5 kW", 10, MsgIcon::Error}}) {
        d->f412cob->setEditText(text);
        ScriptedUi ui;
        ui.expectBox(store::Msg(message), icon);
        d->BtnSet->click();
        ui.verifyDone();
        EXPECT_TRUE(d->isVisible());
        EXPECT_TRUE(writes().isEmpty());
    }
    d->f412cob->setEditText("0.75");
    d->BtnSet->click();
    EXPECT_TRUE(writes().contains("W 0412=75")) << writes().join(", ").toStdString();
}

// FE70 = 110 with FB58 = 0: the first dialog takes FB58 and is in the error
// state; the variant needs both at 0 for that.
TEST_F(TorqueUpFull, TheErrorStateOfEachVariant) {
    connectSim();
    inv.setValue("FE70", 110);
    inv.setValue("FB58", 0);
    inv.setValue("0015", 2);
    {
        auto d = open<TAdvMotSet>();
        EXPECT_TRUE(d->RatedCurrentMissing);
        EXPECT_EQ(d->f402Disp->text(), "Err.");
    }
    auto d = open<TAdvMotSet14>();
    EXPECT_FALSE(d->RatedCurrentMissing);
    d->CBUser->click();
    for (QLineEdit* e : {d->f402Disp, d->f415Disp, d->f416Disp, d->f417Disp}) EXPECT_TRUE(e->isEnabled());
    d->hide();
    inv.setValue("FE70", 0);
    d->show();
    EXPECT_TRUE(d->RatedCurrentMissing);
    for (QLineEdit* e : {d->f402Disp, d->f415Disp, d->f416Disp}) EXPECT_EQ(e->text(), "Err.");
    EXPECT_NE(d->f417Disp->text(), "Err.");
}

TEST_F(TorqueUpFull, TheVariantShowsAndWritesItsRowsAsStored) {
    connectSim();
    inv.setValue("0015", 2);
    inv.setValue("0402", 30);
    inv.setValue("0415", 64);
    inv.setValue("0416", 50);
    inv.setValue("0417", 1710);
    auto d = open<TAdvMotSet14>();
    EXPECT_EQ(d->f402Disp->text(), "3.0");
    EXPECT_EQ(d->f402ud->position(), 30);
    EXPECT_EQ(d->f415Disp->text(), "6.4");
    EXPECT_EQ(d->f416Disp->text(), "50");
    EXPECT_EQ(d->f417Disp->text(), "1710");
    d->CBUser->click();
    enter(d->f402Disp, "12.34");
    EXPECT_EQ(d->f402ud->position(), 123);
    EXPECT_EQ(d->f402Disp->text(), "12.3");
    d->f415ud->step(1);
    EXPECT_EQ(d->f415Disp->text(), "6.5");
    // Ten times the value outside 0..300 and 1..1000.
    for (const auto& [edit, text, good] :
         {std::tuple{d->f402Disp, "30.05", "12.3"}, std::tuple{d->f415Disp, "0.05", "6.5"}}) {
        ScriptedUi ui;
        ui.expectBox(store::Msg(4), MsgIcon::Error);
        enter(edit, text);
        ui.verifyDone();
        enter(edit, good);
    }
    // Another motor type leaves the rows: the catalogue has no such data.
    d->M_TypeForm->setCurrentText("High-efficiency motor");
    EXPECT_EQ(d->f402Disp->text(), "12.3");
    EXPECT_EQ(d->f417Disp->text(), "1710");
    d->BtnSet->click();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(writes(), (QStringList{"W 0015=2", "W 0413=3", "W 0412=150", "W 0411=4", "W 0402=123", "W 0415=65",
                                     "W 0416=50", "W 0417=1710"}));
}

// The exciting inductance (0404) and the no-load current (0416) are checked
// against their up-downs' ranges as the shared range check does: a number past
// an end, however little, gets message 4 with the warning icon (the resistance
// rows' own check keeps the error icon), stays as typed and stops Set.
void RangeRowRefusals(QDialog* d, QLineEdit* edit, const std::vector<const char*>& refused, const char* taken,
                      const std::function<QStringList()>& writes) {
    const auto enter = [edit](const char* text) {
        edit->setFocus();
        edit->setText(text);
        QTest::keyClick(edit, Qt::Key_Return);
    };
    for (const char* text : refused) {
        SCOPED_TRACE(text);
        ScriptedUi ui;
        ui.expectBox(store::Msg(4), MsgIcon::Warning);
        enter(text);
        ui.verifyDone();
        EXPECT_EQ(edit->text(), text);
        EXPECT_TRUE(table::InputErrorFlag);
        ui.expectBox(store::Msg(4), MsgIcon::Warning);
        d->findChild<QPushButton*>("BtnSet")->click();
        ui.verifyDone();
        EXPECT_TRUE(d->isVisible());
        EXPECT_TRUE(writes().isEmpty());
    }
    ScriptedUi ui;  // no box
    enter(taken);
    EXPECT_FALSE(table::InputErrorFlag);
}

TEST_F(TorqueUp, TheExcitingInductanceRefusesOutsideItsRangeWithTheWarningIcon) {
    connectSim();
    auto d = open<TAdvMotSet>();
    d->Ptcb->click();
    d->CBUser->click();
    ASSERT_TRUE(d->f404Disp->isEnabled());
    RangeRowRefusals(d.get(), d->f404Disp, {"6500.1", "6500.04", "-0.1"}, "313.9", [this] { return writes(); });
}

TEST_F(TorqueUpFull, TheNoLoadCurrentRefusesOutsideItsRangeWithTheWarningIcon) {
    connectSim();
    inv.setValue("0015", 2);
    inv.setValue("0416", 50);
    auto d = open<TAdvMotSet14>();
    d->CBUser->click();
    ASSERT_TRUE(d->f416Disp->isEnabled());
    RangeRowRefusals(d.get(), d->f416Disp, {"91", "90.4", "9.6", "9"}, "90", [this] { return writes(); });
    d->BtnSet->click();
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(writes().contains("W 0416=90")) << writes().join(", ").toStdString();
}

TEST_F(TorqueUpFull, TheVariantsStandardMotorPutsBackWhatWasRead) {
    connectSim();
    inv.setValue("0015", 2);
    inv.setValue("0402", 30);
    auto d = open<TAdvMotSet14>();
    d->CBUser->click();
    enter(d->f402Disp, "12.3");
    // The capacity combo is no change of motor in the variant.
    d->f412cob->setCurrentIndex(0);
    EXPECT_EQ(d->f402Disp->text(), "12.3");
    d->f412cob->setEditText("1.50");
    d->f411ud->step(1);
    d->f411ud->step(-1);  // four poles again: the standard motor
    EXPECT_FALSE(d->CBUser->isChecked());
    EXPECT_EQ(d->f402Disp->text(), "3.00");
    EXPECT_EQ(d->f402ud->position(), 30);
}

// ---- Control characteristic

class ControlCharacteristic : public TorqueUp {
protected:
    explicit ControlCharacteristic(const char* type = "QV7", const char* cpu = "100") : TorqueUp(type, cpu) {}
    // The type-info file with keys replaced, loaded for the next dialog.
    void typeInfo(const QByteArray& from, const QByteArray& to) {
        QFile f(store::TypeIni);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QByteArray info = f.readAll();
        f.close();
        ASSERT_TRUE(info.contains(from));
        store::TypeIni = work.file("changed.ini");
        work.write("changed.ini", info.replace(from, to));
    }
};

TEST_F(ControlCharacteristic, EachValueShowsItsChoiceAndSetWritesItBack) {
    connectSim();
    struct Case {
        int read;
        QRadioButton* TAdvSESet::*checked;
        bool saving;
        bool savingEnabled;
    } cases[] = {
        {0, &TAdvSESet::Pt01rb, false, false}, {1, &TAdvSESet::Pt01rb, false, false},
        {2, &TAdvSESet::Pt2rb, false, true},   {3, &TAdvSESet::Pt3rb, false, true},
        {4, &TAdvSESet::Pt2rb, true, true},    {5, &TAdvSESet::Pt3rb, true, true},
        {7, &TAdvSESet::PtEtc, false, false},  // no choice names it: "Other setup"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.read);
        inv.setValue("0015", c.read);
        auto d = open<TAdvSESet>();
        EXPECT_TRUE(((*d).*c.checked)->isChecked());
        EXPECT_EQ(d->Pt1rb->isChecked(), c.read == 1);
        EXPECT_EQ(d->Pt45cb->isChecked(), c.saving);
        EXPECT_EQ(d->Pt45cb->isEnabled(), c.savingEnabled);
        EXPECT_EQ(d->Pt0rb->isEnabled(), c.read <= 1);
        EXPECT_FALSE(d->PtEtc->isEnabled());
        d->BtnSet->click();
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(writes(), QStringList{QString("W 0015=%1").arg(c.read)});
    }
}

TEST_F(ControlCharacteristic, ChoicesWriteTheTypesValues) {
    connectSim();
    struct Case {
        std::function<void(TAdvSESet&)> choose;
        int written;
    } cases[] = {
        {[](TAdvSESet& d) { d.Pt3rb->click(); }, 3},
        {[](TAdvSESet& d) { d.Pt3rb->click(); d.Pt45cb->click(); }, 5},
        {[](TAdvSESet& d) { d.Pt2rb->click(); d.Pt45cb->click(); }, 4},
        {[](TAdvSESet& d) { d.Pt2rb->click(); d.Pt45cb->click(); d.Pt01rb->click(); d.Pt1rb->click(); }, 1},
        {[](TAdvSESet& d) { d.Pt01rb->click(); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        inv.setValue("0015", 7);
        auto d = open<TAdvSESet>();
        c.choose(*d);
        d->BtnSet->click();
        EXPECT_EQ(writes(), QStringList{QString("W 0015=%1").arg(c.written)});
    }
}

TEST_F(ControlCharacteristic, ConstantTorqueWritesTheTypesOwnValue) {
    connectSim();
    typeInfo("Pt(Cst)=0", "Pt(Cst)=6");
    inv.setValue("0015", 6);
    auto d = open<TAdvSESet>();
    EXPECT_TRUE(d->Pt0rb->isChecked());
    d->BtnSet->click();
    EXPECT_EQ(writes(), QStringList{"W 0015=6"});
}

TEST_F(ControlCharacteristic, ATypeWithoutSquareReductionOrEnergySaving) {
    connectSim();
    typeInfo("Pt(Sql)=1", "Pt(Sql)=999");
    typeInfo("Pt(VecS)=5", "Pt(VecS)=999");
    inv.setValue("0015", 3);
    auto d = open<TAdvSESet>();
    EXPECT_FALSE(d->Pt1rb->isEnabled());
    EXPECT_TRUE(d->Pt3rb->isChecked());
    EXPECT_FALSE(d->Pt45cb->isEnabled());
    d->Pt01rb->click();
    EXPECT_FALSE(d->Pt1rb->isEnabled());
    EXPECT_TRUE(d->Pt0rb->isEnabled());
}

// The choice of control (by the load, torque boost, vector control, other) and
// the application type inside the first are two radio groups: a click with the
// mouse selects in its own group only, and Set writes what the two show.
class ControlCharacteristicOnQM3 : public ControlCharacteristic {
protected:
    ControlCharacteristicOnQM3() : ControlCharacteristic("QM3", "200") {}
};

TEST_F(ControlCharacteristicOnQM3, AClickSelectsInItsOwnGroupOnly) {
    connectSim();
    using Radio = QRadioButton* TAdvSESet::*;
    struct Case {
        int read;
        std::vector<Radio> clicks;
        int written;
    } cases[] = {
        {2, {&TAdvSESet::Pt3rb}, 3},
        {3, {&TAdvSESet::Pt2rb}, 2},
        {0, {&TAdvSESet::Pt3rb}, 3},
        {1, {&TAdvSESet::Pt2rb}, 2},
        {2, {&TAdvSESet::Pt01rb, &TAdvSESet::Pt1rb}, 1},
        {1, {&TAdvSESet::Pt0rb, &TAdvSESet::Pt3rb, &TAdvSESet::Pt01rb}, 0},
        {7, {&TAdvSESet::Pt3rb}, 3},  // from "Other setup"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.read);
        inv.setValue("0015", c.read);
        auto d = open<TAdvSESet>();
        const auto checkedOf = [](std::initializer_list<QRadioButton*> group) {
            QStringList on;
            for (QRadioButton* r : group)
                if (r->isChecked()) on << r->objectName();
            return on;
        };
        for (Radio r : c.clicks) {
            QRadioButton* b = (*d).*r;
            QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
            const bool application = b == d->Pt0rb || b == d->Pt1rb;
            EXPECT_EQ(checkedOf({d->Pt01rb, d->Pt2rb, d->Pt3rb, d->PtEtc}),
                      QStringList{application ? QString("Pt01rb") : b->objectName()});
            EXPECT_EQ(checkedOf({d->Pt0rb, d->Pt1rb}).size(), 1);
        }
        d->BtnSet->click();
        EXPECT_EQ(writes(), QStringList{QString("W 0015=%1").arg(c.written)});
    }
}

// QL2 has no control mode and no motor data: nothing can be chosen, and Set
// writes nothing.
class AdvancedOnOldType : public LinkedForms {
protected:
    AdvancedOnOldType() : LinkedForms(FixtureChoice{"QL2", "090", "2-A75", true}) {}
};

TEST_F(AdvancedOnOldType, WithoutTheParametersNothingIsWritten) {
    connectSim();
    store::VoltageClass = 2;
    {
        TAdvSESet d;
        d.show();
        inv.clearLog();
        for (QWidget* w : std::initializer_list<QWidget*>{d.Pt01rb, d.Pt0rb, d.Pt1rb, d.Pt2rb, d.Pt3rb, d.Pt45cb})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        d.BtnSet->click();
        EXPECT_FALSE(d.isVisible());
    }
    {
        TAdvMotSet d;
        d.show();
        EXPECT_FALSE(d.Ptcb->isEnabled());
        EXPECT_FALSE(d.CBUser->isEnabled());
        EXPECT_EQ(d.f402Disp->text(), "6312.00");
        EXPECT_EQ(d.f410Disp->text(), "23.61");
        d.BtnSet->click();
        EXPECT_FALSE(d.isVisible());
    }
    // Only the hidden parameters' lock and unlock around the rated current.
    EXPECT_EQ(writes(), (QStringList{"P FB91=612", "P FB91=0"}));
}

// Every caption fits its component, and every component its parent, in English
// and German; QDT_SCREENSHOT_TORQUE names a file for pictures of the dialogs.
TEST_F(TorqueUpFull, NothingIsClipped) {
    const QFont oldFont = QApplication::font();
    app::ApplyApplicationFont();
    for (const char* lang : {"English", "German"}) {
        SCOPED_TRACE(lang);
        store::LangFile = work.file(QString("lng/%1.ini").arg(lang));
        std::vector<std::unique_ptr<QDialog>> dialogs;
        dialogs.push_back(std::make_unique<TAdvMotSet>());
        dialogs.push_back(std::make_unique<TAdvMotSet14>());
        dialogs.push_back(std::make_unique<TAdvSESet>());
        for (const auto& d : dialogs) {
            SCOPED_TRACE(d->objectName().toStdString());
            d->show();
            for (QWidget* w : d->findChildren<QWidget*>()) {
                if (!w->isVisibleTo(d.get()) || !w->parentWidget() || w->objectName().isEmpty()) continue;
                const QString name = w->objectName();
                EXPECT_TRUE(w->parentWidget()->rect().contains(w->geometry())) << name.toStdString();
                QString text;
                int room = w->width();
                if (auto* b = qobject_cast<QAbstractButton*>(w)) {
                    text = b->text();
                    room -= qobject_cast<QPushButton*>(w) ? 8 : 20;
                } else if (auto* l = qobject_cast<QLabel*>(w)) {
                    text = l->text();
                } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
                    text = g->title();
                    room -= 16;
                }
                if (!text.isEmpty()) {
                    EXPECT_NE(text, "?") << name.toStdString();
                    EXPECT_LE(w->fontMetrics().horizontalAdvance(text), room) << name.toStdString();
                }
            }
            const QString target = qEnvironmentVariable("QDT_SCREENSHOT_TORQUE");
            if (!target.isEmpty())
                d->grab().save(QString(target).replace(".png", QString("-%1-%2.png").arg(d->objectName(), lang)));
            d->hide();
        }
    }
    QApplication::setFont(oldFont);
}

}  // namespace
