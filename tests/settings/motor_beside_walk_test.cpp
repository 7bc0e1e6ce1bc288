// Random walks through the tripless dialog, shown modal, and motor information
// beside it (opened by its button, left open after the tripless dialog closes,
// opened beside it again), against the simulated inverter, on QV7 (English) and
// QM3 (German). Both write 0017: the tripless dialog its bit 0 (the overload
// stall box), motor information bits 1 (its stall box, ticked while the bit is
// clear) and 2 (a special motor type, where its list offers one). A small model
// of the rules, written from them:
// - a window shows what the inverter holds when it opens, and its boxes the
//   person left alone follow what another window's Set wrote;
// - after each Set the inverter holds 0017 as it held it when Set was clicked,
//   with the bits that window shows as it showed them, and nothing the person
//   did not see: the other bits, and every other parameter, as before;
// - Cancel, Escape and the close box write nothing.
// A failing walk prints its seed and steps; QDT_WALK_SEED=<seed> replays it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <sstream>

#include "settings/setting_pages.h"
#include "settings/standard/motor_info_setting.h"
#include "settings/standard/tripless_setting.h"
#include "store/para_store.h"
#include "store/run_state.h"
#include "support/linked_forms.h"
#include "table/para_io.h"
#include "ui/message_box.h"

using namespace settings;
using namespace testing_ui;

namespace {

enum class Kind { OpenTripless, OpenMotor, TriplessBox, TriplessSet, TriplessLeave, MotorStall, MotorType, MotorSet, MotorLeave, Activate };

// a: TriplessLeave/MotorLeave 0 Cancel, 1 Escape, 2 close box; MotorType the
// item; Activate 0 the tripless dialog, 1 motor information.
struct Step {
    Kind kind;
    int a = 0;
};

std::string describe(const Step& s) {
    static const char* const leave[] = {"Cancel", "Escape", "close box"};
    static const char* const tripLeave[] = {"Escape", "close box"};
    switch (s.kind) {
    case Kind::OpenTripless: return "open the tripless dialog";
    case Kind::OpenMotor: return "its Motor Info. button";
    case Kind::TriplessBox: return "tripless: overload stall box clicked";
    case Kind::TriplessSet: return "tripless: Set";
    case Kind::TriplessLeave: return std::string("tripless: ") + tripLeave[s.a % 2];
    case Kind::MotorStall: return "motor information: stall box clicked";
    case Kind::MotorType: return "motor information: type item " + std::to_string(s.a);
    case Kind::MotorSet: return "motor information: Set";
    case Kind::MotorLeave: return std::string("motor information: ") + leave[s.a % 3];
    case Kind::Activate: return s.a == 0 ? "tripless dialog activated" : "motor information activated";
    }
    return "?";
}

// The model: 0017 as held, and what each open window shows of it.
struct Model {
    int held = 0;
    bool tripless = false, motor = false;
    bool box = false;             // the tripless dialog's box (bit 0)
    bool stall = false;           // motor information's stall box (ticked: bit 1 clear)
    bool stallClicked = false;    // clicked since its showing
    std::optional<int> typeItem;  // the type the person picked since its showing
};

struct WalkType {
    const char* type;
    const char* cpu;
    const char* capacity;
    const char* kw;
    const char* language;
};

class MotorBesideWalk : public LinkedForms, public ::testing::WithParamInterface<std::tuple<WalkType, int>> {
protected:
    MotorBesideWalk()
        : LinkedForms(FixtureChoice{std::get<0>(GetParam()).type, std::get<0>(GetParam()).cpu,
                                    std::get<0>(GetParam()).capacity, true, std::get<0>(GetParam()).language}) {}
    void SetUp() override {
        LinkedForms::SetUp();
        TriplessSetPage = 3;
        store::VoltageClass = 2;
        store::MotorKwText = std::get<0>(GetParam()).kw;
        connectSim();
        // Every question answered so that Set goes on; each recorded.
        old_ = ui::setMessageBoxHandler([this](const ui::MessageBoxRequest& r) {
            boxes_ << r.text;
            return r.buttons == ui::MsgButtons::YesNo || r.buttons == ui::MsgButtons::YesNoCancel ? ui::MsgResult::Yes
                                                                                                  : ui::MsgResult::Ok;
        });
    }
    void TearDown() override {
        closeAll();
        ui::setMessageBoxHandler(old_);
        LinkedForms::TearDown();
    }
    void closeAll() {
        if (trip) trip->hide();
        trip.reset();
        if (motor) motor->hide();
        StdMotSet = nullptr;
        motor.reset();
    }

