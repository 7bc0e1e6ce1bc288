// The parameter table as a person meets it on the demo types at its default
// size: every value and limit whole in its cell in both notations, a long name
// whole as a tooltip where the pointer rests, and a window that never covers the
// main window maximised.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QHash>
#include <QScopeGuard>
#include <QStyleFactory>
#include <QTest>
#include <QToolTip>

#include "store/para_store.h"
#include "store/run_state.h"
#include "support/scripted_ui.h"
#include "support/store_fixture.h"
#include "table/data_form.h"
#include "table/parameter_table.h"
#include "ui/form_style.h"

using namespace table;
using namespace store;
using testing_ui::TempWorkDir;

namespace {

struct DemoType {
    const char* type;
    const char* cpu;
};
const DemoType kDemoTypes[] = {{"QV7", "100"}, {"QV7", "110"}, {"QM3", "200"}, {"QL2", "090"}};

// Every capacity file of a demo type, as "2-1A5".
QStringList capacitiesOf(const TempWorkDir& work, const DemoType& t) {
    QStringList out;
    const QDir dir(work.file(QStringLiteral("dat/%1(%2)").arg(t.type, t.cpu)));
    for (const QString& f : dir.entryList({QStringLiteral("*.cap")}, QDir::Files, QDir::Name))
        out << f.mid(int(qstrlen(t.type)), f.size() - int(qstrlen(t.type)) - 4);
    return out;
}

class TableDisplay : public ::testing::Test {
protected:
    void TearDown() override { close(); }
    bool open(const DemoType& t, const QString& capacity, const QString& language) {
        close();
        if (!testing_ui::loadDemoType(work, t.type, t.cpu, capacity, language)) return false;
        DisplayRange = LastUserIndex;
        Parameter = new TParameter;
        Parameter->show();
        return QTest::qWaitForWindowExposed(Parameter);
    }
    void close() {
        delete Parameter;
        Parameter = nullptr;
        testing_ui::destroyDataForm();
    }
    ui::StringGrid* grid() const { return Parameter->StringGrid1; }
    // The width a cell's text is drawn in: the column less its grid line.
    int cellWidth(int col) const { return grid()->columnWidth(col) - (grid()->showGrid() ? 1 : 0); }
    // Every user parameter's flag column set to `text`, as the table's own
    // commands write it.
    void setFlags(int col, const QString& text) {
        ParaStore::Batch batch(*Parameters->Store, ParaStore::Values);
        for (int i = 0; i <= DisplayRange; ++i) Parameters->Store->setValue(col, i + 1, text);
    }

    enum class Values { Shipped, Low, High };
    // Every user parameter's value as loaded, or at its low or high limit.
    void setValues(Values v) {
        if (v == Values::Shipped) return;
        ParaStore& s = *Parameters->Store;
        ParaStore::Batch batch(s, ParaStore::Values);
        for (int i = 0; i <= DisplayRange; ++i) {
            const std::optional<double> limit = v == Values::Low ? s.lowLimitIfNumber(i) : s.highLimitIfNumber(i);
            if (limit) s.setValue(UP_Value, i + 1, QString::number(qint64(*limit)));
        }
    }

    // Each value as shipped and at either limit, decimal and hexadecimal, as read
    // and as typed (bold): the value and limits whole in their cells.
    void expectShownWhole(const QString& where) {
        for (const Values values : {Values::Shipped, Values::Low, Values::High}) {
            setValues(values);
            for (const char* hex : {"0", "1"}) {
                setFlags(UP_HexIndex, hex);
                for (const char* written : {"0", "1"}) {
                    setFlags(UP_WriteIndex, written);
                    for (int row = 1; row < grid()->rowCount(); ++row) {
                        for (int col = 3; col <= 5; ++col) {
                            const int width = cellWidth(col);
                            const TParameter::CellText shown = Parameter->CellTextAt(col, row, width);
                            ASSERT_EQ(shown.text, grid()->cell(col, row).trimmed());
                            if (col == 3 && hex == QLatin1String("1")) {
                                ASSERT_TRUE(shown.text.startsWith('h')) << shown.text.toStdString();
                            }
                            EXPECT_LE(advance(shown.font, shown.text), width)
                                << where.toStdString() << " F" << grid()->cell(1, row).toStdString() << " column "
                                << col << " \"" << shown.text.toStdString() << "\"";
                        }
                    }
                }
            }
        }
    }

