/*
 * Two modeless tool windows edit one working grid of preset speeds, reached through a host
 * structure of pointers, flags and callbacks. The first lists a frequency and the run modes per
 * row; a row's button or a double-click on its labels opens the second for that row. Entries are
 * checked first and then taken: frequencies go out through host_.setSpeedText, modes and times
 * straight into the grid, after which the second window has the first redraw its mode labels.
 * Hidden check boxes of the host carry the open and active states between windows. Typed flags
 * tell a person's entry from text the code put there, and changes made by code are kept from
 * running the handlers as if a person had made them.
 */
#include "settings/advanced/pattern_tables.h"

#include <QMouseEvent>
#include <QSignalBlocker>
#include <algorithm>
#include <cmath>

#include "dialogs/beside_window.h"
#include "dialogs/live_io.h"
#include "platform/ini_file.h"
#include "store/cell_number.h"
#include "store/run_state.h"
#include "table/dialog_state.h"
#include "table/value_format.h"
#include "table/para_io.h"
#include "terminals/terminal_state.h"
#include "ui/components.h"

using table::Io;

namespace settings {

TAdvPatSet2* AdvPatSet2 = nullptr;
TAdvDMSet* AdvDMSet = nullptr;

namespace {

const char* const S = "Adv111";
const char* const SM = "Adv112";
// With CustomizeWindowHint the title bar gets just the parts named here, a title and a close
// button.
constexpr Qt::WindowFlags ToolFlags =
    Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

// A negative code or one past the end of the table gives an empty string, so callers can pass grid
// values without testing them first.
QString itemOf(const QComboBox* table, int v) { return v < 0 || v >= table->count() ? QString() : table->itemText(v); }

void bold(QLabel* l) {
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
}

}  // namespace

// ---- The frequency table

TAdvPatSet2::TAdvPatSet2(QWidget* dialog, PatternRunHost host)
    : TSettingDialog(dialog, "AdvPatSet2"), host_(std::move(host)) {
    using ui::create;
    setWindowFlags(ToolFlags);
    setModal(false);
    // Closing destroys the window, so each opening starts with a new object that must refill
    // itself from the host.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(631, 376);
    f380cb = create<QCheckBox>(this, "f380cb", {128, 4, 400, 20}, "Set run mode/continuation mode");
    Label100 = create<QLabel>(this, "Label100", {12, 28, 26, 17}, "#");
    Label200 = create<QLabel>(this, "Label200", {40, 28, 84, 17}, "Frequency (Hz)");
    Label300 = create<QLabel>(this, "Label300", {128, 28, 272, 17}, "Run mode");
    Label400 = create<QLabel>(this, "Label400", {404, 28, 140, 17}, "Continuation mode");
    bold(Label300);
    bold(Label400);
    const auto modesOn = [this] { return f380cb->isChecked(); };
    for (int i = 0; i < Rows; ++i) {
        const QByteArray n = QByteArray::number(i + 1);
        // Rows are 22 pixels apart from 44 down: row 0 is at 44 and row 2 at 88.
        const int top = 22 * i + 44;
        NumLabel[i] = create<QLabel>(this, ("NumLabel" + n).constData(), {12, top + 4, 26, 17}, QString::number(i + 1));
        bold(NumLabel[i]);
        // FreqEdit shows the frequency with its decimal, while the up-down counts in whole
        // numbers. It is therefore tied to the hidden BuddyEdit, and RowBuddyChange carries its
        // steps over to the visible field.
        FreqEdit[i] = create<QLineEdit>(this, ("FreqEdit" + n).constData(), {40, top, 57, 21});
        BuddyEdit[i] = create<QLineEdit>(this, ("BuddyEdit" + n).constData(), {48, top, 49, 21});
        BuddyEdit[i]->setFocusPolicy(Qt::NoFocus);
        BuddyEdit[i]->hide();
        FreqUd[i] = create<ui::UpDown>(this, ("FreqUd" + n).constData());
        FreqUd[i]->setAssociate(BuddyEdit[i]);
        FreqUd[i]->setGeometry(97, top, ui::UpDown::DefaultWidth, 21);
        FreqUd[i]->setArrowKeys(false);
        ModeLabel[i] = create<QLabel>(this, ("ModeLabel" + n).constData(), {128, top + 4, 272, 17});
        ContLabel[i] = create<QLabel>(this, ("ContLabel" + n).constData(), {404, top + 4, 60, 17});
        TimeLabel[i] = create<QLabel>(this, ("TimeLabel" + n).constData(), {470, top + 4, 30, 17});
        UnitLabel[i] = create<QLabel>(this, ("UnitLabel" + n).constData(), {500, top + 4, 30, 17});
        RowButton[i] = create<QPushButton>(this, ("RowButton" + n).constData(), {548, top, 75, 20});
        // Push buttons in a QDialog are auto-default, so without this Enter in a frequency field
        // could also press a row button.
        RowButton[i]->setAutoDefault(false);
        FreqEdit[i]->setProperty("Tag", i);
        for (QLabel* l : {ModeLabel[i], ContLabel[i], TimeLabel[i], UnitLabel[i]}) {
            // eventFilter reads the row back from this property when a label is double-clicked.
            l->setProperty("Tag", i);
            l->installEventFilter(this);
        }
        connect(BuddyEdit[i], &QLineEdit::textChanged, this, [this, i] { RowBuddyChange(i); });
        connect(RowButton[i], &QPushButton::clicked, this, [this, i] { RowButtonClick(i); });
        // textEdited is sent for the person's typing and not for setText, so typed_ stays false
        // for text the code writes.
        connect(FreqEdit[i], &QLineEdit::textEdited, this, [this, i] { typed_[i] = true; });
        // The base checks a row on leaving, on Enter and at the dialog's Set; an
        // accepted one goes into the grid (also at Set), and the chart follows.
        Bind<CheckedEdit>(FreqEdit[i], [this, i](bool report) { return RowCheck(i, report); })
            .afterCheck([this, i](bool ok) {
                // HighlightSpeed does nothing while this flag is set. It is updated before TakeRow
                // so that anything the new text sets off sees the result of this check and not of
                // the one before.
                terminals::RowInputError = !ok;
                if (ok) TakeRow(i);
            })
            .onChange([this, i] { HighlightSpeed(i + 1); });
        EnableWhen({NumLabel[i], FreqEdit[i], FreqUd[i]}, [this, i] { return present(i); });
        // The mode labels need both the check box and the row's own parameter; the row button
        // below follows the check box alone.
        EnableWhen({ModeLabel[i]}, [this, i, modesOn] { return modesOn() && host_.modePresent(i); });
        EnableWhen({ContLabel[i], UnitLabel[i]}, [this, i, modesOn] { return modesOn() && host_.contModePresent(i); });
        EnableWhen({TimeLabel[i]}, [this, i, modesOn] { return modesOn() && host_.contTimePresent(i); });
        EnableWhen({RowButton[i]}, modesOn);
    }
    EnableWhen({f380cb}, [this] { return host_.modesPresent(); });
    EnableWhen({Label300, Label400}, modesOn);
    connect(f380cb, &QCheckBox::toggled, this, [this] { f380cbClick(); });
    // The run-mode window's entry counts at the dialog's Set as this window's.
    UseCompanion([this]() -> TSettingDialog* { return modes_.data(); });
    FormCreate();
    for (int i = 0; i < Rows; ++i)
        MarkWhileFocused(FreqEdit[i], [this, i](bool in) {
            if (in) RowEditEnter(i);
        });
}

TAdvPatSet2::~TAdvPatSet2() {
    // Deletion can come after a successor has been registered, so the pointer is cleared only if
    // it still names this object.
    if (AdvPatSet2 == this) AdvPatSet2 = nullptr;
}

void TAdvPatSet2::ApplyLanguage() {
    const platform::IniFile lang(store::LangFile);
    setWindowTitle(lang.readString(S, "Form", "?"));
    f380cb->setText(lang.readString(S, "Check1", "?"));
    Label100->setText(lang.readString(S, "Label1", "?"));
    Label200->setText(lang.readString(S, "Label2", "?"));
    Label300->setText(lang.readString(S, "Label3", "?"));
    Label400->setText(lang.readString(S, "Label4", "?"));
    const QString button = lang.readString(S, "Button1", "?");
    for (QPushButton* b : RowButton) b->setText(button);
}

TAdvDMSet* TAdvPatSet2::ModeWindow() const { return modes_; }

bool TAdvPatSet2::present(int row) const { return host_.speedPresent(row); }

void TAdvPatSet2::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // The grid is loaded at the first showing; a later show event must not overwrite text being
    // typed. Shown becomes true at the very end, which also keeps RowBuddyChange and
    // HighlightSpeed quiet while the rows fill.
    if (Shown) return;
    // The box starts as the dialog holds it, so that a table opened again keeps
    // the run-mode edits.
    {
        // The toggled signal would run f380cbClick before the rows are filled. It is called by
        // hand after the loop instead.
        const QSignalBlocker quiet(f380cb);
        f380cb->setChecked(host_.modesWritten->isChecked());
    }
    const double low = host_.lowerHz(), high = host_.upperHz();
    for (int i = 0; i < Rows; ++i) {
        FreqEdit[i]->setText(host_.grid->cell(i, PatternGrid::Frequency));
        typed_[i] = false;
        QFont f = FreqEdit[i]->font();
        // Italic marks a stored frequency outside the limits. It stays until TakeRow or
        // RowBuddyChange puts an accepted value in its place.
        f.setItalic(host_.speedOutside(i));
        FreqEdit[i]->setFont(f);
        if (!present(i)) continue;
        syncing_ = true;
        // The arrows get the whole hertz inside the limits: 0.5 to 60.5 gives 1 to 60. The 1e-9
        // keeps a limit such as 59.9999999999 from losing its last whole hertz. Where no whole
        // number lies between the limits, as with 0.2 to 0.8, the maximum is raised to the
        // minimum, giving 1 to 1 and not an inverted range.
        FreqUd[i]->setRange(store::Clamped(std::ceil(low - 1e-9)), std::max(store::Clamped(std::ceil(low - 1e-9)),
                                                                          store::Clamped(std::floor(high + 1e-9))));
        // The position takes the whole part, 12 for 12.7, while the field keeps the text as
        // stored. Text that is no number counts as 0.
        const double hz = table::TypedNumber(FreqEdit[i]->text()).value_or(0);
        FreqUd[i]->setPosition(store::Clamped(std::trunc(hz)));
        syncing_ = false;
    }
    ShowRowModes();
    f380cbClick();
    Shown = true;
}

