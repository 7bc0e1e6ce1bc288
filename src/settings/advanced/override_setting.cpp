/*
 * Lets the user choose what is added to the reference frequency (0660) and what multiplies it
 * (0661, with the fixed value in 0729), and previews the result in a chart. The constructor builds
 * the widgets, then binds each parameter to a function that shows it and, for the three written
 * ones, a function that yields the value from the controls. The click handlers refresh the enabled
 * states first, because the code functions read them to decide which control counts. Chart inputs
 * are gathered in CalcChart, which does nothing until AfterShow has set loaded_.
 */
#include "settings/advanced/override_setting.h"

#include <QResizeEvent>
#include <cmath>

#include "platform/ini_file.h"
#include "store/para_store.h"
#include "store/run_state.h"
#include "table/dialog_state.h"
#include "table/value_format.h"
#include "terminals/terminal_setting.h"
#include "terminals/terminal_state.h"
#include "ui/components.h"
#include "ui/message_box.h"

namespace settings {

TAdvORSet* AdvORSet = nullptr;

namespace {
const char* const S = "Adv10";
constexpr int DesignW = 350, DesignH = 376;
// Four numbers for each base source, in the order input 1, frequency 1, input 2, frequency 2.
// CalcChart picks a group by its first index: 0 for VI and II, 4 for RR, 8 for RX.
const char* const PointNumbers[] = {"0201", "0202", "0203", "0204", "0210", "0211",
                                    "0212", "0213", "0216", "0217", "0218", "0219"};
}  // namespace

// The terminal combos list VI, II, RR, RX in this order, and TerminalCode is the inverse mapping.
// A code that is not one of these terminals gives -1, which clears the combo's selection.
int TAdvORSet::TerminalItem(int code) {
    using namespace terminals;
    if (code == FmodTBII) return 1;
    if (code == FmodTBVI) return 0;
    if (code == FmodTBRR) return 2;
    if (code == FmodTBRX) return 3;
    return -1;
}

// No selection (-1) falls to the default and gives 0, the same code as an over-ride that is
// switched off.
int TAdvORSet::TerminalCode(int item) {
    using namespace terminals;
    switch (item) {
    case 0: return FmodTBVI;
    case 1: return FmodTBII;
    case 2: return FmodTBRR;
    case 3: return FmodTBRX;
    default: return 0;
    }
}

TAdvORSet::TAdvORSet(QWidget* owner) : TSettingDialog(owner, "AdvORSet") {
    AdvORSet = this;
    // The widgets must exist before the bindings, which take their pointers by value.
    BuildComponents();
    // The addition and multiplication inputs take the codes as they are.
    f660_ = &Bind<ValueBound>("0660");
    f660_->disables({Label4, ComboBox1, f660cb, Label1, f660cob, Button2}).unscaled();
    f660_->showWith([this](Bound& b) {
        const int v = int(b.raw);
        // The item after the built-in sources means a terminal, so a terminal code leaves this
        // selection alone; panel, volume and off replace it below.
        ComboBox1->setCurrentIndex(SourceCount);
        // Every code the dialog can show counts as on, also one above 5.
        const bool on = b.present() && v != 0 &&
                        (v == FmodPCode || v == FmodVCode || TerminalItem(v) >= 0);
        f660cb->setChecked(on);
        if (on) {
            if (v == FmodPCode) ComboBox1->setCurrentIndex(0);
            else if (v == FmodVCode) ComboBox1->setCurrentIndex(FmodPCode == 999 ? 0 : 1);
        } else {
            ComboBox1->setCurrentIndex(0);
        }
        f660cbClick();
        // Set again after f660cbClick, which may already have chosen an item: here a code that
        // names no terminal clears the combo, and the no-match text takes its place.
        f660cob->setCurrentIndex(b.present() ? TerminalItem(v) : -1);
        if (f660cob->currentIndex() < 0) f660cob->setEditText(store::MsgNoMatch);
    });
    f660_->valueWith([this] { return additionCode(); }).keptWhileAsShown({f660cb, ComboBox1, f660cob});
    f661_ = &Bind<ValueBound>("0661");
    f661_->disables({RadioButton1, Label2, f661cob, Button3}).unscaled();
    f661_->showWith([this](Bound& b) {
        const int v = int(b.raw);
        // Without 0661 the box is ticked with the terminal choice, but the enabling rules need the
        // parameter present, so the radio buttons and the inputs under them stay disabled.
        if (!b.present()) {
            f661cb->setChecked(true);
            RadioButton1->setChecked(true);
        } else if (v == 0) {
            f661cb->setChecked(false);
        } else {
            f661cb->setChecked(true);
            (v == 5 ? RadioButton2 : RadioButton1)->setChecked(true);
        }
        f661cbClick();
        f661cob->setCurrentIndex(b.present() ? TerminalItem(v) : -1);
        if (f661cob->currentIndex() < 0) f661cob->setEditText(store::MsgNoMatch);
    });
    f661_->valueWith([this] { return multiplicationCode(); })
        .keptWhileAsShown({f661cb, RadioButton1, RadioButton2, f661cob});
    f729_ = &Bind<ValueBound>("0729");
    f729_->disables({RadioButton2, Label3, f729Disp, f729ud});
    f729_->showWith([this](Bound& b) {
        if (!b.present()) {
            f729Disp->setText("0");
            return;
        }
        // The up-down counts from 0 to 200 for -100 to 100 %, so -25 % is position 75.
        f729ud->setPosition(int(std::trunc(b.display() + 100)));
        f729Disp->setText(table::value_format::FixedText(b.display(), 0));
        lastM_ = b.display();
    });
    // The edit is enabled only while the multiplication box is ticked, so 0729 is written just
    // when the fixed value is really in use.
    f729_->writeWhen([this] { return RadioButton2->isChecked() && f729Disp->isEnabled(); });
    f729_->valueWith([this]() -> std::optional<double> {
        return table::value_format::ParseNumber(f729Disp->text());
    });
    Bind<CheckedEdit>(f729Disp, [this](bool report) { return f729DispExit(report); }, f729ud);
    // Read only: the base source and the chart's scale and points.
    f004_ = &Bind<InputBound>("0004");
    f004_->showWith([this](Bound& b) {
        using namespace terminals;
        const int v = int(b.raw);
        // The hidden radio buttons hold the base source for CalcChart. A code other than the four
        // terminals counts as panel or volume, which gets the straight 0 to 100 % line.
        QRadioButton* r = v == FmodTBVI   ? fmodVIrb
                          : v == FmodTBII ? fmodIIrb
                          : v == FmodTBRR ? fmodRRrb
                          : v == FmodTBRX ? fmodRXrb
                                          : fmodPVrb;
        r->setChecked(true);
    });
    f011_ = &Bind<InputBound>("0011");
    for (const char* com : PointNumbers) points_ << &Bind<InputBound>(com);
    DeclareEnabling();
    UseButtons(BtnSet);
    UseHelpContext(41);
    UseCaptions({{"", S, "Form"},
                 {"f660cb", S, "Check1"},
                 {"Label4", S, "Label1"},
                 {"Label1", S, "Label2"},
                 {"Button2", S, "Button1"},
                 {"f661cb", S, "Check2"},
                 {"RadioButton1", S, "Radio1"},
                 {"Label2", S, "Label3"},
                 {"Button3", S, "Button1"},
                 {"RadioButton2", S, "Radio2"},
                 {"Label3", S, "Label4"},
                 {"BtnSet", S, "Button2"}});
    FormCreate();
}

TAdvORSet::~TAdvORSet() {
    // Cleared only if it still points here, so destroying an older dialog does not drop a newer
    // one.
    if (AdvORSet == this) AdvORSet = nullptr;
}

void TAdvORSet::BuildComponents() {
    using ui::create;
    setWindowTitle("Over-ride control setting");
    resize(DesignW, DesignH);
    setMinimumSize(DesignW, DesignH);

    f660cb = create<QCheckBox>(this, "f660cb", {8, 8, 334, 19}, "Over-ride frequency is added to reference frequency");
    Label4 = create<QLabel>(this, "Label4", {26, 32, 164, 17}, "Addition input selection");
    ComboBox1 = create<QComboBox>(this, "ComboBox1", {192, 29, 149, 22});
    Label1 = create<QLabel>(this, "Label1", {26, 54, 230, 17}, "Addition signal input terminal");
    f660cob = create<QComboBox>(this, "f660cob", {28, 72, 200, 22});
    Button2 = create<QPushButton>(this, "Button2", {264, 70, 77, 25}, "Adjustment");
    f661cb = create<QCheckBox>(this, "f661cb", {8, 100, 334, 19}, "Output frequency is multiplied by over-ride frequency");
    RadioButton1 = create<QRadioButton>(this, "RadioButton1", {24, 124, 318, 19}, "Multiplication signal is input from terminal");
    Label2 = create<QLabel>(this, "Label2", {42, 146, 220, 17}, "Multiplication signal input terminal");
    f661cob = create<QComboBox>(this, "f661cob", {40, 164, 200, 22});
    Button3 = create<QPushButton>(this, "Button3", {264, 162, 77, 25}, "Adjustment");
    RadioButton2 = create<QRadioButton>(this, "RadioButton2", {24, 192, 318, 19}, "Multiplication signal is fixed value");
    Label3 = create<QLabel>(this, "Label3", {42, 216, 150, 17}, "Multiplication value (%)");
    f729Disp = create<QLineEdit>(this, "f729Disp", {196, 214, 44, 21});
    f729Disp->setText("0");
    f729Dmy = create<QLineEdit>(this, "f729Dmy", {0, 0, 0, 0});
    f729Dmy->hide();
    f729ud = create<ui::UpDown>(this, "f729ud");
    // The up-down is tied to a hidden edit because its position is offset by 100; f729DmyChange
    // writes the real percentage to the visible edit.
    f729ud->setAssociate(f729Dmy);
    f729ud->setRange(0, 200);
    f729ud->setPosition(100);
    f729ud->move(240, 214);
    f729ud->resize(f729ud->width(), 21);
    f729ud->show();
    RadioButton1->setChecked(true);
    for (QComboBox* c : {ComboBox1, f660cob, f661cob}) c->setEditable(false);
    // Editable but read only: the line edit can show the no-match text, which is not in the list,
    // while the user can still only pick items.
    for (QComboBox* c : {f660cob, f661cob}) c->setEditable(true), c->lineEdit()->setReadOnly(true);

    Bevel1 = create<QFrame>(this, "Bevel1", {40, 240, 213, 129});
    Bevel1->setFrameShape(QFrame::Panel);
    Bevel1->setFrameShadow(QFrame::Sunken);
    PaintBox1 = create<ui::ChartCanvas>(this, "PaintBox1", {48, 248, 197, 113});
    PaintBox1->setPaintHandler([this](ui::ChartPainter& p) {
        // Computed at each paint, so the picture fits the current canvas size. Before loading is
        // finished, CalcChart leaves Chart as it was.
        CalcChart();
        override_chart::Draw(p, Chart);
    });

    GroupBox1 = create<QGroupBox>(this, "GroupBox1", {264, 236, 75, 100}, "fmod");
    fmodPVrb = create<QRadioButton>(GroupBox1, "fmodPVrb", {4, 14, 60, 16}, "PorV");
    fmodVIrb = create<QRadioButton>(GroupBox1, "fmodVIrb", {4, 30, 60, 16}, "VI");
    fmodIIrb = create<QRadioButton>(GroupBox1, "fmodIIrb", {4, 46, 60, 16}, "II");
    fmodRRrb = create<QRadioButton>(GroupBox1, "fmodRRrb", {4, 62, 60, 16}, "RR");
    fmodRXrb = create<QRadioButton>(GroupBox1, "fmodRXrb", {4, 78, 60, 16}, "RX");
    GroupBox1->hide();

    BtnSet = create<QPushButton>(this, "BtnSet", {264, 344, 77, 25}, "Set");

    connect(f660cb, &QCheckBox::toggled, this, [this] { f660cbClick(); });
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { ComboBox1Change(); });
    connect(f661cb, &QCheckBox::toggled, this, [this] { f661cbClick(); });
    for (QRadioButton* r : {RadioButton1, RadioButton2})
        connect(r, &QRadioButton::toggled, this, [this](bool on) {
            // A change of choice toggles two buttons; reacting only to the one switched on runs
            // the handler once.
            if (on) RadioButton1Click();
        });
    connect(f729ud, &ui::UpDown::clicked, this, [this] { f729DmyChange(); });
    for (QRadioButton* r : {fmodPVrb, fmodVIrb, fmodIIrb, fmodRRrb, fmodRXrb})
        connect(r, &QRadioButton::toggled, this, [this](bool on) {
            if (on) Redraw();
        });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    // The part of the chart of the control with the focus is drawn red; leaving
    // a combo draws the chart plain again.
    for (QWidget* w : {ComboBox1, f660cob})
        MarkWhileFocused(w, [this](bool in) { in ? HighlightAddition() : Redraw(); });
    MarkWhileFocused(f661cob, [this](bool in) { in ? HighlightMultiplication() : Redraw(); });
    // Leaving the edit draws nothing here; f729DispExit redraws the chart when it accepts the
    // entry.
    MarkWhileFocused(f729Disp, [this](bool in) {
        if (in) HighlightMultiplication();
    });
}

