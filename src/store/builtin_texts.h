#pragma once
// Texts built into the program for the time before a language file is loaded, and
// for a language file that cannot be read: the start must still be able to say
// what went wrong.
#include <QString>
#include <QStringList>

namespace store {

// The message list used when the language file has no messages: the messages a
// start and a type load can show, in English; every other position reads "-".
QStringList BuiltInMessages();

// The box shown when the language file cannot be read (text and caption).
QString LanguageFileMissingText(const QString& path);
QString BuiltInCaption();

}  // namespace store