// Rebuilds the mode labels of every row from the grid. The run-mode window calls it after each
// change, so it must depend on nothing but the grid and the name tables. Negative codes are shown
// as entry 0.
void TAdvPatSet2::ShowRowModes() {
    const PatternGrid& g = *host_.grid;
    const std::array<QComboBox*, 4>& tables = host_.modeNames;
    for (int i = 0; i < Rows; ++i) {
        QStringList parts;
        for (int c = 0; c < 4; ++c) parts << itemOf(tables[c], std::max(0, g.number(i, c)));
        ModeLabel[i]->setText(parts.join(QStringLiteral(" - ")));
        const int mode = g.number(i, PatternGrid::ContMode);
        ContLabel[i]->setText(itemOf(host_.contModeNames, std::max(0, mode)));
        TimeLabel[i]->setText(g.cell(i, PatternGrid::ContTime));
        UnitLabel[i]->setText(itemOf(host_.contUnits, std::max(0, mode)));
        // The sizes must be settled before the moves, because each label is placed 3 pixels after
        // the one before: a mode text 50 wide at 404 puts the time at 457, and a time 20 wide puts
        // the unit at 480.
        for (QLabel* l : {ContLabel[i], TimeLabel[i], UnitLabel[i]}) l->adjustSize();
        TimeLabel[i]->move(ContLabel[i]->x() + ContLabel[i]->width() + 3, TimeLabel[i]->y());
        UnitLabel[i]->move(TimeLabel[i]->x() + TimeLabel[i]->width() + 3, UnitLabel[i]->y());
        // Modes 4 and 5 have no time.
        const bool timed = mode < 4;
        TimeLabel[i]->setVisible(timed);
        UnitLabel[i]->setVisible(timed);
    }
}