void TAdvORSet::LoadParameterInfo() {
    // Refilling the combos below fires their change handlers; with loaded_ off, these do not
    // compute a chart from half-loaded values.
    loaded_ = false;
    const platform::IniFile lang(store::LangFile);
    ComboBox1->clear();
    ComboBox1->addItems(lang.sectionKeys(QStringLiteral("Adv10(Items)")));
    const QStringList signals_ = terminals::RunVocabulary().FreqSig1;
    for (QComboBox* c : {f660cob, f661cob}) {
        c->clear();
        c->addItems(signals_);
        c->setCurrentIndex(c->count() ? 0 : -1);
    }
    TSettingDialog::LoadParameterInfo();
    const platform::IniFile info(store::TypeIni);
    FmodPCode = info.readInteger(QStringLiteral("Parameter Info"), QStringLiteral("fmod(P)"), 999);
    FmodVCode = info.readInteger(QStringLiteral("Parameter Info"), QStringLiteral("fmod(V)"), 999);
    // SourceCount is the number of built-in sources at the top of the list, so items from this
    // index on mean a terminal. A type with the volume but no panel ends with 1: item 0 is the
    // volume and item 1 the terminal. Showing 0660 and additionCode both rely on this count
    // matching the list.
    SourceCount = 2;
    // The volume item first, so that the panel item keeps its place until its turn.
    if (FmodVCode == 999 && ComboBox1->count() > 1) {
        ComboBox1->removeItem(1);
        --SourceCount;
    }
    if (FmodPCode == 999 && ComboBox1->count() > 0) {
        ComboBox1->removeItem(0);
        --SourceCount;
    }
}

