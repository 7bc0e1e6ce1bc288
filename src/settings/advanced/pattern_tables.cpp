#include "settings/advanced/pattern_tables.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QKeyEvent>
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
constexpr Qt::WindowFlags ToolFlags =
    Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

QString itemOf(const QComboBox* table, int v) { return v < 0 || v >= table->count() ? QString() : table->itemText(v); }

void bold(QLabel* l) {
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
}

}  // namespace

// ---- The frequency table

TAdvPatSet2::TAdvPatSet2(QWidget* dialog, PatternRunHost host) : QWidget(dialog, ToolFlags), host_(std::move(host)) {
    using ui::create;
    setObjectName("AdvPatSet2");
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(631, 376);
    f380cb = create<QCheckBox>(this, "f380cb", {128, 4, 400, 20}, "Set run mode/continuation mode");
    Label100 = create<QLabel>(this, "Label100", {12, 28, 26, 17}, "#");
    Label200 = create<QLabel>(this, "Label200", {40, 28, 84, 17}, "Frequency (Hz)");
    Label300 = create<QLabel>(this, "Label300", {128, 28, 272, 17}, "Run mode");
    Label400 = create<QLabel>(this, "Label400", {404, 28, 140, 17}, "Continuation mode");
    bold(Label300);
    bold(Label400);
    for (int i = 0; i < Rows; ++i) {
        const QByteArray n = QByteArray::number(i + 1);
        const int top = 22 * i + 44;
        NumLabel[i] = create<QLabel>(this, ("NumLabel" + n).constData(), {12, top + 4, 26, 17}, QString::number(i + 1));
        bold(NumLabel[i]);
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
        for (QWidget* w : std::initializer_list<QWidget*>{FreqEdit[i], ModeLabel[i], ContLabel[i], TimeLabel[i],
                                                          UnitLabel[i]}) {
            w->setProperty("Tag", i);
            w->installEventFilter(this);
        }
        connect(BuddyEdit[i], &QLineEdit::textChanged, this, [this, i] { RowBuddyChange(i); });
        connect(RowButton[i], &QPushButton::clicked, this, [this, i] { RowButtonClick(i); });
    }
    connect(f380cb, &QCheckBox::toggled, this, [this] { f380cbClick(); });
    ApplyLanguage();
    LoadParameterInfo();
}

TAdvPatSet2::~TAdvPatSet2() {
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

void TAdvPatSet2::LoadParameterInfo() {
    for (int i = 0; i < Rows; ++i)
        for (QWidget* w : std::initializer_list<QWidget*>{NumLabel[i], FreqEdit[i], FreqUd[i]}) w->setEnabled(present(i));
}

void TAdvPatSet2::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (Shown) return;
    f380cb->setEnabled(host_.modesPresent());
    // The box starts as the dialog holds it, so that a table opened again keeps
    // the run-mode edits.
    {
        const QSignalBlocker quiet(f380cb);
        f380cb->setChecked(host_.modesWritten->isChecked());
    }
    const double low = host_.lowerHz(), high = host_.upperHz();
    for (int i = 0; i < Rows; ++i) {
        FreqEdit[i]->setText(host_.grid->cell(i, PatternGrid::Frequency));
        QFont f = FreqEdit[i]->font();
        f.setItalic(host_.speedOutside(i));
        FreqEdit[i]->setFont(f);
        if (!present(i)) continue;
        syncing_ = true;
        FreqUd[i]->setRange(store::Clamped(std::ceil(low - 1e-9)), std::max(store::Clamped(std::ceil(low - 1e-9)),
                                                                          store::Clamped(std::floor(high + 1e-9))));
        const double hz = table::TypedNumber(FreqEdit[i]->text()).value_or(0);
        FreqUd[i]->setPosition(store::Clamped(std::trunc(hz)));
        syncing_ = false;
    }
    ShowRowModes();
    f380cbClick();
    table::InputErrorFlag = false;
    Shown = true;
}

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
        for (QLabel* l : {ContLabel[i], TimeLabel[i], UnitLabel[i]}) l->adjustSize();
        TimeLabel[i]->move(ContLabel[i]->x() + ContLabel[i]->width() + 3, TimeLabel[i]->y());
        UnitLabel[i]->move(TimeLabel[i]->x() + TimeLabel[i]->width() + 3, UnitLabel[i]->y());
        // Modes 4 and 5 have no time.
        const bool timed = mode < 4;
        TimeLabel[i]->setVisible(timed);
        UnitLabel[i]->setVisible(timed);
    }
}

