// A setting dialog that assigns terminals, against the simulated inverter: the
// terminal state reset around each test, the terminal dialog beside it, and the
// QV7 terminals by name (ten inputs F, R, RES, S1..S5, VIA, VIB on 0110..0118 and
// 0108; outputs OUT1, OUT2, FL on 0130..0132).
#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <utility>

#include "store/para_store.h"
#include "support/linked_forms.h"
#include "support/scripted_ui.h"
#include "table/dialog_state.h"
#include "terminals/terminal_setting.h"
#include "terminals/terminal_state.h"
#include "terminals/terminal_value.h"

namespace testing_ui {

inline const char* const InputParams[10] = {"0110", "0111", "0112", "0113", "0114",
                                            "0115", "0116", "0117", "0118", "0108"};
inline const char* const OutputParams[3] = {"0130", "0131", "0132"};
enum Terminal { F, R, RES, S1, S2, S3, S4, S5, VIA, VIB };

// The warning that two functions sit on one terminal: message 100, the terminal,
// message 101.
inline ExpectedBox sameTerminalWarning(const QString& terminal) {
    ExpectedBox b;
    b.text = store::Msg(100) + terminal + store::Msg(101);
    b.icon = ui::MsgIcon::Warning;
    b.buttons = ui::MsgButtons::Ok;
    return b;
}

// Picks an item of a combo with the arrow keys, as a person does (each step a
// choice of its own).
inline void pickByKeys(QComboBox* c, const QString& text) {
    const int target = c->findText(text);
    ASSERT_GE(target, 0) << text.toStdString();
    c->setFocus();
    while (c->currentIndex() < target) QTest::keyClick(c, Qt::Key_Down);
    while (c->currentIndex() > target) QTest::keyClick(c, Qt::Key_Up);
    ASSERT_EQ(c->currentIndex(), target);
}

// Opens the combo's list with a click on its arrow and clicks the item in it, as
// a person does: the pointer moves onto the arrow, presses and releases, moves
// onto the item and presses and releases there, each through the window under it
// as the window system delivers it. Qt takes a release in the list for the end
// of the click that opened it, not for a choice, while that click's double-click
// time runs, until the pointer has moved more than 9 pixels from where it
// pressed. A click sent without the move counted only once that time's timer had
// run in the event loop, which a busy machine delays: the click was lost. The
// pointer goes to the arrow first because Qt drops a move to where it last saw
// the pointer, and the list's item may be where the last choice left it.
inline void clickListItem(QComboBox* c, const QString& text) {
    // On the arrow: a combo showing the placeholder has an edit elsewhere.
    const QPoint arrow = c->mapToGlobal(QPoint(c->width() - 6, c->height() / 2));
    QWindow* dialog = c->window()->windowHandle();
    ASSERT_TRUE(dialog) << c->objectName().toStdString();
    QTest::mouseMove(dialog, dialog->mapFromGlobal(arrow));
    QTest::mouseClick(dialog, Qt::LeftButton, {}, dialog->mapFromGlobal(arrow));
    QAbstractItemView* list = c->view();
    const QDeadlineTimer deadline(20000);
    while (!list->isVisible() && !deadline.hasExpired()) QTest::qWait(10);
    ASSERT_TRUE(list->isVisible()) << "no list of " << c->objectName().toStdString();
    // The list as it is dropped down (a placeholder leaves it).
    const int item = c->findText(text);
    ASSERT_GE(item, 0) << text.toStdString();
    const QModelIndex index = list->model()->index(item, c->modelColumn());
    list->scrollTo(index);
    QWindow* popup = list->window()->windowHandle();
    ASSERT_TRUE(popup) << c->objectName().toStdString();
    const QRect r = list->visualRect(index) & list->viewport()->rect();
    const QPoint on = list->viewport()->mapToGlobal(r.center());
    ASSERT_GT((on - arrow).manhattanLength(), 9) << "the item lies under the arrow";
    QTest::mouseMove(popup, popup->mapFromGlobal(on));
    QTest::mouseClick(popup, Qt::LeftButton, {}, popup->mapFromGlobal(on));
    // The choice closes the list.
    ASSERT_FALSE(list->isVisible()) << "the click on " << text.toStdString() << " in the list of "
                                    << c->objectName().toStdString() << " was not taken";
}

// The code the terminals' value shows for a terminal (chosen on this visit, else
// held), "-1" for none: what a Set of the windows writes for it.
inline QString shownCode(terminals::Side side, int row) {
    const std::optional<int> code = terminals::Terminals().shown(side, row);
    return code ? QString::number(*code) : QStringLiteral("-1");
}

template <class Dialog>
class TerminalDialogTest : public LinkedForms {
protected:
    explicit TerminalDialogTest(const char* type = "QV7", const char* cpu = "100")
        : LinkedForms(FixtureChoice{type, cpu, "2-1A5", true}) {}
    void SetUp() override {
        LinkedForms::SetUp();
        terminals::ResetTerminalState();
        table::InputErrorFlag = false;
        table::SetDoneFlag = false;
    }
    void TearDown() override {
        if (dlg) dlg->hide();
        dlg.reset();
        terminals::TbFuncSet = nullptr;
        tb.reset();
        terminals::ResetTerminalState();
        LinkedForms::TearDown();
    }
    // The simulator on the type, every terminal "Not used" but those given.
    void start(std::initializer_list<std::pair<Terminal, int>> inputs = {},
               std::initializer_list<std::pair<int, int>> outputs = {}) {
        connectSim();
        for (const char* p : InputParams)
            if (inv.has(p)) inv.setValue(p, 0);
        for (const char* p : OutputParams)
            if (inv.has(p)) inv.setValue(p, 0);
        for (const auto& [t, code] : inputs) inv.setValue(InputParams[t], code);
        for (const auto& [row, code] : outputs) inv.setValue(OutputParams[row], code);
    }
    // The dialog shown beside the terminal dialog; the log keeps what showing read.
    Dialog* showDialog() {
        if (!tb) {
            tb = std::make_unique<terminals::TTbFuncSet>();
            terminals::TbFuncSet = tb.get();
        }
        dlg = std::make_unique<Dialog>();
        dlg->show();
        QApplication::setActiveWindow(dlg.get());
        return dlg.get();
    }
    // The dialog shown; the log then holds only what follows.
    Dialog* open() {
        Dialog* d = showDialog();
        inv.clearLog();
        return d;
    }
    // Chooses a terminal in a combo as a person would.
    static void choose(QComboBox* c, const QString& name) {
        const int item = c->findText(name);
        ASSERT_GE(item, 0) << name.toStdString();
        c->setCurrentIndex(item);
        emit c->activated(item);
    }

    std::unique_ptr<terminals::TTbFuncSet> tb;
    std::unique_ptr<Dialog> dlg;
};

}  // namespace testing_ui
