#pragma once
// Qt's own texts (standard buttons, file and print dialogs) in the language the
// person chose, from the translations installed with Qt.
#include <QLocale>
#include <QString>

namespace ui {

// The Qt language a language file is named after ("German" gives German), by
// Qt's English language names; AnyLanguage when none is.
QLocale::Language LanguageOfName(const QString& languageName);

// Installs Qt's translations for that language in place of the ones installed
// before (none for English or an unknown name). True when a translation was found.
bool LoadQtTranslations(const QString& languageName);

}  // namespace ui
