/*
 * Calibrates the FM and AM meters while the inverter runs: a chosen item and a moved gain are
 * written at once, and a poll shows the monitored value beside them. Both meters share the code
 * through meters_. ItemChange selects which monitor to read, ShowPolled displays it and enables
 * the controls, and the bar and up-down keep the gain in heldRaw, from which Set takes its value.
 * shown_ separates filling the controls from a person's actions; the handlers write live only
 * while it is set, so AfterShow raises it last and done lowers it first.
 */
#include "settings/standard/meter_setting.h"

#include <QFocusEvent>
#include <QSignalBlocker>
#include <algorithm>
#include <cmath>

#include "platform/ini_file.h"
#include "settings/setting_pages.h"
#include "store/para_store.h"
#include "store/run_state.h"
#include "table/dialog_state.h"
#include "table/value_format.h"
#include "terminals/font_marks.h"
#include "terminals/terminal_state.h"
#include "ui/components.h"
#include "ui/page_control.h"

namespace settings {

TStdMetSet* StdMetSet = nullptr;

namespace {

const char* const S = "Std11";
// Index both meters_ and the tabs, so the pages must be added in this order.
enum { FM = 0, AM = 1 };

// Converting a double outside the int range is undefined in C++, hence the clamp; infinity and NaN
// give 0, and -1.9 gives -1.
int truncated(double v) {
    if (!std::isfinite(v)) return 0;
    return static_cast<int>(std::clamp(std::trunc(v), -2147483648.0, 2147483647.0));
}

// A raw value read, made whole and kept at the parameter's width here.
double signed32(double raw) { return double(qint32(quint32(qint64(std::trunc(raw))))); }
// Keeps the low 16 bits: -1 becomes 65535 and 70000 becomes 4464.
double unsigned16(double raw) { return double(quint16(qint64(std::trunc(raw)))); }

void enable(const QList<QWidget*>& widgets, bool on) {
    for (QWidget* w : widgets) w->setEnabled(on);
}

}  // namespace

TStdMetSet::TStdMetSet(QWidget* owner) : TSettingDialog(owner, "StdMetSet", WizardRole::Last) {
    // Comes before DeclareParameters, which copies widget pointers and the gainGroup lists into
    // the bindings.
    BuildComponents();
    DeclareParameters();
    UseButtons(BtnSet, nullptr, BtnBack, Button10, BtnEnd);
    UseHelpContext(16);
    UseCaptions({{"", S, "Form"},
                 {"TabSheet1", S, "Tab1"},
                 {"TabSheet2", S, "Tab2"},
                 {"Label1", S, "Label1"},
                 {"Label2", S, "Label2"},
                 {"GroupBox1", S, "Group1"},
                 {"GroupBox3", S, "Group1"},
                 {"Label5", S, "Label11"},
                 {"Label9", S, "Label11"},
                 {"Label6", S, "Label12"},
                 {"Label4", S, "Label12"},
                 {"Button2", S, "Button11"},
                 {"Button3", S, "Button11"},
                 {"GroupBox2", S, "Group2"},
                 {"GroupBox4", S, "Group2"},
                 {"BtnSet", S, "Button1"},
                 {"BtnBack", S, "Button2"},
                 {"BtnEnd", S, "Button3"},
                 {"Button10", S, "Button4"}});
    FormCreate();
}

void TStdMetSet::BuildComponents() {
    using ui::create;
    resize(368, 348);
    setMinimumSize(368, 348);
    PageControl1 = create<QTabWidget>(this, "PageControl1", {8, 8, 352, 298});
    ui::compactTabs(PageControl1);
    TabSheet1 = create<QWidget>(nullptr, "TabSheet1");
    TabSheet2 = create<QWidget>(nullptr, "TabSheet2");
    PageControl1->addTab(TabSheet1, QString());
    PageControl1->addTab(TabSheet2, QString());

    // The order is fixed: BuildTab picks the names by position, from n[0] for the list's label to
    // n[11] for the up-down.
    const char* const fm[] = {"Label1", "ComboBox1", "GroupBox1", "Label3", "Label5", "Label7",
                              "Label6", "Edit1",     "Button2",   "GroupBox2", "TrackBar1", "UpDown1"};
    const char* const am[] = {"Label2", "ComboBox2", "GroupBox3", "Label8", "Label9", "Label10",
                              "Label4", "Edit2",     "Button3",   "GroupBox4", "TrackBar2", "UpDown2"};
    BuildTab(TabSheet1, FM, fm);
    BuildTab(TabSheet2, AM, am);
    const Meter &f = meters_[FM], &a = meters_[AM];
    // Meter has no fields for these labels and groups, so they are found again by object name; a
    // name changed in the arrays above must be changed here too.
    Label1 = TabSheet1->findChild<QLabel*>("Label1");
    Label2 = TabSheet2->findChild<QLabel*>("Label2");
    Label6 = TabSheet1->findChild<QLabel*>("Label6");
    Label4 = TabSheet2->findChild<QLabel*>("Label4");
    GroupBox1 = TabSheet1->findChild<QGroupBox*>("GroupBox1");
    GroupBox2 = TabSheet1->findChild<QGroupBox*>("GroupBox2");
    GroupBox3 = TabSheet2->findChild<QGroupBox*>("GroupBox3");
    GroupBox4 = TabSheet2->findChild<QGroupBox*>("GroupBox4");
    ComboBox1 = f.list, ComboBox2 = a.list;
    Label3 = f.name, Label5 = f.fixed, Label7 = f.value;
    Label8 = a.name, Label9 = a.fixed, Label10 = a.value;
    Edit1 = f.reading, Edit2 = a.reading;
    Button2 = f.adjust, Button3 = a.adjust;
    TrackBar1 = f.bar, TrackBar2 = a.bar;
    UpDown1 = f.upDown, UpDown2 = a.upDown;

    // The hidden lists parallel to both item lists.
    ComboBox3 = create<QComboBox>(this, "ComboBox3", {0, 0, 0, 0});
    // Row i of this list and of ComboBox3 belongs to item i of both visible lists: ComboBox3 holds
    // the item's value, this one the number of its monitor.
    ComboBox4 = create<QComboBox>(this, "ComboBox4", {0, 0, 0, 0});
    ComboBox3->hide();
    ComboBox4->hide();

    BtnBack = create<QPushButton>(this, "BtnBack", {124, 314, 75, 25});
    BtnSet = create<QPushButton>(this, "BtnSet", {204, 314, 75, 25});
    BtnEnd = create<QPushButton>(this, "BtnEnd", {204, 314, 75, 25});
    Button10 = create<QPushButton>(this, "Button10", {284, 314, 75, 25});

}

void TStdMetSet::BuildTab(QWidget* tab, int index, const char* const n[]) {
    using ui::create;
    Meter& m = meters_[index];
    m.tab = tab;
    create<QLabel>(tab, n[0], {8, 14, 150, 17});
    m.list = create<QComboBox>(tab, n[1], {160, 12, 176, 21});
    m.list->setPlaceholderText(store::MsgNoMatch);
    m.list->setMaxVisibleItems(16);
    auto* autoGroup = create<QGroupBox>(tab, n[2], {8, 44, 328, 112});
    m.name = create<QLabel>(autoGroup, n[3], {12, 24, 100, 17});
    m.fixed = create<QLabel>(autoGroup, n[4], {117, 24, 60, 17});
    m.value = create<QLabel>(autoGroup, n[5], {187, 24, 80, 17});
    auto* readingLabel = create<QLabel>(autoGroup, n[6], {12, 54, 200, 17});
    m.reading = create<QLineEdit>(autoGroup, n[7], {220, 52, 96, 21}, "0");
    m.adjust = create<QPushButton>(autoGroup, n[8], {220, 80, 96, 25});
    auto* manualGroup = create<QGroupBox>(tab, n[9], {8, 164, 328, 72});
    m.bar = create<QSlider>(manualGroup, n[10], {8, 22, 284, 40});
    m.bar->setOrientation(Qt::Horizontal);
    m.bar->setTickPosition(QSlider::TicksBelow);
    // A provisional range, which ShowGain replaces with the parameter's limits when the gain is
    // present.
    m.bar->setRange(0, 10);
    m.bar->setPageStep(100);
    m.bar->setTickInterval(100);
    m.upDown = create<ui::UpDown>(manualGroup, n[11], {300, 28, ui::UpDown::DefaultWidth, 24});
    m.upDown->setRange(0, 10);

    // EnableGroups switches the widgets through these two lists. Moving the gain needs no monitor,
    // so its controls form a group of their own.
    m.monitorGroup = {m.name, m.fixed, m.value};
    m.gainGroup = {readingLabel, m.reading, m.adjust, m.bar, m.upDown};

    connect(m.list, &QComboBox::currentIndexChanged, this, [this, index] { ItemChange(index); });
    // valueChanged also fires when code moves the bar, which is why ShowGain and UpDownClick block
    // the signal around setValue.
    connect(m.bar, &QSlider::valueChanged, this, [this, index] { TrackBarChange(index); });
    connect(m.upDown, &ui::UpDown::clicked, this, [this, index](bool up) { UpDownClick(index, up); });
    connect(m.adjust, &QPushButton::clicked, this, [this, index] { AdjustmentClick(index); });
}

void TStdMetSet::DeclareParameters() {
    // In the order Set writes them.
    const char* const items[] = {"0005", "0670"};
    const char* const gains[] = {"0006", "0671"};
    for (int i : {FM, AM}) {
        Meter& m = meters_[i];
        QLabel* listLabel = i == FM ? Label1 : Label2;
        // ItemRaw already returns a raw value, so it must not be scaled again. While fmGrey_ is
        // set, Set leaves the FM item alone; agreeing to the question in ItemChange lifts that.
        m.item = &Bind<ValueBound>(items[i])
                      .disables({listLabel, m.list})
                      .showWith([](Bound&) {})  // the list follows the [Meter] values
                      .valueWith([this, i] { return ItemRaw(meters_[i]); })
                      .unscaled()
                      .writeWhen([this, i] { return meters_[i].list->isEnabled() && !(i == FM && fmGrey_); });
        // Set takes heldRaw rather than the bar's position, because the bar knows whole positions
        // only and would lose a fraction of the gain.
        m.gain = &Bind<ValueBound>(gains[i])
                      .disables(m.gainGroup)
                      .showWith([](Bound&) {})
                      .valueWith([this, i] { return GainRaw(meters_[i]); })
                      .unscaled()
                      .writeWhen([this, i] { return meters_[i].bar->isEnabled(); });
    }
    // The readings are no parameters: checked on leaving, on Enter and at Set
    // like a bound edit, so that Set writes nothing while one is refused.
    for (int i : {FM, AM})
        Bind<CheckedEdit>(meters_[i].reading, [this, i](bool report) { return EditExit(i, report); });
    // The monitors follow the chosen items (ItemChange); Set never writes them.
    for (Meter& m : meters_)
        m.monitor = &Bind<ValueBound>(QString()).notRead().disables({}).showWith([](Bound&) {}).writeWhen([] {
            return false;
        });
    // The monitors each tick reads; a failed one stops the poll until the next activation.
    Timer1 = UsePoll(PollInterval)
                 .watch({meters_[FM].monitor, meters_[AM].monitor})
                 .stopOnFailure()
                 .onActivate([this](bool online) { FormActivate(online); })
                 .onTick([this](bool online) { Timer1Timer(online); })
                 .timer();
    Timer1->setObjectName("Timer1");
}

void TStdMetSet::LoadParameterInfo() {
    const platform::IniFile info(store::TypeIni);
    // Emptied first so that loading the information again does not append the items a second time.
    for (QComboBox* c : {ComboBox1, ComboBox2, ComboBox3, ComboBox4}) c->clear();
    const QStringList keys = info.sectionKeys("Meter");
    // The keys are the item names. A key missing from the monitor section still adds a row,
    // because a gap would shift each later item onto the wrong monitor.
    for (const QString& k : keys) {
        ComboBox3->addItem(info.readString("Meter", k, "-"));
        ComboBox4->addItem(info.readString("Meter(Monitor)", k, "-"));
    }
    for (QComboBox* c : {ComboBox1, ComboBox2}) {
        // Filling a list can change its current index, and ItemChange must not run before the base
        // class has loaded the parameters.
        const QSignalBlocker quiet(c);
        c->addItems(keys);
        c->setCurrentIndex(-1);
    }
    TSettingDialog::LoadParameterInfo();
    // Without the AM item parameter the tab is hidden, and BeforeShow then opens the FM tab
    // whatever page was asked for.
    PageControl1->setTabVisible(AM, meters_[AM].item->present());
    for (Meter& m : meters_) LayOutMonitor(m);
    shown_ = false;
}

void TStdMetSet::BeforeShow() {
    shown_ = false;
    PageControl1->setCurrentIndex(MetSetPage == 2 && meters_[AM].item->present() ? AM : FM);
    // The Adjustment button needs a monitor value above 0, so this keeps it disabled until a value
    // has been read.
    for (Meter& m : meters_) m.monitor->raw = 0;
}

void TStdMetSet::AfterShow() {
    // The widths must be settled before ShowGain and ShowItem run, since these display the raw
    // values and ShowGain also copies the gain into heldRaw.
    meters_[FM].item->raw = signed32(meters_[FM].item->raw);
    for (Bound* b : {meters_[FM].gain, meters_[AM].item, meters_[AM].gain}) b->raw = unsigned16(b->raw);
    // FM has to come first: -1 makes it work out its own page step, which the next call takes over
    // from TrackBar1 for AM.
    ShowGain(meters_[FM], -1);
    ShowGain(meters_[AM], TrackBar1->pageStep());
    ShowItem(meters_[FM]);
    // This stored value greys the FM list; choosing another item then needs a confirmation first.
    fmGrey_ = meters_[FM].item->present() && meters_[FM].item->raw == terminals::FmslOutValue;
    terminals::setFontMark(ComboBox1, fmGrey_ ? terminals::FontMark::BtnShadow : terminals::FontMark::WindowText);
    ShowItem(meters_[AM]);
    // Raised last, so the ItemChange calls made by ShowItem above write nothing to the inverter.
    shown_ = true;
}

void TStdMetSet::ShowGain(Meter& m, int pageSize) {
    // Setting the range or the value would otherwise run TrackBarChange while the bar is only
    // being filled.
    const QSignalBlocker quiet(m.bar);
    const Bound& g = *m.gain;
    if (g.present()) {
        // The bar's present range goes in beside the gain, and both controls get the same result
        // so that their positions stay interchangeable.
        const auto [min, max] = LimitPositions(g, {m.bar->minimum(), m.bar->maximum()});
        m.bar->setRange(min, max);
        m.upDown->setRange(min, max);
    }
    // The AM bar steps as the FM bar does, whatever its own range.
    const int page = pageSize >= 0 ? pageSize : (g.present() ? m.bar->maximum() / 25 : m.bar->pageStep());
    // An FM maximum of 1000 gives pages of 40, and the tick marks use the same distance.
    m.bar->setPageStep(page);
    m.bar->setTickInterval(page);
    m.bar->setValue(g.present() ? truncated(g.display()) : 0);
    m.upDown->setPosition(m.bar->value());
    // Remembered because the bar drops fractions: a gain of 51.7 sits at 51, and PositionRaw uses
    // this position to recognise that the bar is back where it started. heldRaw keeps the full
    // value.
    m.initialPosition = m.bar->value();
    m.heldRaw = g.present() ? g.raw : 0;
}

void TStdMetSet::ShowItem(Meter& m) {
    int chosen = -1;
    if (m.item->present()) {
        // The comparison is between texts, so the list must hold the plain whole number; of
        // several equal entries the first is chosen.
        const QString value = QString::number(truncated(m.item->display()));
        for (int i = 0; i < ComboBox3->count() && i < m.list->count(); ++i)
            if (ComboBox3->itemText(i) == value) {
                chosen = i;
                break;
            }
    }
    // A value no item names stays unchosen (the no-match text) and is kept.
    m.initialItem = chosen;
    {
        const QSignalBlocker quiet(m.list);
        // Blocked because ItemChange is called explicitly below. The signal would stay away when
        // the index does not change, for example when it remains -1.
        m.list->setCurrentIndex(chosen);
    }
    ItemChange(&m == &meters_[FM] ? FM : AM);
}

// ---- Items

std::optional<double> TStdMetSet::SelectionRaw(const Meter& m, int i) const {
    // No selection, or a row whose text is no number, yields nothing, and ItemChange then skips
    // the live write.
    if (i < 0 || i >= ComboBox3->count()) return std::nullopt;
    const std::optional<double> v = table::TypedNumber(ComboBox3->itemText(i));
    if (!v) return std::nullopt;
    return *v * m.item->scale;
}

// An untouched selection returns the raw value as read. This also covers index -1, so Set keeps a
// stored item that no list entry names.
std::optional<double> TStdMetSet::ItemRaw(const Meter& m) const {
    if (m.list->currentIndex() == m.initialItem) return m.item->raw;
    return SelectionRaw(m, m.list->currentIndex());
}

void TStdMetSet::ItemChange(int meter) {
    Meter& m = meters_[meter];
    const int chosen = m.list->currentIndex();
    // Showing writes nothing; only a choice of the person's goes to the inverter.
    if (shown_) {
        bool online = TestLink();
        // Cancelling blocks the live write and leaves fmGrey_ set, so Set does not write the FM
        // item either, although the list still shows the new choice.
        if (meter == FM && fmGrey_ && m.list->isEnabled()) {
            const ui::MsgResult r = ui::messageBox(store::Msg(94) + "\n" + store::Msg(96) + " -> " + m.list->currentText(),
                                                   store::MsgCaption, ui::MsgIcon::Warning, ui::MsgButtons::OkCancel);
            if (r == ui::MsgResult::Ok) {
                fmGrey_ = false;
                terminals::setFontMark(m.list, terminals::FontMark::WindowText);
            } else {
                online = false;
            }
        }
        // Goes to the inverter at once; done puts live changes back through the base class.
        if (online && m.item->present()) {
            if (const std::optional<double> raw = SelectionRaw(m, chosen)) WriteLive(*m.item, *raw);
        }
    }
    // find() looks up the number set here and present() below reports on the result, so the three
    // steps must stay in this order.
    m.monitor->comNo = chosen >= 0 && chosen < ComboBox4->count() ? ComboBox4->itemText(chosen) : QString();
    m.monitor->find();
    m.monitor->unread = false;
    m.name->setText(m.monitor->present() ? m.list->currentText() : store::MsgNoMatch);
    // Nothing is read for a meter without a monitor: no value of another item stays.
    if (!m.monitor->present()) m.value->setText(store::MsgNoMatch);
    if (m.adjust->isEnabled()) m.adjust->setEnabled(false);  // until a poll reads the new monitor
    LayOutMonitor(m);
}

void TStdMetSet::LayOutMonitor(Meter& m) {
    // The fixed text and the value follow the item's name.
    m.name->adjustSize();
    // Each label is placed from the final width of the one before it: a name at 12 that is 60 wide
    // puts the fixed text at 77, and if that is 40 wide the value starts at 127.
    m.fixed->adjustSize();
    m.fixed->move(m.name->x() + m.name->width() + 5, m.fixed->y());
    m.value->move(m.fixed->x() + m.fixed->width() + 10, m.value->y());
}

// ---- Live calibration

void TStdMetSet::EnableGroups(Meter& m, bool monitor, bool gain) {
    enable(m.monitorGroup, monitor);
    const bool gainOn = gain && m.gain->present();
    // gainGroup contains the Adjustment button, so this would enable it without a monitored value;
    // the stricter setting has to come afterwards.
    enable(m.gainGroup, gainOn);
    // The adjustment needs a monitored value to scale by.
    m.adjust->setEnabled(gainOn && m.monitor->present() && m.monitor->raw > 0);
}

// True for a stored item that the list cannot show, which leaves the index at -1.
bool TStdMetSet::KeepsStoredItem(const Meter& m) const {
    return m.item->present() && m.list->currentIndex() < 0;
}

// Sets the groups right on activation instead of waiting for the first tick; offline, both groups
// of each meter are disabled.
void TStdMetSet::FormActivate(bool online) {
    for (Meter& m : meters_) {
        if (online) EnableGroups(m, m.monitor->present(), true);
        else EnableGroups(m, false, false);
    }
}

void TStdMetSet::Timer1Timer(bool online) {
    // A failed read ended the reads: the meters after it stay as they are.
    for (Meter& m : meters_)
        if (!ShowPolled(m, online)) return;
}

// Returns false only for a failed read, which makes Timer1Timer leave out the remaining meter. A
// meter with nothing to read returns true, so that the other one is still served.
bool TStdMetSet::ShowPolled(Meter& m, bool online) {
    if (!online || !m.monitor->present()) {
        // A stored item no list item names is kept: its monitor is unknown, but
        // the meter can still be calibrated by hand.
        EnableGroups(m, false, online && KeepsStoredItem(m));
        return true;
    }
    const std::optional<double> raw = Polled(*m.monitor);
    if (!raw) {
        EnableGroups(m, false, false);
        return false;
    }
    // Raw values are divided by the scale for display: 505 at a scale of 10 appears as 50.5.
    m.value->setText(table::value_format::ShownFixed(*raw / m.monitor->scale, 1));
    m.value->adjustSize();
    EnableGroups(m, true, true);
    return true;
}

// With a raw gain of 517 at a scale of 10 the bar starts at 51. Position 52 gives 520, but going
// back to 51 gives 517 again and not 510.
double TStdMetSet::PositionRaw(const Meter& m, int position) const {
    if (position == m.initialPosition) return m.gain->raw;
    return std::trunc(position * m.gain->scale);
}

void TStdMetSet::TrackBarChange(int meter) {
    Meter& m = meters_[meter];
    const int position = m.bar->value();
    // Besides the time before showing, this covers a disabled bar, whose movements must not reach
    // the inverter.
    if (!shown_ || !m.gain->present() || !m.bar->isEnabled()) return;
    const double raw = PositionRaw(m, position);
    // Stored before the write, so Set uses the new position even if the live write fails. Position
    // 0 is kept for Set as well but is not sent live.
    m.heldRaw = raw;
    if (position <= 0 || !WriteLive(*m.gain, raw)) return;
    m.bar->setToolTip(table::value_format::FixedText(raw, 0));
    m.upDown->setPosition(position);
}

void TStdMetSet::UpDownClick(int meter, bool up) {
    Meter& m = meters_[meter];
    // The bar is the reference: the up-down is brought back to it before the step is worked out,
    // and again at the end.
    m.upDown->setPosition(m.bar->value());
    if (!shown_ || !m.gain->present() || !m.bar->isEnabled()) return;
    // One position's step from the gain as it stands, not from the bar's whole
    // position: 51.7 steps to 52.7, and down again to 51.7.
    const double step = m.gain->scale;
    // The limits are compared as raw values. std::clamp needs its lower bound first, which the min
    // and max below ensure even if the products come out in reverse order.
    const double low = m.bar->minimum() * step, high = m.bar->maximum() * step;
    const double raw = std::clamp(m.heldRaw + (up ? step : -step), std::min(low, high), std::max(low, high));
    // At a limit the step changes nothing. With a maximum of 52 and a scale of 10, 517 goes to 520
    // and the next click up ends here.
    if (raw == m.heldRaw) return;
    const int position = truncated(raw / step);
    // A failed write leaves heldRaw and the bar at the old gain, so the controls do not run ahead
    // of the inverter.
    if (raw > 0 && !WriteLive(*m.gain, raw)) return;
    m.heldRaw = raw;
    {
        // Without the block TrackBarChange would run for the new position and replace a gain of
        // 527 with 520, both in heldRaw and in the inverter.
        const QSignalBlocker quiet(m.bar);
        m.bar->setValue(position);
    }
    if (raw > 0) m.bar->setToolTip(table::value_format::FixedText(raw, 0));
    m.upDown->setPosition(m.bar->value());
}

std::optional<double> TStdMetSet::GainRaw(const Meter& m) const { return m.heldRaw; }

// With report false this is a silent test. With it true the meter's own tab is brought forward
// first, as the refused edit may lie on the hidden page.
bool TStdMetSet::EditExit(int meter, bool report) {
    Meter& m = meters_[meter];
    const table::EntryResult r = RangeEntry(m.reading->text(), 0, 400);
    if (report && !r.ok()) {
        PageControl1->setCurrentWidget(m.tab);
        table::Io().Report(r, m.reading, ui::MsgIcon::Error, ui::MsgIcon::Error);
    }
    return r.ok();
}

void TStdMetSet::AdjustmentClick(int meter) {
    Meter& m = meters_[meter];
    // The button's state can be older than the last change of monitor, so the conditions are
    // tested again here.
    if (!shown_ || !m.gain->present() || !(m.monitor->raw > 0)) return;
    const std::optional<double> typed = table::TypedNumber(m.reading->text());
    const auto refuse = [&](table::Entry why) {
        PageControl1->setCurrentWidget(m.tab);
        table::Io().Report({why, 0}, m.reading, ui::MsgIcon::Error, ui::MsgIcon::Error);
    };
    if (!typed) return refuse(table::Entry::NotANumber);
    const float reading = float(*typed);
    // The reading is the divisor below, so 0 is refused here. Testing after the conversion to
    // float also catches a number so small that it becomes 0, and the negated form catches NaN.
    if (!(reading > 0)) return refuse(table::Entry::OutOfRange);
    // The formula corrects the gain in force, so that gain is read from the inverter now rather
    // than taken from heldRaw.
    const std::optional<double> gainRead = ReadLive(*m.gain);
    if (!gainRead) return;
    // The gain in display units that makes the meter show the monitored value.
    const float monitored = float(m.monitor->raw) / float(m.monitor->scale);
    // Example: at a monitored 60, a meter that reads 50 with a gain of 50 needs 60 / 50 * 50 = 60.
    const float gain = monitored / reading * (float(*gainRead) / float(m.gain->scale));
    if (!WriteLive(*m.gain, std::round(double(gain) * m.gain->scale))) return;
    m.bar->setValue(truncated(gain));
}

// ---- Closing

void TStdMetSet::done(int result) {
    // The base stops the poll and puts back what the live writes changed.
    shown_ = false;
    // shown_ is already false here, so a list or bar that moves while the values are put back
    // sends nothing to the inverter.
    TSettingDialog::done(result);
}

}  // namespace settings