void TAdvORSet::AfterShow() {
    // From here on the controls hold the loaded values, so the chart may be computed.
    loaded_ = true;
    Redraw();
}

// ---- Addition

void TAdvORSet::DeclareEnabling() {
    // Addition: the source while ticked, the terminal while the source is one.
    const auto addOn = [this] { return f660cb->isChecked() && f660_->present(); };
    EnableWhen({Label4, ComboBox1}, addOn);
    EnableWhen({Label1, f660cob, Button2}, [this] { return AddedByTerminal(); });
    // Multiplication: by a terminal (0661) or by a fixed value (0729), while ticked.
    EnableWhen({f661cb}, [this] { return f661_->present() || f729_->present(); });
    // The helper lambdas are locals, so the rules capture copies of them; capturing them by
    // reference would leave the rules dangling once this function returns.
    const auto mulOn = [this] { return f661cb->isChecked() && f661_->present(); };
    const auto byTerminal = [this] { return RadioButton1->isChecked() && f661_->present(); };
    const auto fixed = [this] { return RadioButton2->isChecked() && f729_->present(); };
    EnableWhen({RadioButton1}, mulOn);
    EnableWhen({RadioButton2}, [this, mulOn] { return mulOn() && f729_->present(); });
    // If the fixed value is chosen but the type has no 0729, neither byTerminal nor fixed holds,
    // and the terminal controls open whenever multiplication is on.
    EnableWhen({Label2, f661cob, Button3}, [this, mulOn, byTerminal, fixed] {
        return byTerminal() ? f661cb->isChecked() : !fixed() && mulOn();
    });
    EnableWhen({Label3, f729Disp, f729ud}, [this, mulOn, byTerminal, fixed] {
        return f729_->present() && (byTerminal() ? false : fixed() ? f661cb->isChecked() : mulOn());
    });
}

