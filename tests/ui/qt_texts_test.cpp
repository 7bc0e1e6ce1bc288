// Qt's own texts: the standard buttons and dialogs speak the chosen language, and
// a file filter shows its pattern once.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QAbstractProxyModel>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <memory>

#include "support/temp_workdir.h"

#include "ui/message_box.h"
#include "ui/qt_translations.h"

namespace {

QString YesText() {
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    return box.button(QMessageBox::Yes)->text();
}

TEST(QtTexts, StandardButtonsFollowTheChosenLanguage) {
    EXPECT_EQ(ui::LanguageOfName("German"), QLocale::German);
    EXPECT_EQ(ui::LanguageOfName(" english "), QLocale::English);
    EXPECT_EQ(ui::LanguageOfName("Demo"), QLocale::AnyLanguage);

    ASSERT_TRUE(ui::ApplyQtLanguage("German")) << "Qt's translations are installed by scripts/setup.sh";
    EXPECT_EQ(YesText(), "&Ja");
    // Another language replaces the one before; English and unknown names use Qt's own.
    for (const char* language : {"English", "Demo"}) {
        EXPECT_FALSE(ui::ApplyQtLanguage(language));
        EXPECT_EQ(YesText(), "&Yes") << language;
    }
}

// Qt's widgets write dates the chosen language's way (month names in a file
// dialog); an unknown language keeps the system's locale.
TEST(QtTexts, WidgetsTakeTheChosenLanguagesLocale) {
    const struct {
        const char* language;
        QLocale::Language expected;
    } cases[] = {{"German", QLocale::German}, {"English", QLocale::English},
                 {"Demo", QLocale::system().language()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        ui::ApplyQtLanguage(c.language);
        EXPECT_EQ(QWidget().locale().language(), c.expected);
    }
    ui::ApplyQtLanguage("German");
    EXPECT_EQ(QWidget().locale().monthName(12, QLocale::ShortFormat), "Dez.");
    ui::ApplyQtLanguage(QString());
    EXPECT_EQ(QLocale(), QLocale::system());
}

// Qt's file dialog in German: its headers, type names and dates are wider than
// the English ones it sizes its columns for; each column beside the name shows
// its header and its texts whole.
TEST(QtTexts, TheFileDialogShowsItsColumnsWholeInGerman) {
    testing_ui::TempWorkDir work;
    work.write("Verzeichnis mit Namen/x.txt", "x");
    work.write("Parameterdaten.hqdt", "###");
    work.write("Tabelle.csv", "a,b");
    ASSERT_TRUE(ui::ApplyQtLanguage("German"));
    QWidget owner;
    owner.setGeometry(0, 0, 400, 300);
    owner.show();
    QApplication::setActiveWindow(&owner);
    ui::FileDialogRequest request;
    request.title = "Öffnen";
    request.directory = work.path();
    request.filter = "Parameterdaten(*.hqdt)|*.hqdt|Alle Dateien(*.*)|*.*";
    request.filterIndex = 2;
    const std::unique_ptr<QFileDialog> dlg = ui::makeFileDialog(request, false);
    EXPECT_EQ(dlg->parentWidget(), &owner);  // over the window that asked for it
    dlg->setViewMode(QFileDialog::Detail);
    dlg->show();
    auto* view = dlg->findChild<QTreeView*>("treeView");
    ASSERT_NE(view, nullptr) << "Qt's own widget dialog";
    ASSERT_TRUE(QTest::qWaitFor([view] { return view->model()->rowCount(view->rootIndex()) == 3; }, 5000));
    QApplication::processEvents();
    const QHeaderView* header = view->header();
    EXPECT_EQ(header->model()->headerData(3, Qt::Horizontal).toString(), "Änderungsdatum");
    const QFontMetrics fm(view->font());
    const QFontMetrics headerFm(header->font());
    for (int c = 1; c < header->count(); ++c) {
        const QString title = header->model()->headerData(c, Qt::Horizontal).toString();
        SCOPED_TRACE(title.toStdString());
        EXPECT_GE(header->sectionSize(c), headerFm.horizontalAdvance(title));
        EXPECT_GE(header->sectionSize(c), header->sectionSizeHint(c));
        for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row) {
            const QModelIndex i = view->model()->index(row, c, view->rootIndex());
            const QString text = i.data().toString();
            EXPECT_GE(view->columnWidth(c), fm.horizontalAdvance(text)) << text.toStdString();
            EXPECT_EQ(view->visualRect(i).width(), view->columnWidth(c));
        }
    }
    // The dates in German, whatever the system's locale.
    const auto* files = dlg->findChild<QFileSystemModel*>();
    ASSERT_NE(files, nullptr);
    const QString csv = work.file("Tabelle.csv");
    const QModelIndex csvRow = dlg->proxyModel()->mapFromSource(files->index(csv)).siblingAtColumn(3);
    EXPECT_EQ(csvRow.data().toString(),
              QLocale(QLocale::German).toString(QFileInfo(csv).lastModified(), QLocale::ShortFormat));
    dlg->reject();
    ui::ApplyQtLanguage(QString());
}

TEST(QtTexts, AFilterShowsItsPatternOnce) {
    EXPECT_EQ(ui::qtNameFilters("Parameterdaten(*.hqdt)|*.hqdt|Alle Dateien (*.*)|*.*|Texte|*.txt;*.csv"),
              (QStringList{"Parameterdaten (*.hqdt)", "Alle Dateien (*.*)", "Texte (*.txt *.csv)"}));
    // A description naming another pattern keeps it and gets its own.
    EXPECT_EQ(ui::qtNameFilters("Daten(*.dat)|*.hqdt"), QStringList{"Daten(*.dat) (*.hqdt)"});
}

}  // namespace
