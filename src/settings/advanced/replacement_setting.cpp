/*
 * Runs a three-tab dialog for an inverter's motor and speed feedback, position control and dynamic
 * braking parameters. The constructor builds the widgets, binds parameters to them and declares
 * the enabling rules. LoadParameterInfo fills the lists for the current type; BeforeShow raises
 * showing_, and AfterShow looks up the motor's current and voltage in the catalogue before
 * lowering it. A later change of capacity, voltage or poles repeats the current lookup. For Set,
 * CheckOwnEntries tests the motor texts and leaves an answer in overloadFull_, and Plan gives the
 * order of the values to write.
 */
#include "settings/advanced/replacement_setting.h"

#include <QResizeEvent>
#include <QSignalBlocker>
#include <algorithm>
#include <array>

#include "platform/ini_file.h"
#include "settings/braking_entries.h"
#include "settings/setting_pages.h"
#include "settings/standard/motor_info_setting.h"
#include "store/cell_number.h"
#include "store/motor_catalogue.h"
#include "store/para_store.h"
#include "store/run_state.h"
#include "table/data_form.h"
#include "table/dialog_state.h"
#include "terminals/terminal_setting.h"
#include "terminals/terminal_state.h"
#include "ui/components.h"
#include "ui/message_box.h"
#include "ui/page_control.h"

using table::Io;
using table::value_format::EditText;

