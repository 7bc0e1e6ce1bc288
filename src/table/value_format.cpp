/*
 * Converts numbers to text, to 32-bit patterns and back, doing the rounding on decimal digits
 * instead of on the binary value. FixedText is the centre: FormatDisplay, ShownFixed and EditText
 * choose the number of decimals and send finite values through it, then put in the decimal mark.
 * The hexadecimal pair rests in the same way on RawToBits and RawFromBits. The only shared state
 * is store::DecimalComma, read by the shown and stored mark functions; FormatDisplay takes its
 * comma as an argument instead.
 */
#include "table/value_format.h"

#include "store/run_state.h"

#include <QLocale>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

namespace table {

namespace value_format {

int Decimals(const QString& tmul) {
    if (tmul == "#.#" || tmul == "#.x") return 1;
    if (tmul == "#.##" || tmul == "#.xx" || tmul == "#.#x") return 2;
    if (tmul == "#.###" || tmul == "#.xxx" || tmul == "#.#xx" || tmul == "#.##x") return 3;
    return 0;
}

namespace {

// Fixed-point digits of |v| (finite) with `decimals` places. The value is first
// taken to 15 significant digits, so that a raw value divided by its scale
// (31 / 10 = 3.1000000000000001) rounds as the decimal number it stands for.
std::string fixedDigits(double v, int decimals, bool& allZero) {
    // One digit, the point and fourteen digits fill buf[0] to buf[15], the "e" is buf[16], and the
    // exponent with its sign starts at buf[17]; the offsets below depend on the 14 in the format.
    // 6055 / 100 gives "6.05500000000000e+01", so the mantissa is "605500000000000" and the
    // exponent 1.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(v));
    // buf: d.dddddddddddddde[+-]xx
    std::string mantissa(1, buf[0]);
    mantissa.append(buf + 2, 14);
    const int exp = std::atoi(buf + 17);

    std::string whole, frac;
    if (exp >= 0) {
        // The point falls after exp + 1 digits: exponent 1 splits "6055..." into "60" and "55...".
        // From exponent 15 on, the 15 digits no longer reach the point and zeros fill the gap.
        if (exp + 1 <= static_cast<int>(mantissa.size())) {
            whole = mantissa.substr(0, exp + 1);
            frac = mantissa.substr(exp + 1);
        } else {
            whole = mantissa + std::string(exp + 1 - mantissa.size(), '0');
        }
    } else {
        whole = "0";
        // A negative exponent puts -exp - 1 zeros before the digits: 0.05 has exponent -2, so one
        // zero precedes "5000...".
        frac = std::string(-exp - 1, '0') + mantissa;
    }

    if (static_cast<int>(frac.size()) > decimals) {
        // The first dropped digit alone decides, so 60.55 with one decimal looks at the second "5"
        // and goes up to 60.6. It must be read before the resize cuts it off. With 0 decimals the
        // loop below does not run and the carry goes straight to the whole part.
        const bool up = frac[decimals] >= '5';
        frac.resize(decimals);
        if (up) {
            int i = decimals - 1;
            for (; i >= 0; --i) {
                if (frac[i] != '9') {
                    ++frac[i];
                    break;
                }
                frac[i] = '0';
            }
            // All kept decimals were 9, or there are none, so the carry moves into the whole part.
            // 9.96 with one decimal turns its decimal into "0" and its whole "9" into "0", then
            // gets a "1" in front: "10.0".
            if (i < 0) {
                int j = static_cast<int>(whole.size()) - 1;
                for (; j >= 0 && whole[j] == '9'; --j) whole[j] = '0';
                if (j < 0)
                    whole.insert(whole.begin(), '1');
                else
                    ++whole[j];
            }
        }
    } else {
        frac.append(decimals - frac.size(), '0');
    }

    // Tested after rounding, so that FixedText can drop the minus of -0.04 with one decimal, which
    // gives "0.0".
    allZero = whole.find_first_not_of('0') == std::string::npos && frac.find_first_not_of('0') == std::string::npos;
    return decimals > 0 ? whole + '.' + frac : whole;
}

}  // namespace

// A negative number of decimals counts as 0, since fixedDigits uses it as an index and a length.
// The digits come from the absolute value, so the sign is added here.
QString FixedText(double v, int decimals) {
    bool allZero = false;
    QString text = QString::fromLatin1(fixedDigits(v, std::max(decimals, 0), allZero));
    if (v < 0 && !allZero) text.prepend(QLatin1Char('-'));
    return text;
}

QString FormatDisplay(double display, const QString& tmul, bool decimalComma) {
    QString text;
    // These two cases must come before FixedText, because fixedDigits cuts its buffer at fixed
    // places and needs real digits there.
    if (std::isnan(display)) {
        text = "NAN";
    } else if (std::isinf(display)) {
        text = display < 0 ? "-INF" : "INF";
    } else {
        text = FixedText(display, Decimals(tmul));
    }
    text = text.rightJustified(8, QLatin1Char(' '));
    if (decimalComma) {
        const qsizetype dot = text.indexOf(QLatin1Char('.'));
        if (dot >= 0) text[dot] = QLatin1Char(',');
    }
    return text;
}

Clamped Clamp(double value, double low, double high) {
    // NaN fails both comparisons and comes back unchanged with outOfRange false. If low lies above
    // high, a value above high still gets high.
    if (high < value) return {high, true};
    if (value < low) return {low, true};
    return {value, false};
}

std::optional<quint32> RawToBits(double raw) {
    if (!std::isfinite(raw)) return std::nullopt;
    char buf[64];
    // Fifteen digits remove the residue of scaling: 3.0000000000000004 prints as "3" and is
    // accepted.
    const int len = std::snprintf(buf, sizeof buf, "%.15g", raw);
    if (len <= 0 || len >= static_cast<int>(sizeof buf)) return std::nullopt;
    long long n = 0;
    const auto [stop, ec] = std::from_chars(buf, buf + len, n);
    // The whole text must be an integer. "2.5" stops at the point and "1e+15" at the "e", so both
    // are refused.
    if (ec != std::errc() || stop != buf + len) return std::nullopt;
    if (n < std::numeric_limits<qint32>::min() || n > static_cast<long long>(std::numeric_limits<quint32>::max()))
        return std::nullopt;
    // The conversion wraps modulo 2^32: -1 becomes 4294967295. Both raw values share that pattern,
    // so RawFromBits needs isSigned to tell them apart.
    return static_cast<quint32>(n);
}

double RawFromBits(quint32 bits, bool isSigned) {
    return isSigned ? static_cast<double>(static_cast<qint32>(bits)) : static_cast<double>(bits);
}

std::optional<QString> RawToHex(double raw) {
    const std::optional<quint32> bits = RawToBits(raw);
    if (!bits) return std::nullopt;
    return QString::number(*bits, 16).toUpper();
}

std::optional<double> HexToRaw(const QString& digits, bool isSigned) {
    if (digits.isEmpty()) return std::nullopt;
    quint32 n = 0;
    int significant = 0;
    for (const QChar c : digits) {
        const ushort u = c.unicode();
        int d;
        if (u >= '0' && u <= '9')
            d = u - '0';
        else if (u >= 'A' && u <= 'F')
            d = u - 'A' + 10;
        else if (u >= 'a' && u <= 'f')
            d = u - 'a' + 10;
        else
            return std::nullopt;
        // Leading zeros do not count towards the eight digits, so "00000000FF" is accepted and
        // "100000000" is refused. This limit also keeps n from overflowing. A text of zeros only
        // yields 0.
        if (significant == 0 && d == 0) continue;
        if (++significant > 8) return std::nullopt;
        n = n * 16 + static_cast<quint32>(d);
    }
    // The sign is bit 31 of the full pattern: with isSigned, "FFFFFFFF" is -1 but "FFFF" is 65535.
    return RawFromBits(n, isSigned);
}

QChar ShownDecimalPoint() { return store::DecimalComma ? QLatin1Char(',') : QLatin1Char('.'); }

QString WithShownDecimalPoint(QString text) {
    if (store::DecimalComma) text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text;
}

QString WithStoredDecimalPoint(QString text) {
    // Every comma is replaced, so the text must hold no group separators. With a decimal point in
    // use the text passes through as it is.
    if (store::DecimalComma) text.replace(QLatin1Char(','), QLatin1Char('.'));
    return text;
}

QString ShownFixed(double v, int decimals) { return WithShownDecimalPoint(FixedText(v, decimals)); }

QString EditText(double v, int decimals) {
    const double mag = std::fabs(v);
    // Values below 1 count as one whole digit, which also keeps log10 away from zero.
    const int intDigits = mag < 1 ? 1 : static_cast<int>(std::floor(std::log10(mag))) + 1;
    // Decimals give way to whole digits: 123456.78 with two decimals has six whole digits, leaves
    // room for one and shows 123456.8. With eight whole digits the room is -1, held at 0; whole
    // digits are not cut.
    const int shown = std::clamp(std::min(decimals, 7 - intDigits), 0, std::max(decimals, 0));
    if (!std::isfinite(v)) return QString::number(v, 'f', shown);
    return WithShownDecimalPoint(FixedText(v, shown));
}

}  // namespace value_format

}  // namespace table