    std::map<QString, qint64> held() const {
        std::map<QString, qint64> out;
        for (int n = 0; n < 1000; ++n)
            if (const QString no = QString("%1").arg(n, 4, 10, QChar('0')); inv.has(no)) out[no] = inv.value(no);
        return out;
    }
    // A click as the window system delivers it: to the window, at the control.
    static void clickThrough(QWidget* w, QPoint at = {}) {
        QApplication::setActiveWindow(w->window());
        if (at.isNull()) at = w->rect().center();
        QTest::mouseClick(w->window()->windowHandle(), Qt::LeftButton, {}, w->mapTo(w->window(), at));
        QApplication::processEvents();
    }
    static void clickBox(QAbstractButton* b) { clickThrough(b, QPoint(6, b->height() / 2)); }
    bool typeListHasSpecial() const { return motor->M_TypeForm->count() > 2; }

    // ---- the steps
    void run(const Step& s) {
        switch (s.kind) {
        case Kind::OpenTripless: {
            if (m.tripless) return;
            trip = std::make_unique<TStdTriplessSet>();
            trip->setWindowModality(Qt::ApplicationModal);
            trip->show();
            QApplication::setActiveWindow(trip.get());
            QApplication::processEvents();
            m.tripless = true;
            m.box = m.held & 1;
            break;
        }
        case Kind::OpenMotor: {
            if (!m.tripless) return;
            trip->PageControl1->setCurrentWidget(trip->TabSheet3);
            clickThrough(trip->Button2);
            ASSERT_TRUE(motor->isVisible());
            if (!m.motor) {
                // Opened anew: what the inverter holds; the rows usable.
                m.motor = true;
                m.stall = !(m.held & 2);
                m.stallClicked = false;
                m.typeItem.reset();
                if (!motor->CBUser1->isChecked()) clickBox(motor->CBUser1);
            }
            break;
        }
        case Kind::TriplessBox:
            if (!m.tripless || !trip->olmcb->isEnabled()) return;
            trip->PageControl1->setCurrentWidget(trip->TabSheet3);
            clickBox(trip->olmcb);
            m.box = !m.box;
            break;
        case Kind::TriplessSet: {
            if (!m.tripless) return;
            const auto before = held();
            const bool shown = trip->olmcb->isChecked();
            inv.clearLog();
            clickThrough(trip->BtnSet);
            if (trip->isVisible()) {
                ADD_FAILURE() << "the tripless dialog stayed after its Set: " << boxes_.join(" | ").toStdString();
                return;
            }
            m.tripless = false;
            m.held = (m.held & ~1) | (shown ? 1 : 0);
            checkSet("the tripless dialog", before, m.held);
            break;
        }
        case Kind::TriplessLeave:
            // The dialog has no Cancel button: Escape or its close box.
            if (!m.tripless) return;
            inv.clearLog();
            if (s.a % 2 == 0) QTest::keyClick(trip.get(), Qt::Key_Escape);
            else trip->close();
            QApplication::processEvents();
            EXPECT_FALSE(trip->isVisible());
            EXPECT_TRUE(writes().isEmpty()) << writes().join(", ").toStdString();
            m.tripless = false;
            break;
        case Kind::MotorStall:
            if (!m.motor || !motor->CheckBox1->isEnabled()) return;
            clickBox(motor->CheckBox1);
            m.stall = !m.stall;
            m.stallClicked = true;
            break;
        case Kind::MotorType: {
            if (!m.motor || !motor->M_TypeForm->isEnabled() || motor->M_TypeForm->count() == 0) return;
            const int item = s.a % motor->M_TypeForm->count();
            if (item == motor->M_TypeForm->currentIndex()) return;
            motor->M_TypeForm->setCurrentIndex(item);
            emit motor->M_TypeForm->activated(item);
            QApplication::processEvents();
            m.typeItem = item;
            break;
        }
        case Kind::MotorSet: {
            if (!m.motor) return;
            const auto before = held();
            const bool stallShown = motor->CheckBox1->isChecked();
            const int typeShown = motor->M_TypeForm->findText(motor->M_TypeForm->currentText());
            inv.clearLog();
            clickThrough(motor->BtnSet);
            if (motor->isVisible()) {
                ADD_FAILURE() << "motor information stayed after its Set: " << boxes_.join(" | ").toStdString();
                return;
            }
            m.motor = false;
            int v = (m.held & ~2) | (stallShown ? 0 : 2);
            if (typeListHasSpecial()) v = (v & ~4) | (typeShown > 1 ? 4 : 0);
            m.held = v;
            checkSet("motor information", before, m.held);
            break;
        }
        case Kind::MotorLeave:
            if (!m.motor) return;
            inv.clearLog();
            // Outside the wizard its Cancel is not shown: Escape then.
            if (s.a == 0 && motor->Button1->isVisible()) clickThrough(motor->Button1);
            else if (s.a == 1) QTest::keyClick(motor.get(), Qt::Key_Escape);
            else motor->close();
            QApplication::processEvents();
            EXPECT_FALSE(motor->isVisible());
            EXPECT_TRUE(writes().isEmpty()) << writes().join(", ").toStdString();
            m.motor = false;
            break;
        case Kind::Activate: {
            QWidget* w = s.a == 0 ? static_cast<QWidget*>(trip.get()) : motor.get();
            if (w && w->isVisible()) QApplication::setActiveWindow(w);
            break;
        }
        }
    }
    // After a Set: 0017 as the model says (the window's own bits as it showed
    // them, the rest as held before), every other parameter as before, except
    // the window's own others (the motor's rated data follow its type).
    void checkSet(const char* window, const std::map<QString, qint64>& before, int expected) {
        EXPECT_EQ(inv.value("0017"), expected) << window << "'s Set, writes " << writes().join(", ").toStdString();
        QStringList changed;
        for (const auto& [no, v] : held())
            if (no != "0017" && before.at(no) != v && !(m.typeItem && (no == "0600" || no == "0014")))
                changed << QString("%1: %2 -> %3").arg(no).arg(before.at(no)).arg(v);
        EXPECT_TRUE(changed.isEmpty()) << window << "'s Set changed what it did not show: "
                                       << changed.join(", ").toStdString();
    }
    // After every step: each open window shows the model.
    void check() {
        EXPECT_EQ(inv.value("0017"), m.held);
        if (m.tripless) {
            EXPECT_TRUE(trip->isVisible());
            EXPECT_EQ(trip->olmcb->isChecked(), m.box) << "the tripless dialog's box";
        }
        if (m.motor) {
            EXPECT_TRUE(motor->isVisible());
            // The hidden box shows what the inverter holds, the stall box the
            // person's click or what is held.
            EXPECT_EQ(motor->CheckBox2->isChecked(), (m.held & 1) != 0) << "motor information's hidden box";
            EXPECT_EQ(motor->CheckBox1->isChecked(), m.stallClicked ? m.stall : !(m.held & 2))
                << "motor information's stall box";
        }
    }

