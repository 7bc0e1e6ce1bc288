/*
 * Turns text into numbers through one strict parser; the other parsing functions, except
 * LeadingInteger, only choose which decimal mark it accepts or refuse a text beforehand. The
 * system's locale and decimal point sit in one shared cache, filled on first use.
 * SystemSettingsChanged marks that cache stale and raises the epoch.
 */
#include "store/cell_number.h"

#include <QByteArray>
#include <QLocale>
#include <charconv>
#include <cmath>

#include "store/run_state.h"

namespace store {

std::optional<double> ParseNumber(const QString& text, QChar decimalPoint) {
    QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    if (decimalPoint != QLatin1Char('.')) {
        // Either point is taken, but not both in one text.
        if (t.contains(QLatin1Char('.')) && t.contains(decimalPoint)) return std::nullopt;
        // "1,5" becomes "1.5"; "1,2,3" becomes "1.2.3", which fails below because parsing stops at
        // the second point.
        t.replace(decimalPoint, QLatin1Char('.'));
    }
    for (const QChar c : t) {
        // A character outside Latin-1 gives 0 here and is refused. Without this filter from_chars
        // would accept "inf" and "nan".
        const char l = c.toLatin1();
        const bool ok = (l >= '0' && l <= '9') || l == '.' || l == '-' || l == '+' || l == 'e' || l == 'E';
        if (!ok) return std::nullopt;
    }
    const QByteArray bytes = t.toLatin1();
    const char* p = bytes.constData();
    const char* end = p + bytes.size();
    // from_chars takes no leading "+".
    if (*p == '+') {
        ++p;
        // With the plus skipped, "+-5" would otherwise parse as -5.
        if (p == end || *p == '-' || *p == '+') return std::nullopt;
    }
    double v = 0;
    const auto [stop, ec] = std::from_chars(p, end, v);
    // stop must reach the end, or "1-2" would pass as 1. A number too large for a double, such as
    // "1e999", sets ec.
    if (ec != std::errc() || stop != end || !std::isfinite(v)) return std::nullopt;
    return v;
}

namespace {
// Building the system locale costs more than parsing a number, and the table
// parses thousands of them per refresh.
struct SystemSettings {
    bool known = false;
    QLocale locale{QLocale::c()};
    QChar point{QLatin1Char('.')};
};
SystemSettings& settings() {
    static SystemSettings s;
    return s;
}
const SystemSettings& knownSettings() {
    SystemSettings& s = settings();
    if (!s.known) {
        s.locale = QLocale::system();
        const QString p = s.locale.decimalPoint();
        // The point is a single QChar, so a system mark of any other length falls back to ".".
        s.point = p.size() == 1 ? p.at(0) : QLatin1Char('.');
        s.known = true;
    }
    return s;
}
}  // namespace

QChar SystemDecimalPoint() { return knownSettings().point; }
const QLocale& SystemLocale() { return knownSettings().locale; }

namespace detail {
int systemSettingsEpoch = 0;
}

void SystemSettingsChanged() {
    // Only marks the cache stale. The next reader refills the same object, so a reference from
    // SystemLocale stays valid but then shows the new settings.
    settings().known = false;
    ++detail::systemSettingsEpoch;
}

std::optional<double> ParseNumber(const QString& text) { return ParseNumber(text, SystemDecimalPoint()); }

std::optional<double> TypedNumber(const QString& text) {
    if (const std::optional<double> v = ParseNumber(text)) return v;
    // Reached when the system's own point is not the comma but the shown language uses one: "1,5"
    // gives 1.5.
    if (DecimalComma) return ParseNumber(text, QLatin1Char(','));
    return std::nullopt;
}

namespace {
QChar otherDecimalMark() { return DecimalComma ? QLatin1Char('.') : QLatin1Char(','); }
}  // namespace

bool InOtherDecimalMark(const QString& text) {
    return text.contains(otherDecimalMark()) && ParseNumber(text, otherDecimalMark());
}

std::optional<double> EnteredNumber(const QString& text) {
    // This must come before TypedNumber, which accepts "." in every language and would read
    // "1.000" as 1.
    if (text.contains(otherDecimalMark())) return std::nullopt;
    return TypedNumber(text);
}

double LeadingInteger(const QString& text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text.at(i).isSpace()) ++i;
    bool negative = false;
    if (i < n && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    // Summed as a double, so a long run of digits loses precision instead of overflowing an
    // integer.
    double v = 0;
    for (; i < n && text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9'); ++i)
        v = v * 10 + (text.at(i).unicode() - '0');
    // "-0" gives plain 0, not negative zero.
    return negative && v != 0 ? -v : v;
}

}  // namespace store