// The state is kept in the host's check box, which outlives this window; UpdateEnabled then
// applies the conditions that depend on the box.
void TAdvPatSet2::f380cbClick() {
    host_.modesWritten->setChecked(f380cb->isChecked());
    UpdateEnabled();
}

void TAdvPatSet2::RowButtonClick(int row) {
    // A double-click on a label arrives here without going through the button, so the button's
    // state is tested as well.
    if (!RowButton[row]->isEnabled()) return;
    // Both tests matter. A window closed with WA_DeleteOnClose is deleted later, from the event
    // loop, so modes_ may still point to it; the host's flag, cleared in FormClose, tells that it
    // is no longer in use.
    if (!host_.modeWindowOpen->isChecked() || !modes_) {
        host_.modeWindowOpen->setChecked(true);
        modes_ = new TAdvDMSet(this, host_);
        AdvDMSet = modes_;
    }
    modes_->ComboBox1->setCurrentIndex(row);
    dialogs::OpenBeside(modes_, this);
    // Setting the combo to the row it already shows sends no signal, so the row is shown
    // explicitly.
    modes_->ShowRow();
}

void TAdvPatSet2::RowEditEnter(int row) { HighlightSpeed(row + 1); }

// Decides whether the row's text may stand, and changes nothing. The text is compared with the
// grid first, so an untouched value outside the limits passes, but typing the same digits again
// sets typed_ and puts them to the limits. With a lower limit of 0.5, a typed 0.5 is accepted
// although the arrows start at 1.
bool TAdvPatSet2::RowCheck(int row, bool report) {
    QLineEdit* edit = FreqEdit[row];
    // As the grid holds it: accepted before, or as read (kept even outside the limits).
    if (!typed_[row] && edit->text() == host_.grid->cell(row, PatternGrid::Frequency)) return true;
    const std::optional<double> typed = table::TypedNumber(edit->text());
    table::EntryResult r{table::Entry::Accepted, 0};
    if (!typed) r.status = table::Entry::NotANumber;
    // The exact limits, not whole hertz.
    else if (*typed < host_.lowerHz() - 1e-9 || *typed > host_.upperHz() + 1e-9) r = {table::Entry::OutOfRange, *typed};
    // With report false the result is returned without a message.
    if (!r.ok() && report) Io().Report(r, edit);
    return r.ok();
}

