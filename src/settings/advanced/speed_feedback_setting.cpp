/*
 * Runs the dialog that sets up encoder speed feedback and tries the encoder out with the motor
 * turning. The constructor creates the controls first, because DeclareParameters then ties each
 * inverter parameter to them with its rules for showing, checking and writing. On showing, the
 * bounds fill the controls and AfterShow works out the encoder type before the enabling is
 * weighed. Start writes mode 0 and the PG rows, then the frequency and the run command; the poll
 * turns FE16 and FE33 into a frequency and a direction until Stop. running_ holds the rows during
 * a test, while testStarted_ makes a later close stop the motor first.
 */
#include "settings/advanced/speed_feedback_setting.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QSignalBlocker>
#include <cmath>

#include "platform/ini_file.h"
#include "settings/setting_pages.h"
#include "store/cell_number.h"
#include "store/para_store.h"
#include "store/run_state.h"
#include "table/dialog_state.h"
#include "table/value_format.h"
#include "ui/components.h"
#include "ui/page_control.h"

namespace settings {

TAdvFBSet* AdvFBSet = nullptr;

namespace {

const char* const S1 = "Adv7-1";
const char* const S2 = "Adv7-2";
// Equals the initial value of PtPG and serves as the fallback when the type has no Pt(PG) entry;
// Ptcb is then disabled and unticked.
constexpr int NoMode = 999;
// What a monitor shows when it could not be read.
const QString ReadError = QStringLiteral("Err.");

// A number in the general format: up to 15 significant digits, no trailing zeros.
QString general(double v) { return QString::number(v, 'g', 15); }

}  // namespace

// ---- Pure rules

DirectionTrend::Shown DirectionTrend::next(double v) {
    // The first reading is compared with 0, so a positive one already counts as a rise: readings 5
    // and 7 give Forward on the second.
    if (v > previous) {
        ++rising;
        falling = 0;
    } else if (v < previous) {
        ++falling;
        rising = 0;
    } else {
        // An equal reading leaves the other two counts alone, so 5, 5, 6 still makes two rises and
        // shows Forward.
        ++unchanged;
    }
    // One call raises one count, and a count that reaches its limit goes back to 0, so at most one
    // of the three tests below can hold.
    Shown shown = Nothing;
    if (rising > 1) {
        shown = Forward;
        rising = 0;
    }
    if (falling > 1) {
        shown = Reverse;
        falling = 0;
    }
    if (unchanged > 2) {
        shown = Stopped;
        unchanged = 0;
    }
    previous = v;
    return shown;
}

std::optional<int> EncoderDigit(double display, bool isSigned) {
    // The display value is turned back into its decimal text, and that text is what gets read as
    // hexadecimal. isSigned tells the conversion whether the parameter can be negative.
    const std::optional<double> v = table::value_format::HexToRaw(general(display), isSigned);
    if (!v) return std::nullopt;
    const QString text = general(*v);
    const QChar last = text.isEmpty() ? QChar() : text.back();
    // A null QChar is no digit, so an empty text also ends here with nothing.
    if (!last.isDigit()) return std::nullopt;
    return last.digitValue();
}

int DetectionTimeStep(int d, int lastStep) {
    if (d <= 10) return 1;
    if (d > 100) return 10;
    // Keeping the step between 11 and 100 lets both directions run smoothly. Coming down from 110
    // the step stays 10 through 100 and 90 until 10 is reached; going up from 10 it stays 1 until
    // 101.
    return lastStep;
}

// ---- The dialog

TAdvFBSet::TAdvFBSet(QWidget* owner) : TSettingDialog(owner, "AdvFBSet", WizardRole::None) {
    // The control pointers have no value until this call, and the declarations that follow store
    // them, so it has to come first.
    BuildComponents();
    DeclareParameters();
    UseButtons(BtnSet);
    UseHelpContext(38);
    // The first text of each row repeats a name given to create, apart from the empty one, which
    // goes with the key Form. Renaming a control means changing its row here too.
    UseCaptions({{"", S1, "Form"},
                 {"TabSheet1", S1, "Tab"},
                 {"Ptcb", S1, "Check1"},
                 {"GroupBox1", S1, "Group1"},
                 {"Label1", S1, "Label11"},
                 {"Label2", S1, "Label12"},
                 {"Label3", S1, "Label13"},
                 {"GroupBox2", S1, "Group2"},
                 {"Label13", S1, "Label21"},
                 {"Label14", S1, "Label22"},
                 {"Label9", S1, "Label23"},
                 {"Label4", S1, "Label24"},
                 {"Button2", S1, "Button21"},
                 {"Button3", S1, "Button22"},
                 {"TabSheet2", S2, "Tab"},
                 {"f623cb", S2, "Check1"},
                 {"Label10", S2, "Label1"},
                 {"f624cb", S2, "Check2"},
                 {"Label11", S2, "Label2"},
                 {"Label12", S2, "Label3"},
                 {"f369cb", S2, "Check3"},
                 {"Label5", S2, "Label4"},
                 {"BtnSet", S1, "Button1"}});
    FormCreate();
}

void TAdvFBSet::BuildComponents() {
    using ui::create;
    setWindowTitle("Speed feedback control setting");
    resize(350, 376);
    setMinimumSize(350, 376);
    PageControl1 = create<QTabWidget>(this, "PageControl1", {4, 4, 342, 332});
    ui::compactTabs(PageControl1);
    TabSheet1 = create<QWidget>(nullptr, "TabSheet1");
    TabSheet2 = create<QWidget>(nullptr, "TabSheet2");
    PageControl1->addTab(TabSheet1, "PG feedback");
    PageControl1->addTab(TabSheet2, "Protection");
    BuildTestTab();
    BuildProtectionTab();
    BtnSet = create<QPushButton>(this, "BtnSet", {267, 344, 75, 25}, "Set");

}

void TAdvFBSet::BuildTestTab() {
    using ui::create;
    QWidget* t = TabSheet1;
    Ptcb = create<QCheckBox>(t, "Ptcb", {8, 8, 320, 17}, "Use speed feedback");
    PtDmy = create<QLineEdit>(t, "PtDmy", {0, 0, 0, 0});
    PtDmy->hide();

    GroupBox1 = create<QGroupBox>(t, "GroupBox1", {8, 30, 320, 98}, "Motor / PG information");
    Label1 = create<QLabel>(GroupBox1, "Label1", {12, 24, 190, 17}, "PG pulses (ppr)");
    f367Disp = create<QLineEdit>(GroupBox1, "f367Disp", {210, 21, 66, 21});
    f367ud = create<ui::UpDown>(GroupBox1, "f367ud");
    f367ud->setAssociate(f367Disp);
    f367ud->setRange(1, 9999);
    f367ud->setPosition(500);
    Label2 = create<QLabel>(GroupBox1, "Label2", {12, 49, 190, 17}, "PG phases");
    f368cob = create<QComboBox>(GroupBox1, "f368cob", {210, 46, 100, 21});
    Label3 = create<QLabel>(GroupBox1, "Label3", {12, 74, 190, 17}, "Motor poles");
    f411Disp = create<QLineEdit>(GroupBox1, "f411Disp", {210, 71, 66, 21});
    f411ud = create<ui::UpDown>(GroupBox1, "f411ud");
    f411ud->setAssociate(f411Disp);
    // With a range from 2 to 16 and a step of 2, starting at 4, the arrows stay on even pole
    // counts.
    f411ud->setRange(2, 16);
    f411ud->setIncrement(2);
    f411ud->setPosition(4);
    // The PG data as shown, which closing without Set puts back.
    f367Dmy = create<QLineEdit>(t, "f367Dmy", {0, 0, 0, 0});
    f367Dmyud = create<ui::UpDown>(t, "f367Dmyud");
    f367Dmyud->setAssociate(f367Dmy);
    f367Dmyud->setRange(1, 9999);
    f368Dmy = create<QComboBox>(t, "f368Dmy", {0, 0, 0, 0});
    f411Dmy = create<QLineEdit>(t, "f411Dmy", {0, 0, 0, 0});
    f411Dmyud = create<ui::UpDown>(t, "f411Dmyud");
    f411Dmyud->setAssociate(f411Dmy);
    f411Dmyud->setRange(2, 16);
    for (QWidget* w : std::initializer_list<QWidget*>{f367Dmy, f367Dmyud, f368Dmy, f411Dmy, f411Dmyud}) w->hide();

    GroupBox2 = create<QGroupBox>(t, "GroupBox2", {8, 134, 320, 168}, "PG connection test");
    Label13 = create<QLabel>(GroupBox2, "Label13", {110, 20, 96, 17}, "Test setting");
    Label14 = create<QLabel>(GroupBox2, "Label14", {214, 20, 96, 17}, "Feedback");
    Label9 = create<QLabel>(GroupBox2, "Label9", {12, 43, 94, 17}, "Direction");
    ComboBox2 = create<QComboBox>(GroupBox2, "ComboBox2", {110, 40, 96, 21});
    DrctFB = create<QLineEdit>(GroupBox2, "DrctFB", {214, 40, 96, 21});
    Label4 = create<QLabel>(GroupBox2, "Label4", {12, 68, 94, 17}, "Frequency (Hz)");
    Edit4 = create<QLineEdit>(GroupBox2, "Edit4", {110, 65, 81, 21});
    UpDown4 = create<ui::UpDown>(GroupBox2, "UpDown4");
    UpDown4->setAssociate(Edit4);
    UpDown4->setRange(2, 400);
    UpDown4->setPosition(2);
    FreqFB = create<QLineEdit>(GroupBox2, "FreqFB", {214, 65, 96, 21});
    // Both fields are outputs of the poll, so nobody can type in them.
    for (QLineEdit* e : {DrctFB, FreqFB}) e->setEnabled(false);
    Button2 = create<QPushButton>(GroupBox2, "Button2", {110, 94, 96, 25}, "Start");
    Button3 = create<QPushButton>(GroupBox2, "Button3", {214, 94, 96, 25}, "Stop");
    Memo1 = create<ui::Memo>(GroupBox2, "Memo1", {12, 124, 298, 38});
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setReadOnly(true);
    // Cautions are read, not edited: long lines wrap.
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setBackgroundRole(QPalette::Window);
    QPalette face = Memo1->palette();
    // The memo draws its text area in the Base colour; giving it the window colour makes the
    // cautions look like part of the form.
    face.setColor(QPalette::Base, face.color(QPalette::Window));
    Memo1->setPalette(face);

    for (QComboBox* c : {f368cob, ComboBox2}) {
        c->setEditable(true);
        // Without this, Enter would add the typed text to the list, and ComboExit would then find
        // it and accept it.
        c->setInsertPolicy(QComboBox::NoInsert);
    }
    // Qt sends clicked for a person's click and not for setChecked, so filling the box from 0015
    // does not run PtcbClick.
    connect(Ptcb, &QCheckBox::clicked, this, [this] { PtcbClick(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
}

void TAdvFBSet::BuildProtectionTab() {
    using ui::create;
    QWidget* t = TabSheet2;
    f623cb = create<QCheckBox>(t, "f623cb", {8, 10, 320, 17}, "Over-speed detection");
    Label10 = create<QLabel>(t, "Label10", {28, 35, 178, 17}, "Detection band (Hz)");
    f623Disp = create<QLineEdit>(t, "f623Disp", {210, 32, 66, 21});
    f623ud = create<ui::UpDown>(t, "f623ud");
    f623ud->setAssociate(f623Disp);
    f623ud->setRange(0, 30);
    f624cb = create<QCheckBox>(t, "f624cb", {8, 66, 320, 17}, "Speed drop detection");
    Label11 = create<QLabel>(t, "Label11", {28, 91, 178, 17}, "Detection band (Hz)");
    f624Disp = create<QLineEdit>(t, "f624Disp", {210, 88, 66, 21});
    f624ud = create<ui::UpDown>(t, "f624ud");
    f624ud->setAssociate(f624Disp);
    f624ud->setRange(0, 30);
    Label12 = create<QLabel>(t, "Label12", {8, 125, 200, 17}, "Abnormal speed detection time (s)");
    f622Disp = create<QLineEdit>(t, "f622Disp", {210, 122, 66, 21});
    f622Dmy = create<QLineEdit>(t, "f622Dmy", {0, 0, 0, 0});
    f622Dmy->hide();
    f622ud = create<ui::UpDown>(t, "f622ud");
    // The up-down counts whole hundredths in the hidden field while f622Disp shows seconds:
    // position 1000 stands for 10.00, and the range 1 to 10000 covers 0.01 to 100.00.
    f622ud->setAssociate(f622Dmy);
    // The associated field is hidden, so the arrows are placed by hand at the right edge of
    // f622Disp: 210 + 66 = 276.
    f622ud->setGeometry(276, 122, ui::UpDown::DefaultWidth, 21);
    f622ud->setRange(1, 10000);
    f622ud->setPosition(1000);
    f369cb = create<QCheckBox>(t, "f369cb", {8, 158, 320, 17}, "PG disconnection detection");
    Label5 = create<QLabel>(t, "Label5", {28, 180, 290, 17}, "Only with a line-driver encoder.");

    connect(f622Dmy, &QLineEdit::textChanged, this, [this] { f622DmyChange(); });
}

void TAdvFBSet::DeclareParameters() {
    // These two serve the run commands FA00 and FA01, which show nothing in a control and are sent
    // by the test, not by Set.
    const auto never = [] { return false; };
    const auto noShow = [](Bound&) {};
    // In the order Set writes them.
    b367_ = &Bind<EditBound>("0367", f367Disp, f367ud).whenAbsent(500);
    b367_->disables({Label1, f367Disp, f367ud});
    // The phases' text is checked as typed (on leaving, Enter and Set); the
    // value is worked out from the item it names.
    b368_ = &Bind<ValueBound>("0368")
                 .disables({Label2, f368cob})
                 .keptWhileAsShown({f368cob})
                 .showWith([this](Bound& b) {
                     const QSignalBlocker quiet(f368cob);
                     phasesUsable_ = true;
                     if (!b.present()) {
                         f368cob->setCurrentIndex(-1);
                         // The no-match text names no item, yet f368cobExit lets it pass, so a
                         // type without 0368 does not block the dialog.
                         f368cob->setEditText(store::MsgNoMatch);
                         return;
                     }
                     // Codes start at 1 and items at 0: a display value of 2 selects item 1, and
                     // PhasesRaw adds the 1 back.
                     int item = store::Clamped(b.display()) - 1;
                     // Item 0 is shown for a value outside the list, but clearing phasesUsable_
                     // disables the combo. The write rule below asks for an enabled combo, so item
                     // 0 does not replace the value in the inverter.
                     if (item < 0 || item >= f368cob->count()) {
                         // A value no item names stays as it is: its row is locked.
                         item = 0;
                         phasesUsable_ = false;
                     }
                     f368cob->setCurrentIndex(item);
                 })
                 .valueWith([this] { return PhasesRaw(); })
                 .unscaled()
                 .writeWhen([this] { return b368_->present() && f368cob->isEnabled(); });
    phasesEntry_ = &Bind<CheckedEdit>(f368cob->lineEdit(), [this](bool report) { return f368cobExit(report); });
    b411_ = &Bind<EditBound>("0411", f411Disp, f411ud).whenAbsent(4);
    b411_->disables({Label3, f411Disp, f411ud});
    // The band and its checkbox share one parameter, where 0 means off. ShowCheckedBand splits the
    // value over both controls and CheckedBandValue joins them again, already multiplied by the
    // scale, hence unscaled.
    b623_ = &Bind<EditBound>("0623", f623Disp, f623ud).decimals(1);
    b623_->disables({f623cb, Label10, f623Disp, f623ud})
        .keptWhileAsShown({f623cb})
        .showWith([this](Bound& b) { ShowCheckedBand(b, f623cb, f623Disp, f623ud); })
        .valueWith([this] { return CheckedBandValue(*b623_, f623cb); })
        .unscaled()
        .writeWhen([this] { return b623_->present() && f623cb->isEnabled(); });
    b624_ = &Bind<EditBound>("0624", f624Disp, f624ud).decimals(1);
    b624_->disables({f624cb, Label11, f624Disp, f624ud})
        .keptWhileAsShown({f624cb})
        .showWith([this](Bound& b) { ShowCheckedBand(b, f624cb, f624Disp, f624ud); })
        .valueWith([this] { return CheckedBandValue(*b624_, f624cb); })
        .unscaled()
        .writeWhen([this] { return b624_->present() && f624cb->isEnabled(); });
    // The factor of 100 links the seconds in f622Disp to the up-down's hundredths, and the 10 used
    // when the parameter is absent matches the starting position of 1000.
    b622_ = &Bind<EditBound>("0622", f622Disp, f622ud, f622Dmy).decimals(2).positionFactor(100).whenAbsent(10);
    b622_->disables({Label12, f622Disp, f622ud});
    b369_ = &Bind<CheckBound>("0369", f369cb).codes(1, 0).onlyAtOn();
    b369_->disables({f369cb, Label5}).showWith([this](Bound& b) {
        b.showKind();
        // Without the encoder type the detection never shows as on.
        if (!fe47_->present()) {
            const QSignalBlocker quiet(f369cb);
            f369cb->setChecked(false);
        }
    });
    b015_ = &Bind<ValueBound>("0015")
                 .disables({Ptcb})
                 .showWith([this](Bound& b) {
                     const QSignalBlocker quiet(Ptcb);
                     PtDmy->setText(b.present() ? EditText(b.display(), 0) : QString());
                     // A mode at or above PtPG counts as PG feedback. The test for NoMode keeps a
                     // type without such a mode unticked whatever 0015 holds.
                     Ptcb->setChecked(b.present() && PtPG != NoMode && b.raw >= PtPG);
                 })
                 // Untouched, the mode read stays (a PG mode above Pt(PG) too).
                 .keptWhileAsShown({Ptcb})
                 .valueWith([this]() -> std::optional<double> {
                     // A box in the state it was shown in returns the mode as read. Otherwise
                     // ticking gives PtPG times the scale, and unticking gives 0.
                     if (b015_->keptAsShown()) return b015_->raw;
                     return Ptcb->isChecked() ? PtPG * b015_->scale : 0;
                 })
                 .unscaled()
                 // An untouched unticked box keeps whatever other mode the inverter runs.
                 .writeWhen([this] {
                     // An untouched box that is ticked still passes this test, unlike an untouched
                     // one that is not.
                     return b015_->present() && Ptcb->isEnabled() && (Ptcb->isChecked() || !b015_->keptAsShown());
                 });
    // The monitors and the run commands: none is written by Set.
    // The test run's frequency: no parameter, but Set refuses while it holds a refused entry.
    edit4Entry_ = &Bind<CheckedEdit>(Edit4, [this](bool report) { return Edit4Exit(report); }, UpDown4);
    directionEntry_ = &Bind<CheckedEdit>(ComboBox2->lineEdit(), [this](bool report) { return ComboBox2Exit(report); });
    DeclareEnabling();
    // FE16 and FE33 are left out of the reading at showing; the poll fetches them while the dialog
    // is active.
    fe16_ = &Bind<InputBound>("FE16").notRead().hiddenRead();
    fe33_ = &Bind<InputBound>("FE33").notRead().hiddenRead();
    // Unlike the two monitors above, FE47 is read with the dialog's values, because AfterShow
    // takes the encoder type from it.
    fe47_ = &Bind<InputBound>("FE47").hiddenRead();
    fa00_ = &Bind<ValueBound>("FA00").notRead().disables({}).showWith(noShow).writeWhen(never);
    fa01_ = &Bind<ValueBound>("FA01").notRead().disables({}).showWith(noShow).writeWhen(never);

    Timer1 = UsePoll(PollInterval)
                 .watch({fe16_, fe33_})
                 .onActivate([this](bool online) { FormActivate(online); })
                 .onTick([this](bool online) { Timer1Timer(online); })
                 .timer();
    Timer1->setObjectName("Timer1");
    UseLiveClose([this] { return testStarted_; }, [this] { StopOnClose(); });
}

void TAdvFBSet::ApplyLanguage() {
    TSettingDialog::ApplyLanguage();
    const platform::IniFile lang(store::LangFile);
    Memo1->setLines({lang.readString(S1, "Cautions", "999")});
    // Clearing and refilling a combo changes its current item, so the signals are held back until
    // both lists are complete.
    const QSignalBlocker b1(f368cob), b2(ComboBox2);
    f368cob->clear();
    f368cob->addItems(lang.sectionKeys("Adv7(Items1)"));
    f368Dmy->clear();
    // The hidden copy gets the same items in the same order, so that an index taken over in
    // AfterShow names the same phases.
    f368Dmy->addItems(lang.sectionKeys("Adv7(Items1)"));
    ComboBox2->clear();
    // The order of these items matters: Button2Click runs forward for item 0 and in reverse for
    // another one, and Timer1Timer shows items 0 and 1 as the two directions.
    ComboBox2->addItems(lang.sectionKeys("Adv7(Items2)"));
}

void TAdvFBSet::LoadParameterInfo() {
    const platform::IniFile info(store::TypeIni);
    // The showing, value and enabling rules of 0015 all compare with PtPG, so it must be current
    // before they are weighed.
    PtPG = info.readInteger("Parameter Info", "Pt(PG)", NoMode);
    TSettingDialog::LoadParameterInfo();
    const QSignalBlocker quiet(ComboBox2);
    ComboBox2->setCurrentIndex(ComboBox2->count() > 0 ? 0 : -1);
    // A fresh trend drops counts left from an earlier use, which could otherwise show a direction
    // after a single reading.
    Trend = DirectionTrend();
}

// ---- Showing

void TAdvFBSet::BeforeShow() {
    PageControl1->setCurrentWidget(FBSetPage == 2 ? TabSheet2 : TabSheet1);
    // The enabling rules look at running_, so a leftover true would open the dialog with its PG
    // rows and Set locked.
    running_ = false;
    testStarted_ = false;
}

void TAdvFBSet::ShowCheckedBand(Bound& b, QCheckBox* box, QLineEdit* edit, ui::UpDown* upDown) {
    const QSignalBlocker quiet(box);
    const bool on = b.present() && b.raw != 0;
    box->setChecked(on);
    if (on) {
        // The position takes a whole number; the text set after it keeps the decimal of a band
        // such as 2.5.
        upDown->setPosition(store::Clamped(b.display()));
        edit->setText(EditText(b.display(), 1));
    } else {
        // With detection off the field shows zero and the up-down is left where it was.
        edit->setText(EditText(0, 1));
    }
}

std::optional<double> TAdvFBSet::CheckedBandValue(const Bound& b, QCheckBox* box) const {
    // An unticked box writes 0, the same value ShowCheckedBand reads as off.
    if (!box->isChecked()) return 0;
    // An untouched entry returns the raw value as read, so it is not rounded by a trip through its
    // one-decimal text.
    if (b.untouched()) return b.raw;
    // The cast requires an EditBound; b623_ and b624_, the two bounds passed in, are both made as
    // one. With a scale of 10, for instance, a typed 2.5 becomes 25.
    const std::optional<double> typed = table::TypedNumber(static_cast<const EditBound&>(b).edit->text());
    if (!typed) return std::nullopt;
    return *typed * b.scale;
}

void TAdvFBSet::AfterShow() {
    // Cleared first, so that an absent or unreadable FE47 does not leave the digit of an earlier
    // showing.
    EncoderTypeDigit.clear();
    if (fe47_->present()) {
        // A negative lower limit marks FE47 as signed, which decides how its text is converted.
        const std::optional<double> low = LimitsOf(*fe47_).low;
        if (const std::optional<int> d = EncoderDigit(fe47_->display(), low && *low < 0))
            EncoderTypeDigit = QString::number(*d);
    }
    // The values as shown, which closing without Set puts back.
    f367Dmyud->setPosition(f367ud->position());
    f368Dmy->setCurrentIndex(f368cob->currentIndex());
    f411Dmyud->setPosition(f411ud->position());
    // This has to follow the work on EncoderTypeDigit, since the enabling of f369cb depends on it.
    ApplyPtcb(Online);
    // Until the trend has its first result, the direction field shows the caption of the Stop
    // button.
    DrctFB->setText(Button3->text());
}

// ---- Rules

void TAdvFBSet::PtcbClick() { ApplyPtcb(TestLink()); }

void TAdvFBSet::ApplyPtcb(bool online) { EnableTestButtons(online); }

void TAdvFBSet::DeclareEnabling() {
    const auto pg = [this] { return Ptcb->isChecked() && b015_->present(); };
    EnableWhen({Ptcb}, [this] { return PtPG != NoMode && b015_->present(); });
    // The rule leaves out the box's own tick; if it asked for it, a cleared box could not be
    // ticked again.
    EnableWhen({f623cb}, [this, pg] { return pg() && b623_->present(); });
    EnableWhen({f624cb}, [this, pg] { return pg() && b624_->present(); });
    EnableWhen({Label10, f623Disp, f623ud}, [this, pg] { return pg() && f623cb->isChecked() && b623_->present(); });
    EnableWhen({Label11, f624Disp, f624ud}, [this, pg] { return pg() && f624cb->isChecked() && b624_->present(); });
    EnableWhen({Label12, f622Disp, f622ud}, [this, pg] { return pg() && b622_->present(); });
    EnableWhen({f369cb, Label5}, [this, pg] {
        // Digits from 2 up count as a line driver, and an empty digit does not. The display value
        // 12, whose digit is 8, would allow the detection.
        const bool lineDriver = !EncoderTypeDigit.isEmpty() && EncoderTypeDigit.toInt() >= 2;
        return pg() && b369_->present() && fe47_->present() && lineDriver;
    });
    // The PG rows and the test's settings are held while a test runs.
    EnableWhen({Label1, f367Disp, f367ud}, [this] { return !running_ && b367_->present(); });
    EnableWhen({Label2, f368cob}, [this] { return !running_ && b368_->present() && phasesUsable_; });
    EnableWhen({Label3, f411Disp, f411ud}, [this] { return !running_ && b411_->present(); });
    EnableWhen({ComboBox2, Edit4, UpDown4, BtnSet}, [this] { return !running_; });
    EnableWhen({Button2}, [this] {
        // online_ is the link state last handed to EnableTestButtons, so the rule itself does not
        // touch the link.
        return online_ && fa00_->present() && fa01_->present() && Ptcb->isChecked() && !running_;
    });
    // A running motor can always be told to stop.
    EnableWhen({Button3}, [this] { return fa00_->present() && (running_ || (online_ && Ptcb->isChecked())); });
}

void TAdvFBSet::EnableTestButtons(bool online) {
    online_ = online;
    UpdateEnabled();
}

void TAdvFBSet::f622DmyChange() {
    bool ok = false;
    const int d = f622Dmy->text().toInt(&ok);
    // An empty or half-typed text gives no number and leaves the step as it is.
    if (ok) f622ud->setIncrement(DetectionTimeStep(d, f622ud->increment()));
}

// ---- Entries that are no parameter of Set's

bool TAdvFBSet::ComboExit(QComboBox* combo, bool report, bool noMatchPasses) {
    const QString text = combo->currentText();
    // The whole text has to match an item; the beginning of one is not enough.
    if ((noMatchPasses && text == store::MsgNoMatch) || combo->findText(text, Qt::MatchExactly) >= 0) return true;
    if (report) {
        // The tab is brought up first, because a combo on a hidden page could not be seen or take
        // the focus.
        PageControl1->setCurrentWidget(TabSheet1);
        table::Io().Report({table::Entry::NotANumber, 0}, combo);
    }
    return false;
}

bool TAdvFBSet::f368cobExit(bool report) { return ComboExit(f368cob, report, true); }

// The no-match text is tested like any other here.
bool TAdvFBSet::ComboBox2Exit(bool report) { return ComboExit(ComboBox2, report, false); }

bool TAdvFBSet::Edit4Exit(bool report) { return CheckUpDownEntry(Edit4, UpDown4, report); }

std::optional<double> TAdvFBSet::PhasesRaw() const {
    const int item = f368cob->findText(f368cob->currentText(), Qt::MatchExactly);
    // The value as read goes back unchanged while the combo is as shown, even when no item names
    // it. Otherwise the second item, for example, gives 2 times the scale.
    if (b368_->keptAsShown()) return b368_->raw;
    if (item < 0) return std::nullopt;
    return (item + 1) * b368_->scale;
}

// ---- The connection test

bool TAdvFBSet::SendRun(double command, bool report) { return SendHidden({{fa00_, command}}, report); }

void TAdvFBSet::Button2Click() {
    // The link is tested anew, since the button may have been enabled from an older state.
    if (!TestLink() || !fa00_->present() || !fa01_->present() || running_) return;
    // The test takes what the rows show; an entry that is no value stops it first.
    for (Bound* b : {b367_, phasesEntry_, b411_, edit4Entry_, directionEntry_})
        if ((b->writes() || !b->isParameter()) && !b->validate(true)) return;

    std::vector<std::pair<Bound*, double>> data;
    // Mode 0, which is also what an unticked Ptcb gives, goes out ahead of the PG rows, so the
    // test does not run in the PG feedback mode.
    if (b015_->present()) data.push_back({b015_, 0});
    // The values are gathered while the rows are still enabled; once running_ is set the phases
    // combo is disabled and b368_ would no longer count as due.
    for (Bound* b : {b367_, b368_, b411_})
        if (b->writes())
            if (const std::optional<double> raw = b->rawToWrite()) data.push_back({b, *raw});
    // Set before the first write, so that closing stops the motor even if the start fails halfway.
    testStarted_ = true;
    bool ok = true;
    for (const auto& [b, raw] : data)
        if (!(ok = WriteLive(*b, raw))) break;
    if (ok) {
        // The settings are held from the run command on.
        running_ = true;
        UpdateEnabled();
        // The frequency is scaled with FE16's scale, the one Timer1Timer divides by. With a scale
        // of 100, 60 Hz would be sent as 6000 and read back as 60.
        const double frequency = std::round(table::TypedNumber(Edit4->text()).value_or(0) * fe16_->scale);
        // The frequency goes ahead of the run command, so the motor does not start on an older
        // one.
        ok = SendHidden({{fa01_, frequency}, {fa00_, double(ComboBox2->currentIndex() == 0 ? ForwardRun : ReverseRun)}});
    }
    if (!ok) {
        // Whatever went out, the motor must not run.
        SendRun(0, false);
        running_ = false;
        EnableTestButtons(true);
        return;
    }
    running_ = true;
    EnableTestButtons(true);
}

void TAdvFBSet::Button3Click() {
    if (!fa00_->present()) return;
    if (!TestLink()) {
        table::Io().ReportFailedTransfer(fa00_->index);
        return;
    }
    // A stop that did not go out leaves the test running.
    if (!SendRun(0, true)) return;
    // testStarted_ stays set, so closing after Stop still goes through StopOnClose.
    running_ = false;
    EnableTestButtons(true);
}

void TAdvFBSet::FormActivate(bool online) { EnableTestButtons(online); }

void TAdvFBSet::Timer1Timer(bool online) {
    // Each tick passes the link state on, so the buttons follow a link that drops or returns.
    EnableTestButtons(online);
    const std::optional<double> frequency = Polled(*fe16_), counter = Polled(*fe33_);
    // A failed read shows an error, never a value of 0.
    FreqFB->setText(frequency ? table::value_format::WithShownDecimalPoint(general(*frequency / fe16_->scale))
                              : ReadError);
    if (!counter) {
        DrctFB->setText(ReadError);
        // A failed read does not reach the trend, whose counts and last reading carry on with the
        // next good one.
        return;
    }
    // At 500 ms a tick, a steadily moving counter renews the direction every second reading, about
    // once a second, and a still one shows the stop after three readings. In between the text
    // stays, an error text included.
    switch (Trend.next(*counter)) {
    case DirectionTrend::Forward: DrctFB->setText(ComboBox2->itemText(0)); break;
    case DirectionTrend::Reverse: DrctFB->setText(ComboBox2->itemText(1)); break;
    case DirectionTrend::Stopped: DrctFB->setText(Button3->text()); break;
    case DirectionTrend::Nothing: break;
    }
}

// ---- Set and closing

void TAdvFBSet::BeforeWrites() {
    // The message concerns PG feedback, so Set goes straight on to the writes when the box is not
    // ticked.
    if (!Ptcb->isChecked()) return;
    ui::messageBox(store::Msg(68), store::MsgCaption, ui::MsgIcon::Warning, ui::MsgButtons::Ok);
    // Lets the closed message box disappear and the dialog repaint before the writes begin.
    QApplication::processEvents();
}

void TAdvFBSet::StopOnClose() {
    // The motor stops before anything else changes.
    SendRun(0, true);
    running_ = false;
    // Clearing this makes the condition given to UseLiveClose false until Start is used again.
    testStarted_ = false;
}

}  // namespace settings
