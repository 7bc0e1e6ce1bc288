/*
 * Supplies English texts from compiled-in literals, so they need no file. The message list is
 * built dense from a sparse table, which lets callers index it by message number.
 */
#include "store/builtin_texts.h"

#include <QDir>
#include <utility>

namespace store {

QStringList BuiltInMessages() {
    static const std::pair<int, const char*> kTexts[] = {
        {0, "Confirmation"},
        {2, "Communication with the inverter is not possible. Check the serial port, the cable and the "
            "communication settings."},
        {4, "The value is out of range."},
        {6, "The inverter type data file cannot be opened. Please select a type data file."},
        {7, "The inverter capacity data file cannot be opened. Please select a capacity data file."},
        {8, "Parameter data error."},
        {9, "The data is incorrect."},
        {10, "The entered value is not a number."},
        {28, "The serial port cannot be opened."},
        {55, "(none)"},
        {93, "No usable data file was chosen. The program cannot continue."},
        {105, "The inverter did not answer in time."},
    };
    QStringList list;
    // Every position must exist before the next loop assigns by index, as list[n] does not grow
    // the list. A text numbered above 105 needs this bound raised with it.
    for (int i = 0; i <= 105; ++i) list << QStringLiteral("-");
    // Read as Latin-1, so a table text must keep to those characters.
    for (const auto& [n, text] : kTexts) list[n] = QString::fromLatin1(text);
    return list;
}

QString LanguageFileMissingText(const QString& path) {
    return QStringLiteral("The language file \"%1\" cannot be read. English texts are used.")
        .arg(QDir::toNativeSeparators(path));
}

QString BuiltInCaption() { return QStringLiteral("HQDT284"); }

}  // namespace store
