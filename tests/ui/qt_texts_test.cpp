// Qt's own texts: the standard buttons and dialogs speak the chosen language, and
// a file filter shows its pattern once.
#include <gtest/gtest.h>

#include <QMessageBox>
#include <QPushButton>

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

    ASSERT_TRUE(ui::LoadQtTranslations("German")) << "Qt's translations are installed by scripts/setup.sh";
    EXPECT_EQ(YesText(), "&Ja");
    // Another language replaces the one before; English and unknown names use Qt's own.
    for (const char* language : {"English", "Demo"}) {
        EXPECT_FALSE(ui::LoadQtTranslations(language));
        EXPECT_EQ(YesText(), "&Yes") << language;
    }
}

TEST(QtTexts, AFilterShowsItsPatternOnce) {
    EXPECT_EQ(ui::qtNameFilters("Parameterdaten(*.hqdt)|*.hqdt|Alle Dateien (*.*)|*.*|Texte|*.txt;*.csv"),
              (QStringList{"Parameterdaten (*.hqdt)", "Alle Dateien (*.*)", "Texte (*.txt *.csv)"}));
    // A description naming another pattern keeps it and gets its own.
    EXPECT_EQ(ui::qtNameFilters("Daten(*.dat)|*.hqdt"), QStringList{"Daten(*.dat) (*.hqdt)"});
}

}  // namespace