// Puts an accepted entry into its one-decimal form and hands it to the host. It returns early for
// a row that has not changed, since a check also runs on merely leaving the field.
void TAdvPatSet2::TakeRow(int row) {
    QLineEdit* edit = FreqEdit[row];
    if (!typed_[row] && edit->text() == host_.grid->cell(row, PatternGrid::Frequency)) return;
    const std::optional<double> typed = table::TypedNumber(edit->text());
    if (!typed) return;
    const QString text = table::value_format::ShownFixed(*typed, 1);
    // Moving the up-down rewrites BuddyEdit. Without the flag, RowBuddyChange would answer a typed
    // 12.5 by sending the whole value 12.0 to the host first.
    syncing_ = true;
    FreqUd[row]->setPosition(store::Clamped(std::trunc(*typed)));
    syncing_ = false;
    edit->setText(text);
    typed_[row] = false;
    QFont f = edit->font();
    f.setItalic(false);
    edit->setFont(f);
    host_.setSpeedText(row, text);
}

// Handles a step of the arrows. The new value is a whole number, so a fraction in the field is
// dropped: from 12.5 the position is 12, and a move to 13 shows 13.0. No check is run, as the
// range set in showEvent bounds the position.
void TAdvPatSet2::RowBuddyChange(int row) {
    if (!Shown || syncing_) return;
    const QString text = table::value_format::ShownFixed(FreqUd[row]->position(), 1);
    FreqEdit[row]->setText(text);
    typed_[row] = false;
    QFont f = FreqEdit[row]->font();
    f.setItalic(false);
    FreqEdit[row]->setFont(f);
    host_.setSpeedText(row, text);
    HighlightSpeed(row + 1);
}

