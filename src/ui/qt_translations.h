#pragma once
// Qt's own texts (standard buttons, file and print dialogs) in the language the
// person chose, from the translations installed with Qt, and its widgets' locale.
#include <QLocale>
#include <QString>

namespace ui {

// The Qt language a language file is named after ("German" gives German), by
// Qt's English language names; AnyLanguage when none is.
QLocale::Language LanguageOfName(const QString& languageName);

// The locale that writes dates and numbers the way that language does: the
// system's own when it is of that language (keeping its country's forms), else
// the language's main one; the system's for an unknown name.
QLocale LocaleOfName(const QString& languageName);

// Qt's widgets in that language: its locale becomes the default one (dates and
// month names in Qt's dialogs; the program's own numbers keep the system's), and
// Qt's translations are installed in place of the ones installed before (none for
// English or an unknown name). True when a translation was found.
bool ApplyQtLanguage(const QString& languageName);

}  // namespace ui