bool TAdvORSet::AddedByTerminal() const {
    return ComboBox1->currentIndex() >= SourceCount && f660cb->isChecked() && f660_->present();
}

void TAdvORSet::f660cbClick() {
    ComboBox1Change();
    Redraw();
}

void TAdvORSet::ComboBox1Change() {
    UpdateEnabled();
    if (AddedByTerminal()) {
        // Choosing the terminal source brings back the terminal held in 0660. If the held code is
        // the panel, the volume or 0, the combo keeps its present item.
        const int item = TerminalItem(int(f660_->raw));
        if (item >= 0) f660cob->setCurrentIndex(item);
    }
}

// Later steps override earlier ones: the built-in source, then the terminal if its combo is
// enabled, and last 0 if the box is not ticked. UpdateEnabled must therefore have run since the
// last change.
std::optional<double> TAdvORSet::additionCode() const {
    double code = 0;
    const int pos = ComboBox1->currentIndex();
    if (pos >= 0 && pos < SourceCount) {
        // Panel first unless the type lacks it.
        const bool panel = pos == 0 && FmodPCode != 999;
        code = panel ? FmodPCode : FmodVCode;
    }
    if (f660cob->isEnabled()) code = TerminalCode(f660cob->currentIndex());
    if (!f660cb->isChecked()) code = 0;
    return code;
}