    // A text's width in a font, measured once: the same few values and limits
    // stand in many rows, and shaping one is slow under the sanitizers.
    qreal advance(const QFont& font, const QString& text) {
        const std::pair<QFont, QString> key{font, text};
        auto it = measured.constFind(key);
        if (it == measured.cend()) it = measured.insert(key, QFontMetricsF(font).horizontalAdvance(text));
        return *it;
    }

    TempWorkDir work;
    testing_ui::ScriptedUi script;
    QHash<std::pair<QFont, QString>, qreal> measured;
};

// With the test's own font and with the program's, as a window manager shows it.
TEST_F(TableDisplay, EveryValueAndLimitOfEveryDemoTypeFitsItsCellAtTheDefaultSize) {
    work.copyDemoData();
    const QFont testFont = QApplication::font();
    const auto restoreFont = qScopeGuard([&] {
        QApplication::setFont(testFont);
        QApplication::setStyle(QStyleFactory::create("Fusion"));
    });
    for (const bool formFont : {false, true}) {
        if (formFont) ui::ApplyFormLook();
        for (const char* language : {"English", "German"}) {
            for (const DemoType& t : kDemoTypes) {
                const QStringList capacities = capacitiesOf(work, t);
                ASSERT_FALSE(capacities.isEmpty()) << t.type;
                for (const QString& capacity : capacities) {
                    ASSERT_TRUE(open(t, capacity, language)) << t.type << " " << capacity.toStdString();
                    expectShownWhole(QStringLiteral("%1(%2) %3 %4%5")
                                         .arg(t.type, t.cpu, capacity, language, formFont ? " form font" : ""));
                }
            }
        }
    }
}

// The pointer rests on a function name cut in its cell: the whole name shows as
// its tooltip; on a name that fits, nothing shows.
TEST_F(TableDisplay, ALongNameShowsWholeWhereThePointerRests) {
    struct Case {
        const char* language;
        const char* longName;   // cut at the default size
        const char* shortName;  // whole at the default size
    };
    for (const Case& c : {Case{"English", "0105", "0011"}, Case{"German", "0253", "0011"}}) {
        ASSERT_TRUE(open(kDemoTypes[0], "2-1A5", c.language));
        QApplication::setActiveWindow(Parameter);
        ASSERT_TRUE(QTest::qWaitForWindowActive(Parameter));
        QWidget* viewport = grid()->viewport();
        const auto rest = [&](const char* comNo) {
            const int row = Parameter->FindGridRow(FindParaIndex(comNo)) + 1;
            const QModelIndex cell = grid()->model()->index(row, 2);
            grid()->scrollTo(cell);
            const QRect r = grid()->visualRect(cell);
            // In from the neighbouring cell, as a hand moves the pointer.
            QTest::mouseMove(viewport, r.center() - QPoint(0, r.height()));
            QTest::mouseMove(viewport, r.center());
            return ParaCell(PD_FName, FindParaIndex(comNo));
        };
        const QString name = rest(c.longName);
        ASSERT_LT(cellWidth(2), QFontMetrics(grid()->font()).horizontalAdvance(name)) << c.longName << " is not cut";
        EXPECT_TRUE(QTest::qWaitFor([&] { return QToolTip::isVisible() && QToolTip::text() == name; }, 5000))
            << c.language << ": " << QToolTip::text().toStdString();

        rest(c.shortName);
        EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 5000));
        QToolTip::hideText();
    }
}

// The window offers the system menu and minimise, no maximise; a window manager
// that maximises it anyway gets it back at its own size.
TEST_F(TableDisplay, TheWindowDoesNotStayMaximised) {
    ASSERT_TRUE(open(kDemoTypes[0], "2-1A5", "English"));
    const Qt::WindowFlags flags = Parameter->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowSystemMenuHint);
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    const QRect before = Parameter->geometry();
    Parameter->setWindowState(Qt::WindowMaximized);
    EXPECT_TRUE(QTest::qWaitFor([] { return !(Parameter->windowState() & Qt::WindowMaximized); }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Parameter->geometry() == before; }, 5000))
        << Parameter->geometry().width() << " x " << Parameter->geometry().height();
    EXPECT_TRUE(Parameter->isVisible());
}

}  // namespace
