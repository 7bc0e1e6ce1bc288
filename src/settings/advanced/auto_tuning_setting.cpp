/*
 * Runs the motor auto-tuning dialog: it sends the start command to the inverter, then polls four
 * motor constants and shows them as they come in. The four entries of rows_ carry the work, each
 * pairing its widgets with a bound parameter, and rows 0 to 2 are converted with the rated current
 * and voltage while row 3 is only scaled. On showing, AfterShow settles the rated current before
 * ShowRows fills the edits. A confirmed Button2Click starts the poll, whose ticks redraw the rows
 * and tick CBUser when a text changes. That box decides whether the rows can be edited and
 * written.
 */
#include "settings/advanced/auto_tuning_setting.h"

#include <QLocale>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <cmath>

#include "platform/ini_file.h"
#include "settings/advanced/torque_up_form.h"
#include "store/cell_number.h"
#include "store/motor_constants.h"
#include "store/para_store.h"
#include "store/run_state.h"
#include "table/dialog_state.h"
#include "ui/components.h"

namespace settings {

TAdvTuneSet* AdvTuneSet = nullptr;

namespace {

const char* const S = "Adv13";
using store::MotorConstant;

// Holds for rows 0 to 2 only; callers deal with row 3 before they ask, since it is not converted
// by rating.
MotorConstant kindOf(int row) { return row < 2 ? MotorConstant::Resistance : MotorConstant::Inductance; }

}  // namespace

TAdvTuneSet::TAdvTuneSet(QWidget* owner) : TSettingDialog(owner, "AdvTuneSet", WizardRole::None) {
    // The widgets come first because DeclareParameters hands their pointers to the bindings.
    BuildComponents();
    DeclareParameters();
    UseButtons(BtnSet);
    UseHelpContext(32);
    // The first string of each entry is the object name given to create in BuildComponents, so the
    // two must change together. The keys do not follow the widget names: BtnSet takes key Button2,
    // while the widget Button2 takes Button1.
    UseCaptions({{"", S, "Form"},
                 {"Label5", S, "Label1"},
                 {"Button2", S, "Button1"},
                 {"CBUser", S, "Check1"},
                 {"GroupBox2", S, "Group1"},
                 {"Label1", S, "Label11"},
                 {"Label2", S, "Label12"},
                 {"Label3", S, "Label13"},
                 {"Label4", S, "Label14"},
                 {"BtnSet", S, "Button2"}});
    FormCreate();
}

void TAdvTuneSet::BuildComponents() {
    using ui::create;
    setWindowTitle("Auto tuning");
    resize(ClientWidth, ClientHeight);
    setMinimumSize(ClientWidth, ClientHeight);

    Label5 = create<QLabel>(this, "Label5", {4, 8, 341, 17}, "Cautions during auto-tuning");
    QFont bold = Label5->font();
    bold.setBold(true);
    Label5->setFont(bold);
    Memo1 = create<ui::Memo>(this, "Memo1", {4, 28, 341, 129});
    Memo1->setReadOnly(true);
    // Cautions are read, not edited: long lines wrap.
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setBackgroundRole(QPalette::Button);
    QPalette face = Memo1->palette();
    face.setColor(QPalette::Base, face.color(QPalette::Button));
    Memo1->setPalette(face);
    Button2 = create<QPushButton>(this, "Button2", {4, 164, 145, 25}, "Auto-tuning execution");
    CBUser = create<QCheckBox>(this, "CBUser", {8, 196, 330, 17}, "Change \"Motor constant setting\"");
    GroupBox2 = create<QGroupBox>(this, "GroupBox2", {20, 220, 325, 117}, "Motor constant setting");

    const char* const labels[] = {"Label1", "Label2", "Label3", "Label4"};
    const char* const captions[] = {"Primary resistance (m ohm)", "Secondary resistance (m ohm)",
                                    "Exciting inductance (mH)", "Leak inductance (mH)"};
    const char* const edits[] = {"f402Disp", "f403Disp", "f404Disp", "f410Disp"};
    const char* const upDowns[] = {"f402ud", "f403ud", "f404ud", "f410ud"};
    // A null entry means that the row's up-down works directly on the visible edit.
    const char* const hidden[] = {"f402Dmy", "f403Dmy", nullptr, nullptr};
    const char* const buffs[] = {"f402Buff", "f403Buff", "f404Buff", "f410Buff"};
    const int maxima[] = {10000, 10000, 6500, 650};
    for (int i = 0; i < 4; ++i) {
        Row& r = rows_[i];
        const int y = 16 + 24 * i;
        r.label = create<QLabel>(GroupBox2, labels[i], {12, y + 4, 196, 17}, captions[i]);
        r.edit = create<QLineEdit>(GroupBox2, edits[i], {212, y, 69, 20});
        r.upDown = create<ui::UpDown>(GroupBox2, upDowns[i]);
        r.hidden = nullptr;
        if (hidden[i]) {
            r.hidden = create<QLineEdit>(this, hidden[i], {0, 0, 0, 0});
            r.hidden->hide();
            // The resistance up-downs write their position into a hidden edit, which leaves the
            // visible one free to show the exact converted value. The arrows are placed by hand at
            // x 281, the right edge of the visible edit (212 + 69).
            r.upDown->setAssociate(r.hidden);
            r.upDown->setGeometry(281, y, ui::UpDown::DefaultWidth, 20);
        } else {
            r.upDown->setAssociate(r.edit);
        }
        r.upDown->setRange(0, maxima[i]);
        r.buff = create<QLineEdit>(this, buffs[i], {0, 0, 0, 0});
        r.buff->hide();
    }
    Label1 = rows_[0].label, Label2 = rows_[1].label, Label3 = rows_[2].label, Label4 = rows_[3].label;
    f402Disp = rows_[0].edit, f403Disp = rows_[1].edit, f404Disp = rows_[2].edit, f410Disp = rows_[3].edit;
    f402ud = rows_[0].upDown, f403ud = rows_[1].upDown, f404ud = rows_[2].upDown, f410ud = rows_[3].upDown;
    f402Dmy = rows_[0].hidden, f403Dmy = rows_[1].hidden;
    f402Buff = rows_[0].buff, f403Buff = rows_[1].buff, f404Buff = rows_[2].buff, f410Buff = rows_[3].buff;
    for (int i : {0, 1}) {
        // The resistance steps grow with the value.
        ui::UpDown* ud = rows_[i].upDown;
        // A step changes the hidden text, and that recomputes the next increment from the new
        // position and the current increment.
        connect(rows_[i].hidden, &QLineEdit::textChanged, this,
                [ud] { ud->setIncrement(store::ResistanceStep(ud->position(), ud->increment())); });
    }
    BtnSet = create<QPushButton>(this, "BtnSet", {264, 344, 75, 25}, "Set");

    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(CBUser, &QCheckBox::clicked, this, [this] { CBUserClick(); });
}

void TAdvTuneSet::DeclareParameters() {
    const auto never = [] { return false; };
    const char* const numbers[] = {"0402", "0403", "0404", "0410"};
    for (int i = 0; i < 4; ++i) {
        Row& r = rows_[i];
        // The exciting inductance is checked against its up-down's range as the
        // shared range check does, with the warning icon.
        if (i < 3)
            r.bound = &Bind<ConstantBound>(numbers[i], r.edit, r.upDown, r.hidden, i < 2 ? 0.1 : 1, i < 2 ? 2 : 1)
                           .toRaw([this, i](double typed) { return TypedToRaw(i, typed); })
                           .refusedWith(i == 2 ? ui::MsgIcon::Warning : ui::MsgIcon::Error);
        else r.bound = &Bind<EditBound>(numbers[i], r.edit, r.upDown).decimals(1);
        // The default display is switched off for these rows because the first three cannot be
        // converted until the rated current is known; ShowRows fills them instead. The value to
        // write comes from RowValue, which may give back the raw value unchanged.
        r.bound->disables({r.label, r.edit, r.upDown})
            .unscaled()
            .showWith([](Bound&) {})  // after the rated current, in AfterShow
            .valueWith([this, i] { return RowValue(i); })
            .writeWhen([this, i] {
                // Matches the enabling test in CBUserClick, so a row is written under the same
                // conditions that let it be edited. A locked row shows a message in place of a
                // number and must not be sent; row 3 needs no rating and is exempt.
                return CBUser->isChecked() && CBUser->isEnabled() && rows_[i].bound->present() &&
                       (i == 3 || !ConstantsLocked());
            });
    }
    // The start command is neither read nor written along with the constants. It goes out only
    // through SendLive in Button2Click, after the confirmation.
    start_ = &Bind<ValueBound>("0400").notRead().disables({Button2}).showWith([](Bound&) {}).writeWhen(never);
    rated_ = dialogs::RatedCurrent::Bind(*this);

    // The constants, watched from a confirmed execution until the first request
    // to close; offline they come from the store.
    QList<Bound*> constants;
    for (Row& r : rows_) constants << r.bound;
    Timer1 = UsePoll(PollInterval)
                 .watch(constants)
                 .offlineFromStore()
                 .markLinkLossOn(*start_)
                 .untilCloseRequested()
                 .onTick([this](bool) { Timer1Timer(); })
                 .timer();
    Timer1->setObjectName("Timer1");
}

void TAdvTuneSet::ApplyLanguage() {
    TSettingDialog::ApplyLanguage();
    const platform::IniFile lang(store::LangFile);
    // 999 doubles as the mark for a missing count. With a count of 3, the keys Caution1 to
    // Caution3 are read, and a missing one shows as "-".
    const int count = lang.readInteger(S, "Cautions", 999);
    QStringList lines;
    if (count == 999) lines << QStringLiteral("Cautions Text Not Found.");
    else
        for (int i = 1; i <= count; ++i) lines << lang.readString(S, QStringLiteral("Caution%1").arg(i), "-");
    Memo1->setLines(lines);
}

void TAdvTuneSet::LoadParameterInfo() {
    const platform::IniFile info(store::TypeIni);
    // The cast below relies on DeclareParameters having bound row 2 as a ConstantBound.
    ConstantsAsStored = info.readBool("Parameter Info", "Flug(VecVal)", false);
    // The exciting inductance as stored shows in its shortest form, converted with one decimal.
    static_cast<ConstantBound*>(rows_[2].bound)->shownDecimals(ConstantsAsStored ? -1 : 1);
    TSettingDialog::LoadParameterInfo();
    // FE70 is the rated current wherever it exists; FB58 only stands in for it.
    if (rated_.fe70->present()) rated_.fb58->notRead();
    // With none of the four constants present there is nothing to edit or write, so the box itself
    // is disabled.
    bool anyRow = false;
    for (const Row& r : rows_) anyRow = anyRow || r.bound->present();
    CBUser->setEnabled(anyRow);
}

// ---- Showing

void TAdvTuneSet::BeforeShow() {
    // AfterShow only ever raises this flag, so it has to be cleared here, or one showing without a
    // rated current would lock the rows in all later ones.
    NoRatedCurrent = false;
    const QSignalBlocker quiet(CBUser);
    CBUser->setChecked(false);
}

bool TAdvTuneSet::ConstantsLocked() const {
    // Without a voltage class the relative values cannot be converted either.
    return NoRatedCurrent || (!ConstantsAsStored && RatedVoltage < 1);
}

void TAdvTuneSet::AfterShow() {
    // The order matters here: ShowRows needs RatedCurrent and sets RatedVoltage, and CBUserClick
    // then asks ConstantsLocked, which depends on both.
    if (rated_.present()) RatedCurrent = static_cast<float>(rated_.amps());
    else NoRatedCurrent = true;
    // A value read as 0, or none read, leaves it unknown.
    if (rated_.fe70->raw == 0 && rated_.fb58->raw == 0) NoRatedCurrent = true;
    Button2->setEnabled(Online && start_->present());
    ShowRows(false);
    CBUserClick();
    // Takes the texts now on screen as the baseline, so that the first poll tick reports only real
    // changes.
    for (Row& r : rows_) r.buff->setText(r.edit->text());
}

void TAdvTuneSet::ShowRows(bool polled) {
    // The class counts in hundreds of volts: class 2 gives 200, and class 0 gives 0, which
    // ConstantsLocked treats as unknown.
    RatedVoltage = store::Clamped(store::VoltageClass * 100.0);
    const store::InverterRating rating{RatedCurrent, RatedVoltage};
    const QString missing = polled ? store::ConstantError : store::MsgNoMatch;
    for (int i = 0; i < 4; ++i) {
        Row& r = rows_[i];
        const Bound& b = *r.bound;
        if (i < 3 && ConstantsLocked()) {
            r.edit->setText(missing);
            continue;
        }
        if (!b.present()) {
            // After a poll an absent leak inductance reads as an error too.
            r.edit->setText(i == 3 && polled ? store::ConstantError : store::MsgNoMatch);
            continue;
        }
        // A constant the poll could not read shows no value of the past.
        if (polled && b.unread) {
            r.edit->setText(store::ConstantError);
            continue;
        }
        if (i == 3) {
            r.upDown->setPosition(store::Clamped(b.display()));
            r.edit->setText(EditText(b.display(), 1));
            continue;
        }
        const store::ShownConstant s = store::ShowConstant(kindOf(i), b.raw, b.scale, ConstantsAsStored, rating);
        // The position first, so that the text shows the exact value, not its step.
        r.upDown->setPosition(s.position);
        // Negative decimals ask for the shortest text that still reads back as the same number, so
        // 12.5 stays "12.5" without padding.
        r.edit->setText(s.decimals < 0 ? table::value_format::WithShownDecimalPoint(
                                             QString::number(s.value, 'g', QLocale::FloatingPointShortest))
                                       : EditText(s.value, s.decimals));
    }
}

// ---- Rules

void TAdvTuneSet::CBUserClick() {
    for (int i = 0; i < 4; ++i) {
        const Row& r = rows_[i];
        const bool on =
            CBUser->isChecked() && r.bound->present() && (i == 3 || !ConstantsLocked());
        for (QWidget* w : std::initializer_list<QWidget*>{r.label, r.edit, r.upDown}) w->setEnabled(on);
    }
}

std::optional<double> TAdvTuneSet::RowValue(int i) const {
    const Row& r = rows_[i];
    // Untouched, the value read (or polled) goes back as it is.
    if (r.bound->untouched()) return r.bound->raw;
    const std::optional<double> typed = table::TypedNumber(r.edit->text());
    // Text that is not a number yields no value at all, rather than a 0 that could be taken for a
    // real constant.
    if (!typed) return std::nullopt;
    return TypedToRaw(i, *typed);
}

std::optional<double> TAdvTuneSet::TypedToRaw(int i, double typed) const {
    const double scale = rows_[i].bound->scale;
    // Row 3 and constants kept as stored need only the scale: 12.5 typed with a scale of 10 gives
    // 125. The others also depend on RatedCurrent and RatedVoltage, so the result means something
    // only while ConstantsLocked is false.
    if (i == 3 || ConstantsAsStored) return typed * scale;
    return store::ConstantToRaw(kindOf(i), typed, scale, {RatedCurrent, RatedVoltage});
}

// ---- Tuning

void TAdvTuneSet::Button2Click() {
    // The button was enabled by the link state at showing time, so the link is tested again before
    // the user is asked.
    if (!TestLink() || !start_->present()) return;
    const ui::MsgResult answer = ui::messageBox(store::Msg(53) + "\n" + store::Msg(65) + "\n" + store::Msg(54),
                                                store::MsgCaption, ui::MsgIcon::Warning, ui::MsgButtons::OkCancel);
    if (answer != ui::MsgResult::Ok) return;
    // A start the inverter did not take is reported and watched by no poll.
    if (!SendLive(*start_, 2)) return;
    Poll()->start();
}

void TAdvTuneSet::Timer1Timer() {
    // Rewrites the edits on each tick, so what was typed between two ticks is replaced by the
    // polled value.
    ShowRows(true);
    // Set without a change writes back what the poll read.
    for (Row& r : rows_) r.bound->markShown();
    bool changed = false;
    for (Row& r : rows_) {
        // Texts are compared, not raw values, so a switch to or from an error text counts as a
        // change too. The buffer follows on each tick: with 120, 125, 125 shown in turn, only the
        // second tick reports a change.
        if (r.edit->text() != r.buff->text()) changed = true;
        r.buff->setText(r.edit->text());
    }
    // A change ticks the box once; an untick after it holds until the next change.
    if (changed && !CBUser->isChecked()) {
        // Checking the box from code emits no clicked signal, so the handler that enables the rows
        // is called directly.
        CBUser->setChecked(true);
        CBUserClick();
    }
}

void TAdvTuneSet::resizeEvent(QResizeEvent* e) {
    TSettingDialog::resizeEvent(e);
    // The memo grows with the window; what lies below it keeps to the bottom edge.
    const int dx = std::max(0, width() - ClientWidth), dy = std::max(0, height() - ClientHeight);
    // The base numbers repeat the geometry in BuildComponents and must be kept in step with it. In
    // a window 40 taller than the design size, the memo becomes 169 high and Button2 moves to y
    // 204; extra width goes to the memo alone.
    Memo1->resize(341 + dx, 129 + dy);
    Button2->move(4, 164 + dy);
    CBUser->move(8, 196 + dy);
    GroupBox2->move(20, 220 + dy);
    BtnSet->move(264, 344 + dy);
}

}  // namespace settings