// Takes the speed number, which is the row plus one. A rejected entry holds the highlight where it
// is.
void TAdvPatSet2::HighlightSpeed(int n) {
    if (!Shown || terminals::RowInputError) return;
    host_.highlightSpeed(n);
}

bool TAdvPatSet2::event(QEvent* e) {
    // The host reads from this box whether the table is the active window, so both directions must
    // be recorded.
    if (e->type() == QEvent::WindowActivate) host_.tableActive->setChecked(true);
    else if (e->type() == QEvent::WindowDeactivate) host_.tableActive->setChecked(false);
    // Nothing to activate: the window reads nothing and assigns no terminal.
    return QDialog::event(e);
}

void TAdvPatSet2::FormClose() {
    // The run-mode window holds a plain pointer to this one and calls it from its handlers, so it
    // has to close first.
    if (modes_) modes_->reject();
    host_.tableOpen->setChecked(false);
    host_.tableActive->setChecked(false);
}

// Event filters see mouse events of disabled widgets too, hence the test for an enabled label. A
// handled double-click is consumed; everything else goes on to the base.
bool TAdvPatSet2::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::MouseButtonDblClick && qobject_cast<QLabel*>(watched) &&
        static_cast<QWidget*>(watched)->isEnabled()) {
        const QVariant tag = watched->property("Tag");
        if (tag.isValid() && tag.toInt() >= 0 && tag.toInt() < Rows) {
            RowButtonClick(tag.toInt());
            return true;
        }
    }
    return TSettingDialog::eventFilter(watched, e);
}

// ---- The run mode and continuation window