    std::vector<Step> randomWalk(std::mt19937& rng, int length) {
        std::vector<Step> steps;
        for (int i = 0; i < length; ++i) {
            const int r = int(rng() % 20);
            Step s{Kind::Activate, int(rng() % 2)};
            if (r < 2) s = {Kind::OpenTripless};
            else if (r < 5) s = {Kind::OpenMotor};
            else if (r < 8) s = {Kind::TriplessBox};
            else if (r < 10) s = {Kind::TriplessSet};
            else if (r < 11) s = {Kind::TriplessLeave, int(rng() % 3)};
            else if (r < 13) s = {Kind::MotorStall};
            else if (r < 14) s = {Kind::MotorType, int(rng() % 4)};
            else if (r < 17) s = {Kind::MotorSet};
            else if (r < 18) s = {Kind::MotorLeave, int(rng() % 3)};
            steps.push_back(s);
        }
        return steps;
    }
    void walks(unsigned first, int count) {
        std::vector<unsigned> seeds;
        bool ok = false;
        if (const unsigned only = qEnvironmentVariable("QDT_WALK_SEED").toUInt(&ok); ok) seeds = {only};
        else
            for (int w = 0; w < count; ++w) seeds.push_back(first + unsigned(w));
        for (unsigned seed : seeds) {
            closeAll();
            motor = std::make_unique<TStdMotSet>();
            StdMotSet = motor.get();
            std::mt19937 rng(seed);
            // 0017 anywhere in its limits, past the three bits the windows show.
            const int index = store::FindParaIndex("0017");
            const int high = int(table::Io().HighLimit(index).value_or(7));
            inv.setValue("0017", int(rng() % unsigned(high + 1)));
            m = Model{};
            m.held = int(inv.value("0017"));
            std::vector<Step> steps{{Kind::OpenTripless}, {Kind::OpenMotor}};
            for (const Step& s : randomWalk(rng, 24)) steps.push_back(s);
            std::vector<std::string> done;
            for (const Step& s : steps) {
                done.push_back(describe(s));
                run(s);
                check();
                if (::testing::Test::HasFailure()) break;
            }
            if (::testing::Test::HasFailure()) {
                std::ostringstream o;
                for (const std::string& d : done) o << "\n  " << d;
                ADD_FAILURE() << "walk seed " << seed << " (replay: QDT_WALK_SEED=" << seed << "), 0017 held "
                              << m.held << ", steps:" << o.str();
                return;
            }
        }
    }

    std::unique_ptr<TStdTriplessSet> trip;
    std::unique_ptr<TStdMotSet> motor;
    Model m;
    QStringList boxes_;
    ui::MessageBoxHandler old_;
};

TEST_P(MotorBesideWalk, WalksBesideTheTriplessDialogAgreeWithTheModel) {
    walks(70000 + 100 * unsigned(std::get<1>(GetParam())) + (std::string(std::get<0>(GetParam()).type) == "QM3" ? 5000 : 0),
          6);
}

const WalkType WalkTypes[] = {{"QV7", "100", "2-1A5", "1.5", "English"}, {"QM3", "200", "2-A40", "0.4", "German"}};

INSTANTIATE_TEST_SUITE_P(Share, MotorBesideWalk, ::testing::Combine(::testing::ValuesIn(WalkTypes), ::testing::Range(0, 4)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).type) + "_" +
                                    std::to_string(std::get<1>(info.param));
                         });

}  // namespace