void TAdvPatSet2::f380cbClick() {
    const bool on = f380cb->isChecked();
    host_.modesWritten->setChecked(on);
    Label300->setEnabled(on);
    Label400->setEnabled(on);
    for (int i = 0; i < Rows; ++i) {
        ModeLabel[i]->setEnabled(on && host_.modePresent(i));
        ContLabel[i]->setEnabled(on && host_.contModePresent(i));
        UnitLabel[i]->setEnabled(on && host_.contModePresent(i));
        TimeLabel[i]->setEnabled(on && host_.contTimePresent(i));
        RowButton[i]->setEnabled(on);
    }
}

void TAdvPatSet2::RowButtonClick(int row) {
    if (!RowButton[row]->isEnabled()) return;
    if (!host_.modeWindowOpen->isChecked() || !modes_) {
        host_.modeWindowOpen->setChecked(true);
        modes_ = new TAdvDMSet(this, host_);
        AdvDMSet = modes_;
    }
    modes_->ComboBox1->setCurrentIndex(row);
    dialogs::OpenBeside(modes_, this);
    modes_->ShowRow();
}

void TAdvPatSet2::RowEditEnter(int row) { HighlightSpeed(row + 1); }

bool TAdvPatSet2::RowEditExit(int row, bool report) {
    if (checking_) return false;
    checking_ = true;
    QLineEdit* edit = FreqEdit[row];
    const std::optional<double> typed = table::TypedNumber(edit->text());
    table::EntryResult r{table::Entry::Accepted, 0};
    if (!typed) {
        r.status = table::Entry::NotANumber;
    } else if (*typed < host_.lowerHz() - 1e-9 || *typed > host_.upperHz() + 1e-9) {
        // The exact limits, not whole hertz.
        r = {table::Entry::OutOfRange, *typed};
    }
    if (!r.ok()) {
        if (report) Io().Report(r, edit);
        terminals::RowInputError = true;
        table::InputErrorFlag = true;
        checking_ = false;
        return false;
    }
    terminals::RowInputError = false;
    table::InputErrorFlag = false;
    const QString text = table::value_format::ShownFixed(*typed, 1);
    syncing_ = true;
    FreqUd[row]->setPosition(store::Clamped(std::trunc(*typed)));
    syncing_ = false;
    edit->setText(text);
    QFont f = edit->font();
    f.setItalic(false);
    edit->setFont(f);
    host_.setSpeedText(row, text);
    HighlightSpeed(row + 1);
    checking_ = false;
    return true;
}

void TAdvPatSet2::RowBuddyChange(int row) {
    if (!Shown || syncing_) return;
    const QString text = table::value_format::ShownFixed(FreqUd[row]->position(), 1);
    FreqEdit[row]->setText(text);
    QFont f = FreqEdit[row]->font();
    f.setItalic(false);
    FreqEdit[row]->setFont(f);
    host_.setSpeedText(row, text);
    HighlightSpeed(row + 1);
}

bool TAdvPatSet2::CheckRows() {
    for (int i = 0; i < Rows; ++i) {
        if (!FreqEdit[i]->isEnabled()) continue;
        // A row as the grid holds it was accepted before (or is the value read).
        if (FreqEdit[i]->text() == host_.grid->cell(i, PatternGrid::Frequency)) continue;
        if (!RowEditExit(i)) return false;
    }
    return true;
}

void TAdvPatSet2::HighlightSpeed(int n) {
    if (!Shown || terminals::RowInputError) return;
    host_.highlightSpeed(n);
}

bool TAdvPatSet2::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) host_.tableActive->setChecked(true);
    else if (e->type() == QEvent::WindowDeactivate) host_.tableActive->setChecked(false);
    return QWidget::event(e);
}

void TAdvPatSet2::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

void TAdvPatSet2::closeEvent(QCloseEvent* e) {
    closing_ = true;
    if (modes_) modes_->close();
    host_.tableOpen->setChecked(false);
    host_.tableActive->setChecked(false);
    QWidget::closeEvent(e);
}