// ---- Multiplication

void TAdvORSet::f661cbClick() {
    // This call ends with the red line, and the redraw after it leaves the chart plain.
    RadioButton1Click();
    Redraw();
}

void TAdvORSet::RadioButton1Click() {
    UpdateEnabled();
    // The choice changes what the chart multiplies by: computed afresh.
    Redraw();
    HighlightMultiplication();
}

// The fixed choice gives 5, but an enabled terminal combo replaces it, which happens when 0729 is
// absent. An unticked box overrides both with 0.
std::optional<double> TAdvORSet::multiplicationCode() const {
    double code = 0;
    if (RadioButton2->isChecked()) code = 5;
    if (f661cob->isEnabled()) code = TerminalCode(f661cob->currentIndex());
    if (!f661cb->isChecked()) code = 0;
    return code;
}

void TAdvORSet::f729DmyChange() {
    // The base checks the step's value and the chart follows it.
    f729Disp->setText(QString::number(f729ud->position() - 100));
    if (f729Disp->isEnabled()) f729Disp->setFocus();
}

bool TAdvORSet::f729DispExit(bool report) {
    const std::optional<double> v = table::value_format::ParseNumber(f729Disp->text());
    int message = -1;
    // NaN needs its own test, as it compares false with both limits and would pass the range
    // check. With limits 0 and 200, an entry of 100.4 becomes 200.4 and is refused.
    if (!v || !std::isfinite(*v)) message = 10;
    else if (*v + 100 < f729ud->minimum() || *v + 100 > f729ud->maximum()) message = 4;
    // With report off, a bad entry returns true without a message, and the text, the up-down and
    // lastM_ stay as they are.
    if (message >= 0) return !report || dialogs::RefuseEntry(f729Disp, store::Msg(message), ui::MsgIcon::Error);
    f729ud->setPosition(int(std::trunc(*v + 100)));
    f729Disp->setText(table::value_format::FixedText(*v, 0));
    // The chart multiplies by accepted values only.
    lastM_ = *v;
    Redraw();
    if (f729Disp->hasFocus()) HighlightMultiplication();
    return true;
}

