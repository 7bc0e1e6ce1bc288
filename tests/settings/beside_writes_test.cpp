// What a window opened from a dialog writes is what the dialog holds from then
// on: the dialog's Set without a change writes it back, never the value it read
// before. Tested over every pair of a dialog and a window it opens that writes,
// on every demo type: the parameters both show are changed on the simulated
// inverter after the dialog read them, so that the window reads and writes
// other values than the dialog read.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <functional>
#include <map>
#include <memory>

#include "dialogs/setting_dialog.h"
#include "settings/advanced/accdec_selection_setting.h"
#include "settings/advanced/commercial_switching_setting.h"
#include "settings/advanced/jogging_setting.h"
#include "settings/advanced/override_setting.h"
#include "settings/advanced/pattern_run_setting.h"
#include "settings/advanced/pattern_tables.h"
#include "settings/advanced/torque_control_setting.h"
#include "settings/advanced/torque_characteristic_window.h"
#include "settings/standard/accdec_time_setting.h"
#include "settings/standard/dc_braking_setting.h"
#include "settings/standard/motor_info_setting.h"
#include "settings/standard/operation_mode_setting.h"
#include "settings/standard/preset_speed_list.h"
#include "settings/standard/preset_speed_setting.h"
#include "settings/standard/s_pattern_setting.h"
#include "settings/standard/tripless_setting.h"
#include "store/run_state.h"
#include "support/demo_types.h"
#include "support/linked_forms.h"
#include "table/dialog_state.h"
#include "table/para_io.h"
#include "terminals/terminal_setting.h"
#include "terminals/terminal_state.h"
#include "ui/message_box.h"

using namespace testing_ui;