TAdvDMSet::TAdvDMSet(TAdvPatSet2* table, const PatternRunHost& host)
    : TSettingDialog(table, "AdvDMSet"), table_(table), host_(host) {
    using ui::create;
    setWindowFlags(ToolFlags);
    setModal(false);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(632, 276);
    ComboBox1 = create<QComboBox>(this, "ComboBox1", {8, 8, 130, 21});
    GroupBox1 = create<QGroupBox>(this, "GroupBox1", {8, 36, 174, 70}, "Forward/reverse selection");
    GroupBox2 = create<QGroupBox>(this, "GroupBox2", {8, 112, 174, 114}, "Acc./dec. selection");
    GroupBox3 = create<QGroupBox>(this, "GroupBox3", {188, 36, 174, 114}, "V/f selection");
    GroupBox4 = create<QGroupBox>(this, "GroupBox4", {188, 156, 174, 114}, "Torque limit selection");
    GroupBox5 = create<QGroupBox>(this, "GroupBox5", {368, 36, 256, 234}, "Contiuation mode");
    // Radio buttons with the same parent exclude each other, so the owning box is what makes each
    // set independent: 0-1 direction, 2-5 acceleration, 6-9 V/f, 10-13 torque limit, 14-19
    // continuation.
    QGroupBox* const owners[20] = {GroupBox1, GroupBox1, GroupBox2, GroupBox2, GroupBox2, GroupBox2, GroupBox3,
                                   GroupBox3, GroupBox3, GroupBox3, GroupBox4, GroupBox4, GroupBox4, GroupBox4,
                                   GroupBox5, GroupBox5, GroupBox5, GroupBox5, GroupBox5, GroupBox5};
    // Index of the first button in the same box, in step with owners. Button 12 is the third in
    // its box: 20 + 22 * (12 - 10) = 64.
    const int firsts[20] = {0, 0, 2, 2, 2, 2, 6, 6, 6, 6, 10, 10, 10, 10, 14, 14, 14, 14, 14, 14};
    for (int k = 0; k < 20; ++k) {
        const int width = owners[k] == GroupBox5 ? 240 : 160;
        Radio[k] = create<QRadioButton>(owners[k], QStringLiteral("RadioButton%1").arg(k + 1).toLatin1().constData(),
                                        {10, 20 + 22 * (k - firsts[k]), width, 20});
    }
    Radio[0]->setText("Forward");
    Radio[1]->setText("Reverse");
    GroupBox6 = create<QGroupBox>(GroupBox5, "GroupBox6", {8, 160, 240, 64}, "Operation time");
    f58Disp = create<QLineEdit>(GroupBox6, "f58Disp", {10, 26, 60, 21});
    f58ud = create<ui::UpDown>(GroupBox6, "f58ud");
    f58ud->setAssociate(f58Disp);
    // TimeCheck reads its limits back from this range, so changing it also changes what may be
    // typed.
    f58ud->setRange(1, 8000);
    f58Unit = create<QLabel>(GroupBox6, "f58Unit", {92, 28, 140, 17});

    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { ShowRow(); });
    for (int k : {0, 1})
        connect(Radio[k], &QRadioButton::toggled, this, [this](bool on) {
            // toggled is sent by the button going off as well as by the one going on; acting on
            // the latter gives one write per change.
            if (on) DirectionClick();
        });
    for (int k = 2; k < 14; ++k) {
        // Maps buttons 2 to 13 onto three sets of four: k = 9 gives 7 / 4 = 1, the V/f set.
        const int group = (k - 2) / 4;
        connect(Radio[k], &QRadioButton::toggled, this, [this, group](bool on) {
            if (on) SelectionClick(group);
        });
    }
    for (int k = 14; k < 20; ++k)
        connect(Radio[k], &QRadioButton::toggled, this, [this, k](bool on) {
            if (on) ContinuationClick(k - 14);
        });
    connect(f58ud, &ui::UpDown::clicked, this, [this] { f58udClick(); });
    connect(f58Disp, &QLineEdit::textEdited, this, [this] { typed_ = true; });
    // The base checks the time on leaving, on Enter and at the dialog's Set; an
    // accepted one goes into the grid (also at Set).
    Bind<CheckedEdit>(f58Disp, [this](bool report) { return TimeCheck(report); }).afterCheck([this](bool ok) {
        if (ok) TakeTime();
    });
    // Each row enables what its parameters allow.
    const auto row = [this] { return Row() >= 0 && Row() < TAdvPatSet2::Rows; };
    QList<QWidget*> modeRadios, contRadios;
    for (int k = 2; k < 20; ++k) (k < 14 ? modeRadios : contRadios) << Radio[k];
    // The acceleration column stands for all three sets: if it is negative, the row has no run
    // mode to choose and the twelve buttons are disabled together.
    EnableWhen(modeRadios, [this, row] { return row() && host_.grid->number(Row(), PatternGrid::AccDec) >= 0; });
    EnableWhen(contRadios, [this] { return ContMode() >= 0; });
    EnableWhen({f58Disp, f58ud}, [this, row] {
        if (!row() || !host_.contTimePresent(Row()) || ContMode() >= 4) return false;
        const PatternGrid& g = *host_.grid;
        return g.number(Row(), PatternGrid::ContTime) >= 0 && g.cell(Row(), PatternGrid::ContTime) != QLatin1String("-1");
    });
    EnableWhen({f58Unit}, [this] { return ContMode() < 4; });
    FormCreate();
}

TAdvDMSet::~TAdvDMSet() {
    if (AdvDMSet == this) AdvDMSet = nullptr;
}