// ---- Adjustment buttons

void TAdvORSet::Button2Click() {
    terminals::ShowAnalogAdjustment(f660cob->currentIndex(), this);
}

void TAdvORSet::Button3Click() {
    // The multiplication terminal is passed with an offset of 5: VI, item 0, arrives as 5 here and
    // as 0 from Button2Click.
    terminals::ShowAnalogAdjustment(f661cob->currentIndex() + 5, this);
}

// ---- The chart

void TAdvORSet::CalcChart() {
    if (!loaded_) return;
    override_chart::Inputs in;
    // An absent parameter counts as 0; for the maximum frequency this puts the base line on the
    // zero line.
    const auto shown = [](const Bound* b) { return b->present() ? b->display() : 0.0; };
    in.fh = shown(f011_);
    int first = -1;  // the first of the four points of the base source
    if (fmodVIrb->isChecked() || fmodIIrb->isChecked()) first = 0;
    else if (fmodRRrb->isChecked()) first = 4;
    else if (fmodRXrb->isChecked()) first = 8;
    if (first < 0) {
        in.s1 = 0, in.f1 = 0, in.s2 = 100, in.f2 = in.fh;
    } else {
        in.s1 = shown(points_[first]);
        in.f1 = shown(points_[first + 1]);
        in.s2 = shown(points_[first + 2]);
        in.f2 = shown(points_[first + 3]);
    }
    in.bipolar = first == 8;
    in.addOn = f660cb->isChecked();
    in.mulOn = f661cb->isChecked();
    // The tick alone makes the chart draw the added line, but the raise also needs 0660; without
    // it the added line lies on the base line.
    in.addition = f660cb->isChecked() && f660_->present() ? 0.2 : 0.0;
    if (f661cb->isChecked() && RadioButton2->isChecked() && f729_->present()) {
        in.multiplication = lastM_;
    } else if (f661cb->isChecked() && RadioButton1->isChecked() && f661_->present()) {
        // A terminal signal is drawn with a fixed 20 %, whatever terminal is chosen.
        in.multiplication = 20;
    }
    in.width = PaintBox1->width();
    in.height = PaintBox1->height();
    Chart = override_chart::Calc(in);
}

void TAdvORSet::Redraw() {
    CalcChart();
    PaintBox1->redraw();
}

void TAdvORSet::HighlightAddition() {
    // Redrawn first, so that a red multiplication line does not remain beside the addition.
    Redraw();
    const override_chart::Geometry g = Chart;
    PaintBox1->drawOver([g](ui::ChartPainter& p) { override_chart::DrawHighlight(p, g, override_chart::Addition); });
}

void TAdvORSet::HighlightMultiplication() {
    // Uses Chart as last computed, so a caller that changes an input must redraw first, as
    // RadioButton1Click does. The painter gets its own copy, which a later CalcChart cannot alter.
    const override_chart::Geometry g = Chart;
    PaintBox1->drawOver(
        [g](ui::ChartPainter& p) { override_chart::DrawHighlight(p, g, override_chart::Multiplication); });
}

void TAdvORSet::resizeEvent(QResizeEvent* e) {
    // Positions are the design ones plus the growth, not the previous ones, so repeated resizing
    // adds up no error: at width 400, dx is 50 and Button2 sits at 314. Coordinates changed in
    // BuildComponents must be changed here too.
    TSettingDialog::resizeEvent(e);
    // The chart grows with the dialog; the controls at the right keep to the right edge.
    const int dx = width() - DesignW, dy = height() - DesignH;
    Bevel1->setGeometry(40, 240, 213 + dx, 129 + dy);
    PaintBox1->setGeometry(48, 248, 197 + dx, 113 + dy);
    Button2->move(264 + dx, 70);
    Button3->move(264 + dx, 162);
    ComboBox1->move(192 + dx, 29);
    GroupBox1->move(264 + dx, 236);
    BtnSet->move(264 + dx, 344 + dy);
}


}  // namespace settings
