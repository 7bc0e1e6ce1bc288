#include "settings/standard/s_pattern_setting.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <cmath>

#include "platform/ini_file.h"
#include "store/cell_number.h"
#include "store/run_state.h"
#include "table/dialog_state.h"
#include "table/para_io.h"
#include "ui/components.h"

namespace settings {

TStdSSet* StdSSet = nullptr;

namespace {
const char* const S = "Std14";
}

TStdSSet::TStdSSet(QWidget* owner, SPatternHost host)
    : TSettingDialog(owner, "StdSSet"), host_(std::move(host)) {
    using ui::create;
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setModal(false);
    setFixedSize(263, 185);
    setWindowTitle("S-pattern setting");

    RadioButton3 = create<QRadioButton>(this, "RadioButton3", {8, 8, 247, 20}, "Use S-pattern #1");
    RadioButton1 = create<QRadioButton>(this, "RadioButton1", {8, 30, 247, 20}, "Use S-pattern #2");
    CheckBox2 = create<QCheckBox>(this, "CheckBox2", {8, 54, 247, 20}, "Set S-pattern adjustment amount");
    GroupBox1 = create<QGroupBox>(this, "GroupBox1", {8, 78, 247, 99}, "S-pattern adjustment amount");
    const auto row = [&](QLabel*& label, const char* labelName, const char* caption, QLineEdit*& edit,
                         const char* editName, QLineEdit*& dmy, const char* dmyName, ui::UpDown*& ud,
                         const char* udName, int y) {
        label = create<QLabel>(GroupBox1, labelName, {8, y + 3, 170, 17}, caption);
        edit = create<QLineEdit>(GroupBox1, editName, {180, y, 44, 21});
        dmy = create<QLineEdit>(GroupBox1, dmyName, {0, 0, 0, 0});
        dmy->hide();
        ud = create<ui::UpDown>(GroupBox1, udName);
        ud->setRange(0, 50);
        ud->setPosition(25);
        ud->setAssociate(dmy);
        ud->setGeometry(224, y, ui::UpDown::DefaultWidth, 21);
    };
    row(Label20, "Label20", "Upper limit adjustment amount (%)", f507Disp, "f507Disp", f507Dmy, "f507Dmy", UpDown9,
        "UpDown9", 28);
    row(Label19, "Label19", "Lower limit adjustment amount (%)", f506Disp, "f506Disp", f506Dmy, "f506Dmy", UpDown8,
        "UpDown8", 60);
    for (QWidget* w : std::initializer_list<QWidget*>{Label20, f507Disp, UpDown9, Label19, f506Disp, UpDown8})
        w->setEnabled(false);
    // The host writes both amounts; the window only finds and checks them. Its
    // showing copies what the host holds.
    const auto never = [] { return false; };
    Lower = &Bind<EditBound>("0506", f506Disp, UpDown8, f506Dmy).decimals(1);
    Upper = &Bind<EditBound>("0507", f507Disp, UpDown9, f507Dmy).decimals(1);
    for (EditBound* b : {Lower, Upper}) b->notRead().showWith([](Bound&) {}).writeWhen(never);

    connect(RadioButton3, &QRadioButton::clicked, this, &TStdSSet::RadioButton3Click);
    connect(RadioButton1, &QRadioButton::clicked, this, &TStdSSet::RadioButton3Click);
    connect(CheckBox2, &QCheckBox::clicked, this, [this] {
        CheckBox2Click();
        Redraw();
    });
    connect(f506Dmy, &QLineEdit::textChanged, this, [this] { DmyChange(true); });
    connect(f507Dmy, &QLineEdit::textChanged, this, [this] { DmyChange(false); });

    UseCaptions({{"", S, "Form"},
                 {"RadioButton3", S, "Radio1"},
                 {"CheckBox2", S, "Check1"},
                 {"GroupBox1", S, "Group1"},
                 {"Label20", S, "Label11"},
                 {"Label19", S, "Label12"},
                 {"RadioButton1", S, "Radio2"}});
    FormCreate();
    // A step of an amount's up-down stays inside its range: no entry to check.
    for (ui::UpDown* ud : {UpDown8, UpDown9}) disconnect(ud, &ui::UpDown::clicked, this, nullptr);
}

TStdSSet::~TStdSSet() {
    if (StdSSet == this) StdSSet = nullptr;
}

void TStdSSet::LoadParameterInfo() {
    const bool noPattern2 = platform::IniFile(store::TypeIni).readBool("Parameter Info", "Flug(f502)", false);
    RadioButton1->setEnabled(!noPattern2);
    TSettingDialog::LoadParameterInfo();
    EditsLive = false;
}

void TStdSSet::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    CopyHostValues();
}

bool TStdSSet::event(QEvent* e) { return QDialog::event(e); }