void TAdvDMSet::ApplyLanguage() {
    const platform::IniFile lang(store::LangFile);
    {
        // Clearing and refilling the combo changes its current index, which would run ShowRow in
        // the middle of the rebuild.
        const QSignalBlocker quiet(ComboBox1);
        ComboBox1->clear();
        // The order of the entries matters, because RowButtonClick selects a row by its index in
        // this list.
        ComboBox1->addItems(lang.sectionKeys(QStringLiteral("Adv112(Items)")));
    }
    const auto text = [&lang](const char* key) { return lang.readString(SM, key, "?"); };
    setWindowTitle(text("Form"));
    GroupBox1->setTitle(text("Group1"));
    Radio[0]->setText(text("Radio11"));
    Radio[1]->setText(text("Radio12"));
    GroupBox2->setTitle(text("Group2"));
    GroupBox3->setTitle(text("Group3"));
    GroupBox4->setTitle(text("Group4"));
    GroupBox5->setTitle(text("Group5"));
    for (int k = 0; k < 4; ++k) Radio[14 + k]->setText(text(QStringLiteral("Radio5%1").arg(k + 1).toLatin1().constData()));
    GroupBox6->setTitle(text("Group6"));
    // Table 0 is left out, as the direction buttons have texts of their own above. Entry k of set
    // t goes to button 2 + 4 * t + k, so t = 1, k = 2 is Radio[8].
    QComboBox* const tables[3] = {host_.modeNames[1], host_.modeNames[2], host_.modeNames[3]};
    for (int t = 0; t < 3; ++t)
        for (int k = 0; k < 4; ++k) Radio[2 + 4 * t + k]->setText(itemOf(tables[t], k));
    Radio[18]->setText(itemOf(host_.contModeNames, 4));
    Radio[19]->setText(itemOf(host_.contModeNames, 5));
}

void TAdvDMSet::showEvent(QShowEvent* e) {
    // The window reads nothing: each showing and activation shows the row.
    QDialog::showEvent(e);
}

// Returns -1 when no valid row is chosen, so a caller's test for a negative mode covers a missing
// row too.
int TAdvDMSet::ContMode() const {
    const int row = Row();
    if (row < 0 || row >= TAdvPatSet2::Rows) return -1;
    return host_.grid->number(row, PatternGrid::ContMode);
}

// Loads the chosen row into the controls. Checking a button runs its toggled handler, which writes
// to the grid; this works because Row() already names the new row, so the write does not land in
// the row just left.
void TAdvDMSet::ShowRow() {
    const int row = Row();
    // A text that names no speed has no row to show or write.
    if (row < 0 || row >= TAdvPatSet2::Rows) return;
    const PatternGrid& g = *host_.grid;
    const int direction = g.number(row, PatternGrid::Direction);
    // A stored "-1" leaves the direction buttons as they are; otherwise 1 is reverse and any other
    // value forward.
    if (g.cell(row, PatternGrid::Direction) != QLatin1String("-1")) Radio[direction == 1 ? 1 : 0]->setChecked(true);
    if (g.number(row, PatternGrid::AccDec) >= 0) {
        for (int t = 0; t < 3; ++t) {
            // The three columns from AccDec on match the three button sets in order. The clamp
            // keeps the index within the set's four buttons.
            const int code = std::clamp(g.number(row, PatternGrid::AccDec + t), 0, 3);
            Radio[2 + 4 * t + code]->setChecked(true);
        }
    }
    if (ContMode() >= 0) {
        const int m = std::clamp(ContMode(), 0, 5);
        Radio[14 + m]->setChecked(true);
        // Called directly because a button that is already checked sends no signal, and the unit
        // and the enabled state must still follow the new row.
        ContinuationClick(m);
    }
    const QString time = g.cell(row, PatternGrid::ContTime);
    if (g.number(row, PatternGrid::ContTime) >= 0 && time != QLatin1String("-1") && host_.contTimePresent(row)) {
        f58ud->setPosition(g.number(row, PatternGrid::ContTime));
        // The text is set after the position, since the up-down writes its own number into this
        // field. Ending with the cell's text lets TimeCheck recognise an untouched value, even one
        // outside the up-down's range.
        f58Disp->setText(time);
    } else {
        f58Disp->setText(store::MsgNoMatch);
    }
    typed_ = false;
    UpdateEnabled();
}

