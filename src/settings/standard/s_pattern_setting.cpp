/*
 * Edits the S-pattern choice and its two adjustment amounts by mirroring another dialog's hidden
 * controls. Showing the window copies the host's state in through CopyHostValues; after that the
 * radio handler, Stepped and Taken push changes back out and Redraw refreshes the chart. EditsLive
 * gates the two amount paths, so filling the fields cannot echo back into the host before the copy
 * is done. The mark that colours the chart follows keyboard focus and window activation. The
 * methods that touch the host ask present() first, since its controls may already be gone.
 */
#include "settings/standard/s_pattern_setting.h"

#include <QEvent>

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
    // The up-down is tied to a hidden field, which takes its whole-number position, while the
    // visible field shows the amount. Its place is therefore set by hand beside the visible field.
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
    // The host writes both amounts from its copies; the window finds and checks
    // them (the host's Set checks them through CheckEntries while they are
    // enabled), and an amount taken goes into the host's copy. Its showing
    // copies what the host holds.
    Lower = &Bind<EditBound>("0506", f506Disp, UpDown8, f506Dmy).decimals(1);
    Upper = &Bind<EditBound>("0507", f507Disp, UpDown9, f507Dmy).decimals(1);
    // The amounts open with S-pattern #1 and their adjustment ticked.
    const auto amountsOpen = [this] { return RadioButton3->isChecked() && CheckBox2->isChecked(); };
    // The adjustment box needs S-pattern #1 and a type that has at least one of the two amounts.
    EnableWhen({CheckBox2}, [this] { return RadioButton3->isChecked() && (Lower->present() || Upper->present()); });
    for (bool lower : {true, false}) {
        EditBound* amount = lower ? Lower : Upper;
        amount->notRead().showWith([](Bound&) {}).enabledWhen(amountsOpen).onChange([this, lower] { Taken(lower); });
        // amountsOpen is captured by value because the condition runs again after this constructor
        // has returned.
        EnableWhen({lower ? Label19 : Label20}, [amountsOpen, amount] { return amountsOpen() && amount->present(); });
        // The chart draws red the arcs of the amount being edited.
        MarkWhileFocused(lower ? f506Disp : f507Disp, [this, lower](bool focused) {
            // Losing focus clears just this amount's mark, so moving from one field to the other
            // cannot wipe the mark the other has set.
            if (focused) Mark(lower);
            else if (host_.present()) (lower ? host_.lowerMarked : host_.upperMarked)->setChecked(false);
            Redraw();
        });
    }

    // Both radios share one handler, which reads RadioButton3 to learn the choice.
    connect(RadioButton3, &QRadioButton::clicked, this, &TStdSSet::RadioButton3Click);
    connect(RadioButton1, &QRadioButton::clicked, this, &TStdSSet::RadioButton3Click);
    connect(CheckBox2, &QCheckBox::clicked, this, &TStdSSet::CheckBox2Click);

    UseCaptions({{"", S, "Form"},
                 {"RadioButton3", S, "Radio1"},
                 {"CheckBox2", S, "Check1"},
                 {"GroupBox1", S, "Group1"},
                 {"Label20", S, "Label11"},
                 {"Label19", S, "Label12"},
                 {"RadioButton1", S, "Radio2"}});
    FormCreate();
    // A step of an amount's up-down stays inside its range: no entry to check;
    // the amount stepped is the one marked.
    for (ui::UpDown* ud : {UpDown8, UpDown9}) disconnect(ud, &ui::UpDown::clicked, this, nullptr);
    // The disconnect above drops all of this window's connections to the up-downs' clicked signal,
    // so these two connects have to come after it.
    connect(UpDown8, &ui::UpDown::clicked, this, [this] { Stepped(true); });
    connect(UpDown9, &ui::UpDown::clicked, this, [this] { Stepped(false); });
    UpdateEnabled();
}

// The global is cleared only if it still names this window; a newer one may have taken its place.
TStdSSet::~TStdSSet() {
    if (StdSSet == this) StdSSet = nullptr;
}

void TStdSSet::LoadParameterInfo() {
    // A missing key reads as false, which leaves S-pattern #2 selectable.
    const bool noPattern2 = platform::IniFile(store::TypeIni).readBool("Parameter Info", "Flug(f502)", false);
    RadioButton1->setEnabled(!noPattern2);
    TSettingDialog::LoadParameterInfo();
    EditsLive = false;
}

void TStdSSet::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    CopyHostValues();
}

// Without a host this returns early and EditsLive stays false, so Stepped and Taken do nothing.
void TStdSSet::CopyHostValues() {
    if (!host_.present()) return;
    const bool live = EditsLive;
    EditsLive = false;
    if (host_.pattern1->isChecked()) RadioButton3->setChecked(true);
    else RadioButton1->setChecked(true);
    const auto copyIn = [](QLineEdit* copy, QLineEdit* disp, ui::UpDown* ud) {
        disp->setText(copy->text());
        // A text that is no number leaves the up-down where it was. The text is set again
        // afterwards, so the field ends with the host's exact text whatever moving the up-down did
        // to it.
        if (const std::optional<double> v = table::TypedNumber(copy->text()))
            ud->setPosition(store::Clamped(*v));
        disp->setText(copy->text());
    };
    copyIn(host_.upperCopy, f507Disp, UpDown9);
    copyIn(host_.lowerCopy, f506Disp, UpDown8);
    EditsLive = live;
    // setChecked emits no clicked signal, so the handler is run by hand to update the enabling and
    // the chart.
    RadioButton3Click();
    EditsLive = true;
}

void TStdSSet::Redraw() {
    if (host_.present() && host_.redraw) host_.redraw();
}

void TStdSSet::RadioButton3Click() {
    if (!host_.present()) return;
    if (RadioButton3->isChecked()) {
        host_.pattern1->setChecked(true);
        host_.amountsWritten->setChecked(Lower->present() || Upper->present());
    } else {
        host_.pattern2->setChecked(true);
    }
    CheckBox2Click();
}

void TStdSSet::CheckBox2Click() {
    UpdateEnabled();
    Redraw();
}

// Sets both marks together, so that one amount is marked and the other is not.
void TStdSSet::Mark(bool lower) {
    if (!host_.present()) return;
    host_.lowerMarked->setChecked(lower);
    host_.upperMarked->setChecked(!lower);
}

// Unlike Taken, a step leaves the amount marked, as its editing goes on, and moves the focus into
// its field.
void TStdSSet::Stepped(bool lower) {
    if (!EditsLive || !host_.present()) return;
    QLineEdit* disp = lower ? f506Disp : f507Disp;
    Mark(lower);
    (lower ? host_.lowerCopy : host_.upperCopy)->setText(disp->text());
    Redraw();
    if (disp->isEnabled() && disp->isVisible()) disp->setFocus();
}

void TStdSSet::Taken(bool lower) {
    if (!EditsLive || !host_.present()) return;
    (lower ? host_.lowerCopy : host_.upperCopy)->setText((lower ? f506Disp : f507Disp)->text());
    (lower ? host_.lowerMarked : host_.upperMarked)->setChecked(false);
    Redraw();
}

// focusWidget still names the window's focused field while another window is active, so returning
// here restores the mark that leaving cleared.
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

void TStdSSet::FormClose() {
    if (host_.present()) host_.open->setChecked(false);
    // deleteLater destroys the window only once control is back in the event loop, so the global
    // is cleared now and cannot lead to a closed window meanwhile.
    if (StdSSet == this) StdSSet = nullptr;
    deleteLater();
}

}  // namespace settings