namespace settings {

TAdvRep1Set* AdvRep1Set = nullptr;

const QString TAdvRep1Set::DefaultSeries = QStringLiteral("N8 Motor");

namespace {

const char* const A1 = "Adv12-1";
const char* const A2 = "Adv12-2";
const char* const A3 = "Adv12-3";
const QString Info = QStringLiteral("Parameter Info");
const QString Err = QStringLiteral("Err.");

int truncated(double v) { return store::Clamped(v); }

// Whole tenths of a typed number: 2.3 is 23 tenths, never 22.
int tenths(double v) { return truncated(v * 10 + (v >= 0 ? 1e-9 : -1e-9)); }

// A number as the capacity list writes it: no trailing zeros (0.75, 11).
QString generalText(double v) { return QString::number(v, 'g', 15); }

void enable(std::initializer_list<QWidget*> widgets, bool on) {
    for (QWidget* w : widgets) w->setEnabled(on);
}

// Sets a button without its toggled signal, so that filling in the dialog does not run the
// enabling rules button by button. A caller that needs the rules runs them itself afterwards.
void check(QAbstractButton* b, bool on) {
    const QSignalBlocker quiet(b);
    b->setChecked(on);
}

// Items 0 to 3 stand for VI, II, RR and RX, the order of the radio buttons in both speed limit
// groups. The table is built on each call, so it takes the terminal codes as they are at that
// moment. There is no bounds check: callers keep the item below 4. DeclareEnabling treats a code
// of 999 as an input that cannot be chosen.
int frequencyCode(int item) {
    using namespace terminals;
    const int codes[] = {FmodTBVI, FmodTBII, FmodTBRR, FmodTBRX};
    return codes[item];
}

}  // namespace

TAdvRep1Set::TAdvRep1Set(QWidget* owner) : TSettingDialog(owner, "AdvRep1Set") {
    AdvRep1Set = this;
    // The bindings take widget pointers, and the enabling rules search the bindings for the fixed
    // speed edits, so these three calls cannot change places.
    BuildComponents();
    DeclareParameters();
    DeclareEnabling();
    UseButtons(BtnSet);
    UseHelpContext(43);
    // Each row starts with a widget's object name as given to create in BuildComponents, followed
    // by the two strings that locate its caption. A widget renamed there has to be renamed here
    // too.
    UseCaptions({{"", A1, "Form"},
                 {"TabSheet1", A1, "Tab"},
                 {"Label11", A1, "Label1"},
                 {"CBUser1", A1, "Check1"},
                 {"GroupBox3", A1, "Group1"},
                 {"Label8", A1, "Label11"},
                 {"Label6", A1, "Label12"},
                 {"Label7", A1, "Label13"},
                 {"Label5", A1, "Label14"},
                 {"Label9", A1, "Label15"},
                 {"GroupBox1", A1, "Group2"},
                 {"Pt8rb", A1, "Radio21"},
                 {"Pt9rb", A1, "Radio22"},
                 {"GroupBox2", A1, "Group3"},
                 {"Label1", A1, "Label31"},
                 {"Label4", A1, "Label32"},
                 {"BtnSet", A1, "Button1"},
                 {"TabSheet2", A2, "Tab"},
                 {"GroupBox4", A2, "Group1"},
                 {"Label10", A2, "Label11"},
                 {"Label12", A2, "Label12"},
                 {"Label13", A2, "Label13"},
                 {"f373cb", A2, "Check11"},
                 {"Label14", A2, "Label14"},
                 {"f425cb", A2, "Check2"},
                 {"GroupBox5", A2, "Group2"},
                 {"RadioButton13", A2, "Radio21"},
                 {"f427cb", A2, "Check3"},
                 {"GroupBox6", A2, "Group3"},
                 {"RadioButton22", A2, "Radio31"},
                 {"TabSheet3", A3, "Tab"},
                 {"f304cb", A3, "Check1"},
                 {"Label3", A3, "Label1"},
                 {"Label15", A3, "Label2"},
                 {"Label2", A3, "Label3"}});
    FormCreate();
}

TAdvRep1Set::~TAdvRep1Set() {
    // A later instance may have taken the pointer over, so only the dialog it still names clears
    // it.
    if (AdvRep1Set == this) AdvRep1Set = nullptr;
}

// ---- Components

void TAdvRep1Set::BuildComponents() {
    using ui::create;
    setWindowTitle("KRM2 replacement setting");
    resize(631, 376);
    setMinimumSize(631, 376);
    PageControl1 = create<QTabWidget>(this, "PageControl1", {0, 0, 631, 338});
    ui::compactTabs(PageControl1);
    // The pages start without a parent; addTab hands each one to the tab widget, which owns it
    // from then on.
    TabSheet1 = create<QWidget>(nullptr, "TabSheet1");
    TabSheet2 = create<QWidget>(nullptr, "TabSheet2");
    TabSheet3 = create<QWidget>(nullptr, "TabSheet3");
    PageControl1->addTab(TabSheet1, "Motor Info./speed feedback setting");
    PageControl1->addTab(TabSheet2, "Position control setting");
    PageControl1->addTab(TabSheet3, "Dynamic braking setting");
    BtnSet = create<QPushButton>(this, "BtnSet", {548, 344, 75, 25}, "Set");

    // An edit with its up-down at its right edge (bound to `hidden` when given).
    const auto row = [](QWidget* parent, const char* editName, const char* udName, QRect g, QLineEdit*& edit,
                        ui::UpDown*& ud, QLineEdit** hidden = nullptr, const char* hiddenName = nullptr) {
        edit = create<QLineEdit>(parent, editName, g);
        ud = create<ui::UpDown>(parent, udName);
        // With a hidden edit, the up-down works on that one and the visible edit can show the same
        // value scaled, such as tenths. The up-down is then not tied to the visible edit, so it is
        // placed at the right edge by hand.
        if (hidden) {
            *hidden = create<QLineEdit>(parent, hiddenName, {0, 0, 0, 0});
            (*hidden)->hide();
            ud->setAssociate(*hidden);
            ud->setGeometry(g.x() + g.width(), g.y(), ui::UpDown::DefaultWidth, g.height());
        } else {
            ud->setAssociate(edit);
        }
    };

    // Motor and speed feedback.
    Label11 = create<QLabel>(TabSheet1, "Label11", {16, 14, 196, 17}, "Motor capacity (kW)");
    f412cob = create<QComboBox>(TabSheet1, "f412cob", {216, 11, 90, 22});
    f412cob->setEditable(true);
    // Editable but read-only: nobody can type here, yet ShowCapacityList can still put in a text
    // that is not in the list.
    f412cob->lineEdit()->setReadOnly(true);
    CBUser1 = create<QCheckBox>(TabSheet1, "CBUser1", {16, 42, 290, 19}, "Change \"Motor information\"");
    GroupBox3 = create<QGroupBox>(TabSheet1, "GroupBox3", {8, 66, 302, 180}, "Motor information");
    Label8 = create<QLabel>(GroupBox3, "Label8", {10, 26, 110, 17}, "Type");
    f413cob = create<QComboBox>(GroupBox3, "f413cob", {124, 23, 168, 22});
    Label6 = create<QLabel>(GroupBox3, "Label6", {10, 58, 200, 17}, "Motor rated frequency (Hz)");
    row(GroupBox3, "vlDisp", "vlud", {214, 56, 62, 21}, vlDisp, vlud);
    vlud->setRange(25, 400);
    vlud->setPosition(52);
    Label7 = create<QLabel>(GroupBox3, "Label7", {10, 88, 200, 17}, "Motor rated voltage (V)");
    row(GroupBox3, "f306Disp", "f306ud", {214, 86, 62, 21}, f306Disp, f306ud);
    f306ud->setRange(100, 800);
    f306ud->setIncrement(5);
    f306ud->setPosition(160);
    Label5 = create<QLabel>(GroupBox3, "Label5", {10, 118, 200, 17}, "Motor rated current (A)");
    row(GroupBox3, "f600Disp", "f600ud", {214, 116, 62, 21}, f600Disp, f600ud, &f600Dmy, "f600Dmy");
    // Positions are tenths of an ampere, so this is 0.1 to 1000.0 A, the same range f600DispExit
    // accepts. Change both together.
    f600ud->setRange(1, 10000);
    Label9 = create<QLabel>(GroupBox3, "Label9", {10, 148, 200, 17}, "Poles");
    row(GroupBox3, "f411Disp", "f411ud", {214, 146, 62, 21}, f411Disp, f411ud);
    f411ud->setRange(2, 16);
    f411ud->setIncrement(2);
    f411ud->setPosition(4);

    GroupBox1 = create<QGroupBox>(TabSheet1, "GroupBox1", {318, 8, 296, 76}, "V/f control selection");
    Pt8rb = create<QRadioButton>(GroupBox1, "Pt8rb", {12, 22, 276, 19}, "Speed/torque switching");
    Pt9rb = create<QRadioButton>(GroupBox1, "Pt9rb", {12, 48, 276, 19}, "Speed/Position switching");
    Pt8rb->setChecked(true);
    GroupBox2 = create<QGroupBox>(TabSheet1, "GroupBox2", {318, 92, 296, 90}, "PG information");
    Label1 = create<QLabel>(GroupBox2, "Label1", {12, 28, 190, 17}, "Number of PG pulses (ppr)");
    row(GroupBox2, "f367Disp", "f367ud", {206, 26, 62, 21}, f367Disp, f367ud);
    f367ud->setRange(1, 9999);
    f367ud->setPosition(1000);
    Label4 = create<QLabel>(GroupBox2, "Label4", {12, 60, 150, 17}, "Number of PG phases");
    f368cob = create<QComboBox>(GroupBox2, "f368cob", {166, 57, 118, 22});

    // Position control and speed limits.
    GroupBox4 = create<QGroupBox>(TabSheet2, "GroupBox4", {8, 8, 302, 176}, "Position control setting");
    Label10 = create<QLabel>(GroupBox4, "Label10", {12, 28, 200, 17}, "Electronic gear (pulse/rotation)");
    row(GroupBox4, "f370Disp", "f370ud", {216, 26, 60, 21}, f370Disp, f370ud);
    f370ud->setRange(100, 4000);
    f370ud->setPosition(1000);
    Label12 = create<QLabel>(GroupBox4, "Label12", {12, 58, 200, 17}, "Position loop gain");
    row(GroupBox4, "f371Disp", "f371ud", {216, 56, 60, 21}, f371Disp, f371ud, &f371Dmy, "f371Dmy");
    // Positions are tenths here as well: 40 stands for a gain of 4.0, in line with the position
    // factor of 10 in DeclareParameters.
    f371ud->setRange(0, 1000);
    f371ud->setPosition(40);
    Label13 = create<QLabel>(GroupBox4, "Label13", {12, 88, 200, 17}, "Positioning completion range");
    row(GroupBox4, "f372Disp", "f372ud", {216, 86, 60, 21}, f372Disp, f372ud);
    f372ud->setRange(1, 4000);
    f372ud->setPosition(100);
    f373cb = create<QCheckBox>(GroupBox4, "f373cb", {12, 118, 282, 19}, "Set frequency limit at position control");
    Label14 = create<QLabel>(GroupBox4, "Label14", {28, 146, 184, 17}, "Frequency limit");
    row(GroupBox4, "f373Disp", "f373ud", {216, 144, 60, 21}, f373Disp, f373ud);
    // The top of the range stays below 8001, the value from which 0373 means that no limit is set.
    f373ud->setRange(1, 8000);
    f373ud->setPosition(800);

    // Builds one speed limit block: the box that switches it, four analog inputs in a two by two
    // grid, and the fixed speed with its edit. The widgets come back through the reference
    // parameters, so forward and reverse share one layout and differ only in names, captions and
    // height on the page.
    const auto limitGroup = [&](const char* checkName, const char* groupName, int y,
                                std::array<const char*, 5> names, QCheckBox*& box, QGroupBox*& group,
                                std::array<QRadioButton*, 5>& buttons, const char* editName, const char* udName,
                                QLineEdit*& edit, ui::UpDown*& ud, const char* caption, const char* groupCaption) {
        box = create<QCheckBox>(TabSheet2, checkName, {318, y, 296, 19}, caption);
        group = create<QGroupBox>(TabSheet2, groupName, {318, y + 22, 296, 98}, groupCaption);
        const char* signalNames[] = {"VI", "II", "RR", "RX"};
        for (int i = 0; i < 4; ++i)
            buttons[i] =
                create<QRadioButton>(group, names[i], {12 + 140 * (i % 2), 20 + 24 * (i / 2), 136, 19}, signalNames[i]);
        buttons[4] = create<QRadioButton>(group, names[4], {12, 70, 184, 19}, "Fixed speed (Hz)");
        row(group, editName, udName, {200, 69, 60, 21}, edit, ud);
        ud->setRange(0, 100);
        ud->setPosition(80);
        buttons[0]->setChecked(true);
    };
    // The index carries meaning: 0 to 3 match the items of frequencyCode, and 4 is the fixed
    // speed, which has the code 5.
    std::array<QRadioButton*, 5> fwd{}, rev{};
    limitGroup("f425cb", "GroupBox5", 8,
               {"RadioButton9", "RadioButton10", "RadioButton11", "RadioButton12", "RadioButton13"}, f425cb,
               GroupBox5, fwd, "f426Disp", "f426ud", f426Disp, f426ud, "Set forward speed limit",
               "Forward speed limit input selection");
    limitGroup("f427cb", "GroupBox6", 136,
               {"RadioButton18", "RadioButton19", "RadioButton20", "RadioButton21", "RadioButton22"}, f427cb,
               GroupBox6, rev, "f428Disp", "f428ud", f428Disp, f428ud, "Set reverse speed limit",
               "Reverse speed limit input selection");
    RadioButton9 = fwd[0], RadioButton10 = fwd[1], RadioButton11 = fwd[2], RadioButton12 = fwd[3],
    RadioButton13 = fwd[4];
    RadioButton18 = rev[0], RadioButton19 = rev[1], RadioButton20 = rev[2], RadioButton21 = rev[3],
    RadioButton22 = rev[4];

    // Dynamic braking.
    f304cb = create<QCheckBox>(TabSheet3, "f304cb", {16, 14, 330, 19}, "Use dynamic braking resistor");
    Label3 = create<QLabel>(TabSheet3, "Label3", {32, 46, 260, 17}, "Dynamic braking resistance (ohm)");
    row(TabSheet3, "f308Disp", "f308ud", {300, 44, 62, 21}, f308Disp, f308ud, &f308Dmy, "f308Dmy");
    // A resistance of 0 would leave the conversion without a ratio.
    f308ud->setRange(1, 10000);
    Label15 = create<QLabel>(TabSheet3, "Label15", {32, 76, 260, 17}, "Dynamic braking resistor capacity (W)");
    row(TabSheet3, "f309DispS", "f309udS", {300, 74, 62, 21}, f309DispS, f309udS);
    f309udS->setRange(10, 1000);
    f309udS->setIncrement(10);
    f309udS->setPosition(10);
    // The kW row lies exactly over the W row above and starts out hidden. Both rows go to
    // BrakingResistor, so a change of position in one needs the same change in the other.
    Label2 = create<QLabel>(TabSheet3, "Label2", {32, 76, 260, 17}, "Dynamic braking resistor capacity (kW)");
    row(TabSheet3, "f309DispL", "f309udL", {300, 74, 62, 21}, f309DispL, f309udL);
    f309udL->setRange(0, 600);
    f309udL->setPosition(1);
    for (QWidget* w : std::initializer_list<QWidget*>{Label2, f309DispL, f309udL}) w->hide();
    f309Dmy = create<QLineEdit>(TabSheet3, "f309Dmy", {0, 0, 0, 0});
    f309Dmy->hide();

    // What the state rules follow.
    connect(CBUser1, &QCheckBox::clicked, this, &TAdvRep1Set::CBUser1Click);
    connect(f412cob, &QComboBox::currentIndexChanged, this, [this] {
        // While the dialog is being filled, the voltage, poles and type may not be in place yet.
        // AfterShow makes the one lookup needed once they are.
        if (!showing_) f412cobChange();
    });
    connect(f373cb, &QCheckBox::clicked, this, &TAdvRep1Set::f373cbClick);
    connect(f425cb, &QCheckBox::clicked, this, &TAdvRep1Set::f425cbClick);
    connect(f427cb, &QCheckBox::clicked, this, &TAdvRep1Set::f427cbClick);
    for (const auto& group : {fwd, rev})
        for (QRadioButton* r : group)
            connect(r, &QRadioButton::toggled, this, [this](bool on) {
                // Switching radio buttons toggles two of them, one off and one on; reacting to the
                // second alone runs the rules once per change.
                if (on) UpdateEnabled();
            });
    // The up-downs of tenths show a tenth of their position.
    const auto tenthsShown = [this](QLineEdit* hidden, QLineEdit* shown) {
        // The hidden edit holds the whole position and drives the visible one: 37 appears as 3.7.
        // A text that is no whole number leaves the visible edit as it is.
        connect(hidden, &QLineEdit::textChanged, this, [hidden, shown] {
            bool ok = false;
            const int t = hidden->text().toInt(&ok);
            if (ok) shown->setText(EditText(t * 0.1, 1));
        });
    };
    tenthsShown(f600Dmy, f600Disp);
}

// ---- Parameters

void TAdvRep1Set::DeclareParameters() {
    const auto always = [] { return true; };
    // Reads the edit when the value is asked for, not when the binding is declared, so Set gets
    // the text of that moment.
    const auto entry = [](QLineEdit* e) { return [e] { return table::TypedNumber(e->text()); }; };

    // The motor block: Set writes what the controls hold, the catalogue's values
    // included, whether the person unlocked it or not.
    // The list shows the motor two steps smaller until applied: Set writes what it shows.
    f412_ = &Bind<NumberComboBound>("0412", f412cob)
                 .valueWith([this] { return table::TypedNumber(f412cob->currentText()); })
                 .disables({Label11, f412cob})
                 .showWith([this](Bound& b) { ShowCapacityList(b); })
                 .writeWhen(always);
    // The rated frequency starts at 52 Hz whatever the inverter holds: the showing
    // only bounds its up-down.
    auto& f014 = Bind<EditBound>("0014", vlDisp, vlud).maxFromLimit();
    f014.valueWith(entry(vlDisp))
        .disables({Label6, vlDisp, vlud})
        .showWith([&f014](Bound&) { f014.limitUpDown(); })
        .writeWhen(always);
    f014_ = &f014;
    // The voltage needs two bindings: CheckedEdit runs f306DispExit on the typed text, while
    // ValueBound carries the parameter itself. It is marked as not read because AfterShow fills
    // the edit from the catalogue.
    Bind<CheckedEdit>(f306Disp, [this](bool report) { return f306DispExit(report); }, f306ud);
    f306_ = &Bind<ValueBound>("0306").notRead().disables({}).valueWith(entry(f306Disp)).writeWhen(always);
    Bind<CheckedEdit>(f600Disp, [this](bool report) { return f600DispExit(report); }, f600ud);
    // The edit shows amperes while the parameter takes a percent of the inverter's rated current,
    // so its value is not bound to the edit but worked out in Plan.
    f600_ = &Bind<InputBound>("0600").notRead();
    // No control stands behind this parameter: its value is the constant 4, given as it is without
    // scaling, and there is nothing to disable.
    auto& f017 = Bind<ValueBound>("0017").notRead().disables({}).valueWith([] { return 4.0; }).unscaled().writeWhen(always);
    // The pole count is part of the catalogue key, so an accepted change outside Set looks the
    // motor current up again.
    f411_ = &Bind<EditBound>("0411", f411Disp, f411ud)
                 .whenAbsent(4)
                 .disables({Label9, f411Disp, f411ud})
                 .afterCheck([this](bool accepted) {
                     // Set's checks keep a current the person typed.
                     if (accepted && !InSet()) f412cobChange();
                 })
                 .writeWhen(always);
    // Only a type with PG feedback takes the PG control modes.
    f015_ = &Bind<RadioBound>("0015", QList<QRadioButton*>{Pt8rb, Pt9rb}, QList<int>{8, 9})
                 .otherChoice(0)
                 .absentChoice(0)
                 .valueWith([this] { return Pt8rb->isChecked() ? 8.0 : 9.0; })
                 .writeWhen([this] { return PtPG != 999; });
    auto& f367 = Bind<EditBound>("0367", f367Disp, f367ud).whenAbsent(500);
    f367.disables({Label1, f367Disp, f367ud});
    f368_ = &Bind<ComboBound>("0368", f368cob);
    f368_->disables({Label4, f368cob});

    // Position control.
    auto& f370 = Bind<EditBound>("0370", f370Disp, f370ud).whenAbsent(1000);
    f370.disables({Label10, f370Disp, f370ud});
    // One decimal and a factor of 10 link text and position: 4.0 in the edit is position 40 in the
    // hidden f371Dmy.
    f371_ = &Bind<EditBound>("0371", f371Disp, f371ud, f371Dmy).decimals(1).positionFactor(10);
    f371_->disables({Label12, f371Disp, f371ud});
    auto& f372 = Bind<EditBound>("0372", f372Disp, f372ud).whenAbsent(100);
    f372.disables({Label13, f372Disp, f372ud});
    // 8001 and above: no frequency limit.
    f373_ = &Bind<SwitchedEdit>("0373", f373cb, f373Disp, f373ud).offFrom(8001, 800).keptWhenOff().whenAbsent(800).disables(
        {f373cb, Label14, f373Disp, f373ud});

    // Speed limits: the upper limit frequency bounds the fixed speeds.
    // Without 0012 the up-downs keep their design maximum.
    f012_ = &Bind<InputBound>("0012").showWith([this](Bound& b) {
        // Caps both fixed speeds at the upper limit frequency: with 60 Hz in 0012, neither up-down
        // goes above 60.
        if (b.present())
            for (ui::UpDown* ud : {f426ud, f428ud}) ud->setMaximum(truncated(b.display()));
    });
    Bind<InputBound>("0011");
    // The lambdas below capture these lists by value, because they run long after this function
    // has returned.
    const QList<QRadioButton*> fwd{RadioButton9, RadioButton10, RadioButton11, RadioButton12, RadioButton13};
    const QList<QRadioButton*> rev{RadioButton18, RadioButton19, RadioButton20, RadioButton21, RadioButton22};
    f425_ = &Bind<ValueBound>("0425")
                 .disables({f425cb, RadioButton9, RadioButton10, RadioButton11, RadioButton12, RadioButton13})
                 .showWith([this, fwd](Bound& b) { ShowSpeedLimit(b, f425cb, fwd, &TAdvRep1Set::f425cbClick); })
                 .valueWith([this, fwd] { return SpeedLimitCode(f425cb, fwd); })
                 .writeWhen([this] { return f425cb->isEnabled() && f425cb->isChecked(); });
    auto& f426 = Bind<EditBound>("0426", f426Disp, f426ud).decimals(1).whenAbsent(80);
    // The fixed speed counts only when the limit is switched on and its fifth button is chosen;
    // with an analog input as the source, 0426 is not written.
    f426.disables({f426Disp, f426ud}).writeWhen([this] {
        return f425cb->isEnabled() && f425cb->isChecked() && RadioButton13->isChecked();
    });
    f427_ = &Bind<ValueBound>("0427")
                 .disables({f427cb, RadioButton18, RadioButton19, RadioButton20, RadioButton21, RadioButton22})
                 .showWith([this, rev](Bound& b) { ShowSpeedLimit(b, f427cb, rev, &TAdvRep1Set::f427cbClick); })
                 .valueWith([this, rev] { return SpeedLimitCode(f427cb, rev); })
                 .writeWhen([this] { return f427cb->isEnabled() && f427cb->isChecked(); });
    auto& f428 = Bind<EditBound>("0428", f428Disp, f428ud).decimals(1).whenAbsent(80);
    f428.disables({f428Disp, f428ud}).writeWhen([this] {
        return f427cb->isEnabled() && f427cb->isChecked() && RadioButton22->isChecked();
    });

    rated_ = RatedCurrent::Bind(*this);

    // Dynamic braking.
    // The braking values are read once more; these are the ones shown.
    braking_ = std::make_unique<BrakingResistor>(*this,
                                                 BrakingControls{f304cb, Label3, f308Disp, f308ud, f308Dmy, Label15,
                                                                 f309DispS, f309udS, Label2, f309DispL, f309udL},
                                                 FlugF308, [this] { return InSet(); });
    braking_->use.showWith([this](Bound& b) {
        ReadBindings({&braking_->use, &braking_->resistance, &braking_->capacity}, Online);
        b.showKind();
    });

    // The order here is the order of writing: the motor block first, then control mode and PG
    // data, then position control, speed limits and braking. Inserting a value means choosing its
    // place among these steps.
    Plan()
        .value(*f412_)
        .value(*f014_)
        .value(*f306_)
        .value(*f600_, [this]() -> std::optional<double> {
            // Three outcomes: a percent that could be worked out, 100 if the person agreed to that
            // in CheckOwnEntries, or no value at all. CheckOwnEntries has to run first, since it
            // sets overloadFull_.
            if (const std::optional<double> p = OverloadPercent()) return p;
            if (overloadFull_) return 100.0;
            return std::nullopt;
        })
        .value(f017)
        .value(*f411_)
        .value(*f015_)
        .value(f367)
        .value(*f368_)
        .run([] {
            // This mark is what ShowCapacityList tests: from now on the list shows the capacity in
            // the parameter itself instead of the entry two places before it. It comes after the
            // motor values in the plan, so it is not set ahead of them.
            if (table::Parameters) table::Parameters->N8MotFixed->setChecked(true);
        })
        .value(f370)
        .value(*f371_)
        .value(f372)
        .value(*f373_)
        .value(*f425_)
        .value(f426)
        .value(*f427_)
        .value(f428)
        .value(braking_->use)
        .value(braking_->resistance)
        .value(braking_->capacity);
}

// Prepares the dialog for the current inverter type and language. The lists are rebuilt from empty
// each time, which matters for the capacities because ShowCapacityList cuts entries off the end.
// The controls are enabled after the base class call, as that step asks which parameters are
// present.
void TAdvRep1Set::LoadParameterInfo() {
    {
        // The motor types of the language and the capacities the motor dialog offers.
        const store::MotorCatalogue catalogue(store::MotorIni);
        // Clearing and refilling move the current index; without the blockers that could start a
        // catalogue lookup on a half-filled list.
        const QSignalBlocker b1(f412cob), b2(f413cob);
        f413cob->clear();
        f413cob->addItems(catalogue.TypeNames(store::LangPrefix));
        f412cob->clear();
        // When the motor dialog exists its own list is copied, so both dialogs offer the same
        // capacities; otherwise the catalogue supplies them.
        if (StdMotSet)
            for (int i = 0; i < StdMotSet->ComboBox1->count(); ++i) f412cob->addItem(StdMotSet->ComboBox1->itemText(i));
        else
            f412cob->addItems(catalogue.Capacities());
    }
    {
        const platform::IniFile lang(store::LangFile);
        const QSignalBlocker b(f368cob);
        f368cob->clear();
        f368cob->addItems(lang.sectionKeys(QStringLiteral("Adv7(Items1)")));
        // Item i stands for i + 1 phases.
        QList<int> codes;
        // The codes are rebuilt along with the items, so their number always agrees: two keys in
        // the section give the codes 1 and 2.
        for (int i = 0; i < f368cob->count(); ++i) codes << i + 1;
        f368_->setCodes(codes);
    }
    const platform::IniFile info(store::TypeIni);
    // A missing key gives 999, which stands for a type without PG feedback: both control mode
    // buttons are then disabled and 0015 is not written.
    PtPG = info.readInteger(Info, QStringLiteral("Pt(PG)"), 999);
    // Without the key this dialog keeps resistance and capacity as they are (the
    // dynamic braking dialog's default is the conversion's).
    FlugF308 = info.readInteger(Info, QStringLiteral("Flug(f308)"), 0);
    TSettingDialog::LoadParameterInfo();
    // A present parameter enables what an earlier type disabled.
    const auto presentEnables = [](Bound* b, std::initializer_list<QWidget*> controls) {
        // This only switches controls on; those of an absent parameter are left in whatever state
        // they have.
        if (b->present()) enable(controls, true);
    };
    presentEnables(f412_, {Label11, f412cob});
    presentEnables(f014_, {Label6, vlDisp, vlud});
    presentEnables(f411_, {Label9, f411Disp, f411ud});
    // Unlike the calls above, this one also switches the buttons off, because a present 0015 is
    // not enough without PG feedback.
    enable({Pt8rb, Pt9rb}, f015_->present() && PtPG != 999);
    // The frequency signals of the type name the analog inputs.
    {
        const QStringList& sig = terminals::RunVocabulary().FreqSig1;
        const QList<QRadioButton*> fwd{RadioButton9, RadioButton10, RadioButton11, RadioButton12};
        // A vocabulary with fewer than four signals leaves the remaining buttons with the text
        // they already had.
        for (int i = 0; i < 4; ++i)
            if (i < sig.size()) fwd[i]->setText(sig[i]);
    }
    const QList<QRadioButton*> rev{RadioButton18, RadioButton19, RadioButton20, RadioButton21};
    const QList<QRadioButton*> fwd{RadioButton9, RadioButton10, RadioButton11, RadioButton12};
    // The reverse group copies its captions from the forward one, so this has to follow the
    // renaming above.
    for (int i = 0; i < 4; ++i) rev[i]->setText(fwd[i]->text());
    braking_->found(f309udL->maximum());
}

void TAdvRep1Set::BeforeShow() {
    // Stays raised until the end of AfterShow and keeps index changes of the capacity list from
    // starting lookups.
    showing_ = true;
    // Rep1SetPage counts from 1, so 2 opens the tab with index 1. Any other value keeps the tab
    // that was open last.
    if (Rep1SetPage >= 1 && Rep1SetPage <= 3) PageControl1->setCurrentIndex(Rep1SetPage - 1);
}

// Finds the index i of the inverter's motor capacity and selects entry i - 2. With the capacity at
// index 5, entry 3 is shown; once N8MotFixed is ticked, i becomes 7 and entry 5 itself is shown.
// Signals are blocked throughout, so the current lookup is left to AfterShow.
void TAdvRep1Set::ShowCapacityList(Bound& b) {
    const QSignalBlocker quiet(f412cob);
    int i = -1;
    if (b.present()) {
        // The search is by text, so the number has to be written just as the list writes it:
        // generalText drops trailing zeros and ShownCapacity gives the form shown.
        i = f412cob->findText(store::MotorCatalogue::ShownCapacity(generalText(b.display())));
        // Once applied in this run, the motor is taken as set: its own entry.
        if (table::Parameters && table::Parameters->N8MotFixed->isChecked()) i += 2;
        // No capacity above the parameter's upper limit; a limit the list lacks empties it.
        const std::optional<double> high = LimitsOf(b).high;
        // The limit is in the parameter's raw units and is divided by the scale to compare with
        // the list. Entries behind index j are removed from the end: a limit found at index 9
        // keeps ten entries. This relies on the capacities rising through the list.
        const int j = high ? f412cob->findText(store::MotorCatalogue::ShownCapacity(generalText(*high / b.scale))) : -1;
        while (f412cob->count() > j + 1) f412cob->removeItem(f412cob->count() - 1);
    } else {
        // Without the parameter, the capacity kept in the store takes its place, and the shift by
        // two below applies to it as well.
        i = f412cob->findText(store::MotorCatalogue::ShownCapacity(store::MotorKwText));
    }
    // A capacity that is not in the list appears as plain text with no entry selected. The next
    // branch also checks the upper end, because the cut above may have removed the entry that i -
    // 2 points to.
    if (i < 0) {
        f412cob->setCurrentIndex(-1);
        f412cob->setEditText(store::MotorCatalogue::ShownCapacity(store::MotorKwText));
    } else if (i - 2 >= 0 && i - 2 < f412cob->count()) {
        // Until applied, the motor is taken to be two capacity steps smaller.
        f412cob->setCurrentIndex(i - 2);
    } else {
        // Reached when there is no entry two places back, as for index 0 or 1 before the motor is
        // applied, or when that entry was cut off. The text put in is no capacity, so
        // CheckOwnEntries can stop Set on it.
        f412cob->setCurrentIndex(-1);
        f412cob->setEditText(store::MsgNoMatch);
    }
}

// Turns a parameter value into the state of the box and its buttons, the reverse of
// SpeedLimitCode. A value that matches one of the four input codes picks that button, and 5 picks
// the fixed speed. Anything else, an absent parameter included, clears the box and leaves the
// first button chosen. The click handler is called at the end because check() blocks the signals
// that would otherwise update the enabling.
void TAdvRep1Set::ShowSpeedLimit(Bound& b, QCheckBox* box, QList<QRadioButton*> buttons,
                                 void (TAdvRep1Set::*click)()) {
    int chosen = -1;
    if (b.present()) {
        const int v = truncated(b.display());
        for (int i = 0; i < 4 && chosen < 0; ++i)
            if (v == frequencyCode(i)) chosen = i;
        // The code 5 is tested only after the four inputs, so an input that uses the same code
        // would win.
        if (chosen < 0 && v == 5) chosen = 4;
    }
    check(box, chosen >= 0);
    // Qt does not let the checked button of an exclusive group be unchecked directly; it goes off
    // when the chosen one is checked in the next step.
    for (QRadioButton* r : buttons) check(r, false);
    check(buttons[chosen >= 0 ? chosen : 0], true);
    (this->*click)();
}

std::optional<double> TAdvRep1Set::SpeedLimitCode(QCheckBox* box, QList<QRadioButton*> buttons) const {
    (void)box;
    // The box plays no part here: whether the limit is on is decided by the writeWhen condition of
    // the binding. The first checked button gives the code, 5 stands for the fixed speed, and 0 is
    // left for a group with nothing checked.
    for (int i = 0; i < 4; ++i)
        if (buttons[i]->isChecked()) return frequencyCode(i);
    return buttons[4]->isChecked() ? 5.0 : 0.0;
}

void TAdvRep1Set::AfterShow() {
    // The type is the older model's motor, fixed.
    f413cob->setCurrentIndex(f413cob->count() > 3 ? 3 : -1);
    // The inverter rated current; a zero is as good as none.
    InverterAmps = rated_.amps();
    // Written as a negated comparison so that zero, a negative value and NaN all count as unknown;
    // OverloadPercent divides by this number.
    InverterAmpsUnknown = !(InverterAmps > 0);
    // The catalogue's current and voltage of the motor shown.
    f412cobChange();
    {
        const store::MotorCatalogue catalogue(store::MotorIni);
        MotorVoltageText = catalogue.SeriesValue(catalogue.Series(f413cob->currentText(), store::LangPrefix,
                                                                  DefaultSeries),
                                                 f306Disp->text(), f412cob->currentText(), f411Disp->text(),
                                                 QStringLiteral("Voltage"));
    }
    // The limit is raw and is divided by the scale to give volts. f306DispExit later tests typed
    // voltages against this maximum, not the design value of 800.
    if (const std::optional<double> high = LimitsOf(*f306_).high)
        f306ud->setMaximum(truncated(*high / f306_->scale));
    // The catalogue text is parsed with a point as its decimal sign, whatever sign the dialog
    // shows; WithShownDecimalPoint converts it for the edit below. An empty, failed or unreadable
    // entry falls back to 160 V.
    const std::optional<double> volts = table::value_format::ParseNumber(MotorVoltageText, QChar('.'));
    if (MotorVoltageText.isEmpty() || MotorVoltageText == Err || !volts) {
        f306Disp->setText("160");
    } else {
        f306Disp->setText(table::value_format::WithShownDecimalPoint(MotorVoltageText));
        f306ud->setPosition(truncated(*volts));
    }
    // An absent gain has nothing to show, so the edit gets the default of 4.
    if (!f371_->present()) f371Disp->setText(table::value_format::EditText(4.00, 2));
    braking_->shown();
    // Lowered last: from here on a capacity chosen in the list looks up its current.
    showing_ = false;
}

// ---- State rules

void TAdvRep1Set::DeclareEnabling() {
    // The motor's data while "user-defined" is ticked (the type, the older
    // model's motor, stays fixed).
    EnableWhen({Label8, Label6, vlDisp, vlud, Label7, f306Disp, f306ud, Label5, f600Disp, f600ud},
               [this] { return CBUser1->isChecked(); });
    // The poles need their parameter as well as the ticked box; without 0411 the row stays
    // disabled.
    EnableWhen({Label9, f411Disp, f411ud}, [this] { return CBUser1->isChecked() && f411_->present(); });
    EnableWhen({f413cob}, [] { return false; });
    EnableWhen({Label14, f373Disp, f373ud}, [this] { return f373cb->isChecked() && f373cb->isEnabled(); });
    // A speed limit's sources while its box is on (the inputs the type names),
    // its panel value while chosen.
    const auto limit = [this](QCheckBox* box, QList<QRadioButton*> buttons, QLineEdit* edit, ui::UpDown* ud) {
        // The box has to be enabled too: a ticked box of an absent parameter must not open its
        // group.
        const auto on = [box] { return box->isChecked() && box->isEnabled(); };
        // Each input gets its own rule, and frequencyCode is asked every time the rule runs, so a
        // change of type takes effect without declaring the rules again.
        for (int i = 0; i < 4; ++i) EnableWhen({buttons[i]}, [on, i] { return on() && frequencyCode(i) != 999; });
        EnableWhen({buttons[4]}, on);
        // Finds the parameter binding that belongs to the fixed speed edit. This is why the
        // parameters have to be declared before the rules; without a match the edit and its
        // up-down would get no rule at all.
        for (const auto& b : Bindings())
            if (b->checkedEdit() == edit)
                EnableWhen({edit, ud}, [on, panel = buttons[4], value = b.get()] {
                    // The value pointer does not own its binding, so the binding has to live as
                    // long as this rule.
                    return on() && panel->isChecked() && value->present();
                });
    };
    limit(f425cb, {RadioButton9, RadioButton10, RadioButton11, RadioButton12, RadioButton13}, f426Disp, f426ud);
    limit(f427cb, {RadioButton18, RadioButton19, RadioButton20, RadioButton21, RadioButton22}, f428Disp, f428ud);
}

// The four box handlers hold no state of their own: the rules read the boxes directly.
// ShowSpeedLimit also calls the two speed limit handlers after it has set its buttons silently.
void TAdvRep1Set::CBUser1Click() { UpdateEnabled(); }

void TAdvRep1Set::f373cbClick() { UpdateEnabled(); }

void TAdvRep1Set::f425cbClick() { UpdateEnabled(); }

void TAdvRep1Set::f427cbClick() { UpdateEnabled(); }

// Builds the catalogue section from the series, voltage, capacity and poles as the controls show
// them now, the same four values f412cobChange looks up with.
QString TAdvRep1Set::MotorSection() const {
    const store::MotorCatalogue catalogue(store::MotorIni);
    return store::MotorCatalogue::MotorSection(
        catalogue.Series(f413cob->currentText(), store::LangPrefix, DefaultSeries), f306Disp->text(),
        f412cob->currentText(), f411Disp->text());
}

// Looks up the rated current for the motor now shown and puts it in the current edit, replacing
// anything typed there. That is why the voltage and pole checks skip this call during Set. If the
// catalogue has no usable number, the edit shows Err. and the up-down keeps its position.
void TAdvRep1Set::f412cobChange() {
    const store::MotorCatalogue catalogue(store::MotorIni);
    MotorCurrentText = catalogue.SeriesValue(
        catalogue.Series(f413cob->currentText(), store::LangPrefix, DefaultSeries), f306Disp->text(),
        f412cob->currentText(), f411Disp->text(), QStringLiteral("Current"));
    const std::optional<double> amps = table::value_format::ParseNumber(MotorCurrentText, QChar('.'));
    if (MotorCurrentText.isEmpty() || MotorCurrentText == Err || !amps) {
        f600Disp->setText(Err);
        return;
    }
    // A current of 3.7 A becomes position 37. The text is also written directly, because an
    // unchanged position leaves the hidden edit unchanged and sends no signal, so an earlier Err.
    // would stay on show.
    f600ud->setPosition(tenths(*amps));
    f600Disp->setText(EditText(f600ud->position() * 0.1, 1));
}

// Gives the motor current as a percent of the inverter's rated current: 3 A on a 4 A inverter is
// 75. There is no value when 0600 is absent, the rated current is unknown, or the edit holds Err.
// or no number; CheckOwnEntries then asks the person what to do.
std::optional<double> TAdvRep1Set::OverloadPercent() const {
    if (!f600_->present() || InverterAmpsUnknown || !(InverterAmps > 0)) return std::nullopt;
    if (f600Disp->text() == Err) return std::nullopt;
    const std::optional<double> amps = table::TypedNumber(f600Disp->text());
    if (!amps) return std::nullopt;
    const float p = static_cast<float>(*amps) / static_cast<float>(InverterAmps) * 100.0f;
    // A motor larger than the inverter is held at 100: 5 A on a 4 A inverter would come to 125.
    return std::min(100.0, static_cast<double>(p));
}

// ---- Entries

bool TAdvRep1Set::Reject(int message, QWidget* control, bool report) {
    // Without report the caller only wants to know whether the entry is acceptable, so no message
    // appears.
    if (!report) return false;
    return RefuseEntry(control, store::Msg(message), ui::MsgIcon::Error);
}

// Checks the typed voltage. Without report it only answers and changes nothing; with report it
// also moves the up-down, rewrites the text without decimals and, outside Set, looks up the
// current, since the voltage is part of the catalogue key.
bool TAdvRep1Set::f306DispExit(bool report) {
    const std::optional<double> v = table::TypedNumber(f306Disp->text());
    if (!v) return Reject(10, f306Disp, report);
    if (*v < f306ud->minimum() || *v > f306ud->maximum()) return Reject(4, f306Disp, report);
    if (!report) return true;
    f306ud->setPosition(truncated(*v));
    f306Disp->setText(EditText(*v, 0));
    if (!InSet()) f412cobChange();
    return true;
}

bool TAdvRep1Set::f600DispExit(bool report) {
    // Err. comes from the lookup, not from the person, so it passes here; OverloadPercent gives no
    // value for it and Set asks instead.
    if (f600Disp->text() == Err) return true;
    const std::optional<double> v = table::TypedNumber(f600Disp->text());
    if (!v) return Reject(10, f600Disp, report);
    // The small tolerance lets a typed 0.1 pass even if its binary form falls slightly below the
    // limit.
    if (*v < 0.1 - 1e-9 || *v > 1000) return Reject(4, f600Disp, report);
    if (!report) return true;
    // The entry is cut to whole tenths and shown again from the position: 3.78 becomes 37 and then
    // 3.7, so edit and up-down agree.
    f600ud->setPosition(tenths(*v));
    f600Disp->setText(EditText(f600ud->position() * 0.1, 1));
    return true;
}

bool TAdvRep1Set::CheckOwnEntries() {
    // Set takes the motor block's texts as numbers, enabled or not.
    if (f412_->present() && !table::TypedNumber(f412cob->currentText())) return Reject(10, f412cob, true);
    // An absent parameter is skipped, because its text will not be written.
    for (auto [b, e] : {std::pair<Bound*, QLineEdit*>{f014_, vlDisp}, {f306_, f306Disp}, {f411_, f411Disp}})
        if (b->present() && !table::TypedNumber(e->text())) return Reject(10, e, true);
    // The rated-current question comes before the first write: Cancel writes nothing.
    overloadFull_ = false;
    // The flag is cleared just before, so a Yes from an earlier Set does not carry over when this
    // time a percent can be worked out.
    if (!OverloadPercent()) {
        const ui::MsgResult answer = ui::messageBox(store::Msg(61) + "\n" + store::Msg(62), store::MsgCaption,
                                                    ui::MsgIcon::Warning, ui::MsgButtons::YesNoCancel);
        if (answer == ui::MsgResult::Cancel) return false;
        // Yes makes Plan use 100 percent. No lets Set go on with no value for 0600.
        overloadFull_ = answer == ui::MsgResult::Yes;
    }
    return true;
}

void TAdvRep1Set::resizeEvent(QResizeEvent* e) {
    TSettingDialog::resizeEvent(e);
    // The pages grow with the dialog; Set keeps to the bottom right.
    PageControl1->setGeometry(0, 0, width(), height() - 38);
    // At the design size of 631 by 376 this gives 548, 344, the place BuildComponents uses, and
    // the pages get their height of 338. Keep the offsets in step with the sizes there.
    BtnSet->move(width() - 83, height() - 32);
}

}  // namespace settings