void TAdvDMSet::DirectionClick() {
    const int row = Row();
    if (row < 0) return;
    host_.grid->setSelection(row, PatternGrid::Selection::Direction, Radio[1]->isChecked() ? 1 : 0);
    table_->ShowRowModes();
    table_->HighlightSpeed(row + 1);
}

void TAdvDMSet::SelectionClick(int group) {
    const int row = Row();
    // Without a run mode in the row there is nothing to write, even if a button was toggled.
    if (row < 0 || host_.grid->number(row, PatternGrid::AccDec) < 0) return;
    int k = 0;
    for (int j = 0; j < 4; ++j)
        if (Radio[2 + 4 * group + j]->isChecked()) k = j;
    const PatternGrid::Selection s[3] = {PatternGrid::Selection::AccDec, PatternGrid::Selection::Vf,
                                         PatternGrid::Selection::TorqueLimit};
    host_.grid->setSelection(row, s[group], k);
    table_->ShowRowModes();
}

void TAdvDMSet::ContinuationClick(int mode) {
    const int row = Row();
    // This also rules out an invalid row, for which ContMode gives -1, so the row can be used
    // below without a test of its own.
    if (ContMode() < 0) return;
    f58Unit->setText(itemOf(host_.contUnits, mode));
    host_.grid->setCell(row, PatternGrid::ContMode, QString::number(mode));
    // The time field depends on the mode just stored: modes 4 and 5 disable it, the lower ones
    // allow it again.
    UpdateEnabled();
    table_->ShowRowModes();
}

void TAdvDMSet::f58udClick() {
    const int row = Row();
    if (row < 0) return;
    host_.grid->setCell(row, PatternGrid::ContTime, QString::number(f58ud->position()));
    // The arrow's value replaces whatever was typed, so the next activation may show the row
    // again.
    typed_ = false;
    table_->ShowRowModes();
}

bool TAdvDMSet::TimeCheck(bool report) {
    const int row = Row();
    // With no row chosen there is nothing to check, and the entry must not hold up the dialog's
    // Set.
    if (row < 0 || row >= TAdvPatSet2::Rows) return true;
    // A stored time passes untouched even outside 1 to 8000, while a typed 9000 is refused.
    if (!typed_ && f58Disp->text() == host_.grid->cell(row, PatternGrid::ContTime)) return true;
    // The up-down's range, not the parameter's limits.
    const table::EntryResult r = dialogs::RangeEntry(f58Disp->text(), f58ud->minimum(), f58ud->maximum());
    if (!r.ok() && report) Io().Report(r, f58Disp);
    return r.ok();
}

void TAdvDMSet::TakeTime() {
    const int row = Row();
    if (row < 0 || row >= TAdvPatSet2::Rows) return;
    if (!typed_ && f58Disp->text() == host_.grid->cell(row, PatternGrid::ContTime)) return;
    const std::optional<double> v = table::TypedNumber(f58Disp->text());
    if (!v) return;
    // Whole seconds or minutes: a typed fraction is rounded and shown (12.5 is 13).
    const QString whole = table::value_format::FixedText(*v, 0);
    // The position comes first and the text last, as in ShowRow. Field and cell then hold the same
    // text, and the next check ends at its first comparison.
    f58ud->setPosition(whole.toInt());
    f58Disp->setText(whole);
    typed_ = false;
    host_.grid->setCell(row, PatternGrid::ContTime, whole);
    table_->ShowRowModes();
}

bool TAdvDMSet::event(QEvent* e) {
    // Each activation shows the row again (the table may have changed it), but
    // for a time typed and not yet taken: it stays, with the focus.
    if (e->type() == QEvent::WindowActivate && !typed_) {
        ShowRow();
        ComboBox1->setFocus();
    }
    return QDialog::event(e);
}

// Clearing the flag makes the next RowButtonClick build a new window.
void TAdvDMSet::FormClose() { host_.modeWindowOpen->setChecked(false); }

}  // namespace settings
