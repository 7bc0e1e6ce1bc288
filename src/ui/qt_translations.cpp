/*
 * Switches Qt's own texts and its default locale to a language given by its English name.
 * ApplyQtLanguage resolves the name, sets the locale and loads the catalogues; the translators
 * live in one static list, because Qt keeps only pointers to them.
 */
#include "ui/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>
#include <vector>

namespace ui {

namespace {

std::vector<std::unique_ptr<QTranslator>>& installed() {
    static std::vector<std::unique_ptr<QTranslator>> t;
    return t;
}

}  // namespace

QLocale::Language LanguageOfName(const QString& languageName) {
    const QString name = languageName.trimmed();
    if (name.isEmpty()) return QLocale::AnyLanguage;
    // Starting after C keeps the name "C" from matching, so it counts as unknown.
    for (int l = QLocale::C + 1; l <= QLocale::LastLanguage; ++l) {
        const auto language = static_cast<QLocale::Language>(l);
        if (QLocale::languageToString(language).compare(name, Qt::CaseInsensitive) == 0) return language;
    }
    return QLocale::AnyLanguage;
}

QLocale LocaleOfName(const QString& languageName) {
    const QLocale::Language language = LanguageOfName(languageName);
    const QLocale system = QLocale::system();
    if (language == QLocale::AnyLanguage || system.language() == language) return system;
    return QLocale(language);
}

bool ApplyQtLanguage(const QString& languageName) {
    // The old translators leave the application before they are destroyed, and even a switch to
    // English clears them.
    for (const auto& t : installed()) QCoreApplication::removeTranslator(t.get());
    installed().clear();
    QLocale::setDefault(LocaleOfName(languageName));
    const QLocale::Language language = LanguageOfName(languageName);
    if (language == QLocale::AnyLanguage || language == QLocale::English) return false;
    const QLocale locale(language);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    bool any = false;
    // qtbase holds the widgets' texts; qtserialport a few link messages.
    for (const char* catalogue : {"qtbase", "qtserialport"}) {
        auto t = std::make_unique<QTranslator>();
        // For German this looks for "qtbase_de" in Qt's folder; a missing catalogue is skipped
        // without stopping the other.
        if (!t->load(locale, QString::fromLatin1(catalogue), QStringLiteral("_"), folder)) continue;
        QCoreApplication::installTranslator(t.get());
        // Moving the owner leaves the translator at the same address, so Qt's pointer stays valid.
        installed().push_back(std::move(t));
        any = true;
    }
    return any;
}

}  // namespace ui