namespace {

// Clicks the dialog's button when it offers it; the window it opened, or nullptr.
QWidget* clicked(QWidget* d, const char* button, const std::function<QWidget*()>& window) {
    auto* b = d->findChild<QPushButton*>(button);
    if (!b || !b->isEnabled()) return nullptr;
    b->click();
    QWidget* w = window();
    return w && w->isVisible() ? w : nullptr;
}

QWidget* terminalDialog() { return terminals::TbFuncSet; }

struct Pair {
    const char* name;
    std::function<QDialog*()> make;
    // Opens the window from the dialog, as the person does: the windows from the
    // dialog's on, the one that writes last (empty where the type offers none).
    std::function<QList<QWidget*>(QDialog*)> open;
    std::vector<std::pair<const char*, qint64>> seeds = {};
};

template <class D>
D* as(QDialog* d) {
    return static_cast<D*>(d);
}

// Clicks the named boxes and radios that are enabled and not on yet, as the
// person does to reach a button.
void tick(QWidget* d, const QStringList& names) {
    for (const QString& name : names) {
        auto* b = d->findChild<QAbstractButton*>(name);
        if (b && b->isEnabled() && !b->isChecked()) b->click();
    }
}

// The dialog and the window its button opens (after the person ticked `first`).
std::function<QList<QWidget*>(QDialog*)> by(const char* button, std::function<QWidget*(QDialog*)> window,
                                            QStringList first = {}) {
    return [button, window, first](QDialog* d) -> QList<QWidget*> {
        tick(d, first);
        QWidget* w = clicked(d, button, [&] { return window(d); });
        if (!w) return {};
        return {d, w};
    };
}

std::function<QWidget*(QDialog*)> terminals_() {
    return [](QDialog*) { return terminalDialog(); };
}

const Pair Pairs[] = {
    {"motor beside tripless", [] { return new settings::TStdTriplessSet; },
     by("Button2", [](QDialog*) -> QWidget* { return settings::StdMotSet.created(); })},
    {"S-pattern beside acc/dec", [] { return new settings::TStdTfSet1; },
     by("Button2", [](QDialog*) -> QWidget* { return settings::StdSSet; }), {{"0502", 1}}},
    {"DC braking beside acc/dec", [] { return new settings::TStdTfSet1; },
     by("Button1", [](QDialog*) -> QWidget* { return settings::StdDBSet; }, {"CheckBox2"})},
    {"speed list beside preset speed", [] { return new settings::TStdTfPsSet; },
     by("Btn1", [](QDialog* d) -> QWidget* { return as<settings::TStdTfPsSet>(d)->FrqList.data(); })},
    {"terminals beside preset speed", [] { return new settings::TStdTfPsSet; }, by("BtnTBSet", terminals_())},
    {"terminals beside operation mode", [] { return new settings::TStdInvSet; }, by("BtnTBSet", terminals_())},
    {"adjustment beside operation mode", [] { return new settings::TStdInvSet; },
     by("Button3", terminals_(), {"RadioButton13"})},
    {"terminals beside commercial switching", [] { return new settings::TAdvCISet; }, by("Button2", terminals_())},
    {"terminals beside jogging", [] { return new settings::TAdvJogSet; }, by("Button3", terminals_())},
    {"terminals beside acc/dec selection", [] { return new settings::TAdvTf2Set; }, by("Button2", terminals_())},
    {"terminals beside pattern run", [] { return new settings::TAdvPatSet; }, by("Button7", terminals_(), {"f520cb"})},
    // Added from terminal VI.
    {"adjustment beside over-ride", [] { return new settings::TAdvORSet; }, by("Button2", terminals_(), {"f660cb"}),
     {{"0660", 1}}},
    {"characteristic beside torque control", [] { return new settings::TAdvTrqSet; },
     by("Button2", [](QDialog* d) -> QWidget* { return as<settings::TAdvTrqSet>(d)->CharacteristicWindow(); }),
     {{"0015", 7}, {"0420", 1}}},
    {"frequency table beside pattern run", [] { return new settings::TAdvPatSet; },
     by("Button1", [](QDialog* d) -> QWidget* { return as<settings::TAdvPatSet>(d)->FreqTable(); }),
     {{"0520", 1}, {"0003", 0}}},
    {"run modes beside the frequency table",
     [] { return new settings::TAdvPatSet; },
     [](QDialog* d) -> QList<QWidget*> {
         auto* p = as<settings::TAdvPatSet>(d);
         auto* table = static_cast<settings::TAdvPatSet2*>(clicked(d, "Button1", [p] { return p->FreqTable(); }));
         if (!table) return {};
         if (!table->f380cb->isChecked()) table->f380cb->click();
         QWidget* modes = clicked(table, table->RowButton[0]->objectName().toLatin1().constData(),
                                  [] { return settings::AdvDMSet; });
         if (!modes) return {};
         return {d, table, modes};
     },
     {{"0520", 1}, {"0003", 0}, {"0380", 1}}},
};

using testing_ui::DemoType;
using testing_ui::DemoTypes;

struct Case {
    const Pair* pair;
    const DemoType* type;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.pair->name << " on " << c.type->name; }

std::vector<Case> everyCase() {
    std::vector<Case> out;
    for (const DemoType& type : DemoTypes)
        for (const Pair& pair : Pairs) out.push_back({&pair, &type});
    return out;
}

// Every box answered so that the Sets go on: questions No, the rest OK.
class AnswerEveryBox {
public:
    AnswerEveryBox() {
        old_ = ui::setMessageBoxHandler([](const ui::MessageBoxRequest& r) {
            switch (r.buttons) {
            case ui::MsgButtons::YesNo:
            case ui::MsgButtons::YesNoCancel: return ui::MsgResult::No;
            case ui::MsgButtons::AbortRetryIgnore: return ui::MsgResult::Ignore;
            default: return ui::MsgResult::Ok;
            }
        });
    }
    ~AnswerEveryBox() { ui::setMessageBoxHandler(old_); }

private:
    ui::MessageBoxHandler old_;
};

class BesideWrites : public LinkedForms, public ::testing::WithParamInterface<Case> {
protected:
    BesideWrites()
        : LinkedForms(FixtureChoice{GetParam().type->name, GetParam().type->cpu, GetParam().type->capacity, true}) {}
    void SetUp() override {
        LinkedForms::SetUp();
        terminals::ResetTerminalState();
        dialogs::WizardActive = false;
        table::InputErrorFlag = table::SetDoneFlag = false;
        connectSim();
        for (const auto& [comNo, v] : GetParam().pair->seeds)
            if (inv.has(comNo)) inv.setValue(comNo, v);
        tb = std::make_unique<terminals::TTbFuncSet>();
        terminals::TbFuncSet = tb.get();
        motor = std::make_unique<settings::TStdMotSet>();
        settings::StdMotSet = motor.get();
    }
    void TearDown() override {
        dlg.reset();
        settings::StdMotSet = nullptr;
        motor.reset();
        terminals::TbFuncSet = nullptr;
        tb.reset();
        terminals::ResetTerminalState();
        LinkedForms::TearDown();
    }
    // The parameters a window shows (present, the person's), by number.
    static std::map<QString, int> shownBy(QWidget* w) {
        std::map<QString, int> out;
        auto* d = qobject_cast<dialogs::TSettingDialog*>(w);
        if (!d) return out;
        for (const auto& b : d->Bindings())
            if (b->isParameter() && b->present() && table::Io().IsUserParameter(b->index)) out[b->comNo] = b->index;
        return out;
    }
    // A value inside the parameter's limits other than the one held.
    static qint64 otherValue(int index, qint64 held) {
        const std::optional<double> high = table::Io().HighLimit(index), low = table::Io().LowLimit(index);
        if (high && held + 1 <= *high) return held + 1;
        if (low && held - 1 >= *low) return held - 1;
        return held;
    }
    // Set as the person gives it: the window's own Set (or its close).
    static void giveSet(QWidget* w) {
        if (!w->isVisible()) return;
        auto* own = w->findChild<QPushButton*>("BtnSet");
        if (own && own->isVisibleTo(w)) QTest::mouseClick(own, Qt::LeftButton);
        else w->close();
        QApplication::processEvents();
    }

