#pragma once
// Captions of one window from its section of the language file, each with the
// caller's default for a missing key.
#include "platform/ini_file.h"

namespace ui {

class LanguageSection {
public:
    LanguageSection(const QString& langFile, const QString& section) : ini_(langFile), section_(section) {}
    QString text(const QString& key, const QString& def) const { return ini_.readString(section_, key, def); }
    QStringList keys() const { return ini_.sectionKeys(section_); }

private:
    platform::IniFile ini_;
    QString section_;
};

}  // namespace ui