bool TAdvPatSet2::eventFilter(QObject* watched, QEvent* e) {
    const QVariant tag = watched->property("Tag");
    const int row = tag.isValid() ? tag.toInt() : -1;
    if (row < 0 || row >= Rows) return QWidget::eventFilter(watched, e);
    if (watched == FreqEdit[row]) {
        if (e->type() == QEvent::FocusIn) {
            RowEditEnter(row);
        } else if (e->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(e)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                RowEditExit(row);
                return true;
            }
        } else if (e->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(e)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && isVisible() && !closing_)
                RowEditExit(row);
        }
    } else if (e->type() == QEvent::MouseButtonDblClick && static_cast<QWidget*>(watched)->isEnabled()) {
        // The mode texts open the row like its button.
        RowButtonClick(row);
        return true;
    }
    return QWidget::eventFilter(watched, e);
}

// ---- The run mode and continuation window

TAdvDMSet::TAdvDMSet(TAdvPatSet2* table, const PatternRunHost& host)
    : QWidget(table, ToolFlags), table_(table), host_(host) {
    using ui::create;
    setObjectName("AdvDMSet");
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(632, 276);
    ComboBox1 = create<QComboBox>(this, "ComboBox1", {8, 8, 130, 21});
    GroupBox1 = create<QGroupBox>(this, "GroupBox1", {8, 36, 174, 70}, "Forward/reverse selection");
    GroupBox2 = create<QGroupBox>(this, "GroupBox2", {8, 112, 174, 114}, "Acc./dec. selection");
    GroupBox3 = create<QGroupBox>(this, "GroupBox3", {188, 36, 174, 114}, "V/f selection");
    GroupBox4 = create<QGroupBox>(this, "GroupBox4", {188, 156, 174, 114}, "Torque limit selection");
    GroupBox5 = create<QGroupBox>(this, "GroupBox5", {368, 36, 256, 234}, "Contiuation mode");
    QGroupBox* const owners[20] = {GroupBox1, GroupBox1, GroupBox2, GroupBox2, GroupBox2, GroupBox2, GroupBox3,
                                   GroupBox3, GroupBox3, GroupBox3, GroupBox4, GroupBox4, GroupBox4, GroupBox4,
                                   GroupBox5, GroupBox5, GroupBox5, GroupBox5, GroupBox5, GroupBox5};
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
    f58ud->setRange(1, 8000);
    f58Unit = create<QLabel>(GroupBox6, "f58Unit", {92, 28, 140, 17});

    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { ShowRow(); });
    for (int k : {0, 1})
        connect(Radio[k], &QRadioButton::toggled, this, [this](bool on) {
            if (on) DirectionClick();
        });
    for (int k = 2; k < 14; ++k) {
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
    f58Disp->installEventFilter(this);
    ApplyLanguage();
}

TAdvDMSet::~TAdvDMSet() {
    if (AdvDMSet == this) AdvDMSet = nullptr;
}