void TStdSSet::CopyHostValues() {
    if (!host_.present()) return;
    const bool live = EditsLive;
    EditsLive = false;
    if (host_.pattern1->isChecked()) RadioButton3->setChecked(true);
    else RadioButton1->setChecked(true);
    CheckBox2->setEnabled(host_.amountsWritten->isEnabled());
    const auto copyIn = [](QLineEdit* copy, QLineEdit* disp, ui::UpDown* ud) {
        disp->setText(copy->text());
        if (const std::optional<double> v = table::TypedNumber(copy->text()))
            ud->setPosition(store::Clamped(*v));
        disp->setText(copy->text());
    };
    copyIn(host_.upperCopy, f507Disp, UpDown9);
    copyIn(host_.lowerCopy, f506Disp, UpDown8);
    EditsLive = live;
    RadioButton3Click();
    table::InputErrorFlag = false;
    EditsLive = true;
}

void TStdSSet::Redraw() {
    if (host_.present() && host_.redraw) host_.redraw();
}

void TStdSSet::RadioButton3Click() {
    if (!host_.present()) return;
    if (RadioButton3->isChecked()) {
        host_.pattern1->setChecked(true);
        const bool amounts = Lower->present() || Upper->present();
        CheckBox2->setEnabled(amounts);
        host_.amountsWritten->setChecked(amounts);
    } else {
        host_.pattern2->setChecked(true);
        CheckBox2->setEnabled(false);
    }
    CheckBox2Click();
    Redraw();
}

void TStdSSet::CheckBox2Click() {
    const bool unlocked = CheckBox2->isChecked() && CheckBox2->isEnabled();
    if (unlocked) {
        if (Upper->present())
            for (QWidget* w : std::initializer_list<QWidget*>{Label20, f507Disp, UpDown9}) w->setEnabled(true);
        if (Lower->present())
            for (QWidget* w : std::initializer_list<QWidget*>{Label19, f506Disp, UpDown8}) w->setEnabled(true);
        return;
    }
    for (QWidget* w : std::initializer_list<QWidget*>{Label20, f507Disp, UpDown9, Label19, f506Disp, UpDown8})
        w->setEnabled(false);
}

void TStdSSet::Mark(bool lower) {
    if (!host_.present()) return;
    host_.lowerMarked->setChecked(lower);
    host_.upperMarked->setChecked(!lower);
}

void TStdSSet::DmyChange(bool lower) {
    if (!EditsLive || !host_.present()) return;
    QLineEdit* disp = lower ? f506Disp : f507Disp;
    QLineEdit* dmy = lower ? f506Dmy : f507Dmy;
    Mark(lower);
    if (const std::optional<double> v = table::TypedNumber(dmy->text())) disp->setText(EditText(*v, 1));
    (lower ? host_.lowerCopy : host_.upperCopy)->setText(disp->text());
    Redraw();
    if (disp->isEnabled() && disp->isVisible()) disp->setFocus();
}

bool TStdSSet::DispExit(bool lower) {
    QLineEdit* disp = lower ? f506Disp : f507Disp;
    EditBound& amount = lower ? *Lower : *Upper;
    if (!amount.present()) return true;
    // The validator moves the up-down to the whole part; that is no step of the
    // person's, and the edit keeps the decimal typed.
    const bool live = EditsLive;
    EditsLive = false;
    const bool accepted = amount.validate(true);
    EditsLive = live;
    if (!accepted) return false;
    if (host_.present()) {
        (lower ? host_.lowerCopy : host_.upperCopy)->setText(disp->text());
        (lower ? host_.lowerMarked : host_.upperMarked)->setChecked(false);
    }
    Redraw();
    return true;
}

bool TStdSSet::f506DispExit() { return DispExit(true); }
bool TStdSSet::f507DispExit() { return DispExit(false); }

bool TStdSSet::CheckOwnEntries() {
    for (bool lower : {true, false}) {
        QLineEdit* disp = lower ? f506Disp : f507Disp;
        if (disp->isEnabled() && !DispExit(lower)) return false;
    }
    return true;
}

void TStdSSet::changeEvent(QEvent* e) {
    QDialog::changeEvent(e);
    if (e->type() != QEvent::ActivationChange || !host_.present() || !isVisible()) return;
    if (isActiveWindow()) {
        if (focusWidget() == f506Disp) host_.lowerMarked->setChecked(true);
        else if (focusWidget() == f507Disp) host_.upperMarked->setChecked(true);
    } else {
        host_.lowerMarked->setChecked(false);
        host_.upperMarked->setChecked(false);
    }
    Redraw();
}

bool TStdSSet::eventFilter(QObject* watched, QEvent* e) {
    // The amounts are checked here, with the host kept in step; the base's own
    // check of a bound edit is not run for them.
    if (watched != f506Disp && watched != f507Disp) return TSettingDialog::eventFilter(watched, e);
    const bool lower = watched == f506Disp;
    if (e->type() == QEvent::FocusIn) {
        Mark(lower);
        Redraw();
    } else if (e->type() == QEvent::FocusOut && isVisible()) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(e)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) DispExit(lower);
    } else if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            DispExit(lower);
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

void TStdSSet::FormClose() {
    if (host_.present()) host_.open->setChecked(false);
    if (StdSSet == this) StdSSet = nullptr;
    deleteLater();
}

}  // namespace settings