    std::unique_ptr<terminals::TTbFuncSet> tb;
    std::unique_ptr<settings::TStdMotSet> motor;
    std::unique_ptr<QDialog> dlg;
};

TEST_P(BesideWrites, TheDialogsSetWithoutAChangeKeepsWhatTheWindowWrote) {
    const Pair& pair = *GetParam().pair;
    AnswerEveryBox boxes;
    dlg.reset(pair.make());
    dlg->show();
    QApplication::setActiveWindow(dlg.get());
    QList<QWidget*> chain = pair.open(dlg.get());
    if (chain.isEmpty()) GTEST_SKIP() << "the type offers no such window";
    QWidget* window = chain.last();
    // What the window shows and a dialog before it holds too.
    std::map<QString, int> shared;
    const std::map<QString, int> own = shownBy(window);
    for (QWidget* w : chain.mid(0, chain.size() - 1))
        for (const auto& [comNo, index] : shownBy(w))
            if (own.contains(comNo)) shared[comNo] = index;
    if (shared.empty()) GTEST_SKIP() << "the window shows nothing the dialog holds";
    window->close();
    QApplication::processEvents();

    // The inverter holds other values now; the window, opened again, reads them.
    for (const auto& [comNo, index] : shared)
        if (inv.has(comNo)) inv.setValue(comNo, otherValue(index, inv.value(comNo)));
    chain = pair.open(dlg.get());
    ASSERT_FALSE(chain.isEmpty());
    window = chain.last();
    inv.clearLog();
    giveSet(window);
    std::map<QString, qint64> written;
    for (const QString& w : writes()) {
        const QString comNo = w.mid(2, 4);
        if (shared.contains(comNo)) written[comNo] = w.mid(7).toLongLong();
    }
    // Each dialog before it, from the nearest, gives its Set without a change.
    for (qsizetype i = chain.size() - 2; i >= 0; --i) giveSet(chain[i]);
    for (const auto& [comNo, v] : written)
        EXPECT_EQ(inv.value(comNo), v) << comNo.toStdString() << " as the window wrote it; written after: "
                                        << writes().join(", ").toStdString();
    // The motor window writes 0017, which the tripless dialog holds.
    if (std::string(pair.name) == "motor beside tripless") {
        EXPECT_TRUE(written.contains("0017"));
    }
}

INSTANTIATE_TEST_SUITE_P(EveryPair, BesideWrites, ::testing::ValuesIn(everyCase()), [](const auto& info) {
    QString name = QString("%1_%2").arg(info.param.pair->name, info.param.type->name);
    name.replace(QRegularExpression("[^A-Za-z0-9]"), "_");
    return name.toStdString();
});

}  // namespace