void TAdvDMSet::ApplyLanguage() {
    const platform::IniFile lang(store::LangFile);
    {
        const QSignalBlocker quiet(ComboBox1);
        ComboBox1->clear();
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
    QComboBox* const tables[3] = {host_.modeNames[1], host_.modeNames[2], host_.modeNames[3]};
    for (int t = 0; t < 3; ++t)
        for (int k = 0; k < 4; ++k) Radio[2 + 4 * t + k]->setText(itemOf(tables[t], k));
    Radio[18]->setText(itemOf(host_.contModeNames, 4));
    Radio[19]->setText(itemOf(host_.contModeNames, 5));
}

void TAdvDMSet::ShowRow() {
    const int row = Row();
    // A text that names no speed has no row to show or write.
    if (row < 0 || row >= TAdvPatSet2::Rows) return;
    const PatternGrid& g = *host_.grid;
    showing_ = true;
    const int direction = g.number(row, PatternGrid::Direction);
    if (g.cell(row, PatternGrid::Direction) != QLatin1String("-1")) Radio[direction == 1 ? 1 : 0]->setChecked(true);
    // Each row enables what its parameters allow.
    const bool mode = g.number(row, PatternGrid::AccDec) >= 0;
    for (int k = 2; k < 14; ++k) Radio[k]->setEnabled(mode);
    if (mode) {
        for (int t = 0; t < 3; ++t) {
            const int code = std::clamp(g.number(row, PatternGrid::AccDec + t), 0, 3);
            Radio[2 + 4 * t + code]->setChecked(true);
        }
    }
    const bool cont = g.number(row, PatternGrid::ContMode) >= 0;
    for (int k = 14; k < 20; ++k) Radio[k]->setEnabled(cont);
    if (cont) {
        const int m = std::clamp(g.number(row, PatternGrid::ContMode), 0, 5);
        Radio[14 + m]->setChecked(true);
        ContinuationClick(m);
    }
    const QString time = g.cell(row, PatternGrid::ContTime);
    if (g.number(row, PatternGrid::ContTime) >= 0 && time != QLatin1String("-1") && host_.contTimePresent(row)) {
        f58ud->setPosition(g.number(row, PatternGrid::ContTime));
        f58Disp->setText(time);
    } else {
        f58Disp->setText(store::MsgNoMatch);
        f58Disp->setEnabled(false);
        f58ud->setEnabled(false);
    }
    showing_ = false;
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
    if (row < 0 || !Radio[2 + 4 * group]->isEnabled()) return;
    int k = 0;
    for (int j = 0; j < 4; ++j)
        if (Radio[2 + 4 * group + j]->isChecked()) k = j;
    const PatternGrid::Selection s[3] = {PatternGrid::Selection::AccDec, PatternGrid::Selection::Vf,
                                         PatternGrid::Selection::TorqueLimit};
    host_.grid->setSelection(row, s[group], k);
    table_->ShowRowModes();
}

void TAdvDMSet::EnableTime(bool on) {
    const int row = Row();
    const bool time = on && row >= 0 && host_.contTimePresent(row);
    f58Disp->setEnabled(time);
    f58ud->setEnabled(time);
    f58Unit->setEnabled(on);
}

void TAdvDMSet::ContinuationClick(int mode) {
    const int row = Row();
    if (row < 0 || !Radio[14]->isEnabled()) return;
    EnableTime(mode < 4);
    f58Unit->setText(itemOf(host_.contUnits, mode));
    host_.grid->setCell(row, PatternGrid::ContMode, QString::number(mode));
    table_->ShowRowModes();
}

void TAdvDMSet::f58udClick() {
    const int row = Row();
    if (row < 0) return;
    host_.grid->setCell(row, PatternGrid::ContTime, QString::number(f58ud->position()));
    table_->ShowRowModes();
}

bool TAdvDMSet::f58DispExit(bool report) {
    const int row = Row();
    if (row < 0 || !f58Disp->isEnabled()) return true;
    // The range check is the base's; what follows (the error flag, a fraction
    // rounded, the grid cell) is this window's own, so no CheckUpDownEntry.
    const table::EntryResult r = dialogs::RangeEntry(f58Disp->text(), f58ud->minimum(), f58ud->maximum());
    if (!r.ok()) {
        if (report) Io().Report(r, f58Disp);
        table::InputErrorFlag = true;
        return false;
    }
    table::InputErrorFlag = false;
    // Whole seconds or minutes: a typed fraction is rounded and shown (12.5 is 13).
    const QString whole = table::value_format::FixedText(r.value, 0);
    f58ud->setPosition(whole.toInt());
    f58Disp->setText(whole);
    host_.grid->setCell(row, PatternGrid::ContTime, whole);
    table_->ShowRowModes();
    return true;
}

bool TAdvDMSet::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) {
        ShowRow();
        ComboBox1->setFocus();
    }
    return QWidget::event(e);
}

void TAdvDMSet::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

void TAdvDMSet::closeEvent(QCloseEvent* e) {
    host_.modeWindowOpen->setChecked(false);
    QWidget::closeEvent(e);
}

bool TAdvDMSet::eventFilter(QObject* watched, QEvent* e) {
    if (watched == f58Disp) {
        if (e->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(e)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                f58DispExit();
                return true;
            }
        } else if (e->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(e)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && isVisible()) f58DispExit();
        }
    }
    return QWidget::eventFilter(watched, e);
}

}  // namespace settings
