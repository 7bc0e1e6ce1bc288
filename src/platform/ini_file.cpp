#include "platform/ini_file.h"

#include <QByteArrayView>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <SimpleIni.h>

#include <vector>

// The file is kept as its lines. Our own scanner decides what each line means,
// the way the Windows profile routines read it; SimpleIni holds the lookup
// table built from that scan (first section and first key of a name win).
// A write edits the lines and writes them all back, so every line that is not
// changed keeps its bytes.

namespace platform {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

QByteArrayView trimmed(QByteArrayView v) {
    qsizetype b = 0;
    qsizetype e = v.size();
    while (b < e && isBlank(v[b])) ++b;
    while (e > b && isBlank(v[e - 1])) --e;
    return v.sliced(b, e - b);
}

// The same comparison as the lookup table's (ASCII letters fold).
bool sameName(QByteArrayView a, QByteArrayView b) {
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        char x = a[i];
        char y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

enum class Kind { Other, Blank, Comment, Section, Key };

struct LineInfo {
    Kind kind = Kind::Other;
    QByteArray name;   // section or key name
    QByteArray value;  // key lines: the value, blanks trimmed
};

// A line starting with "[" opens a section whose name runs to the first "]" or
// to the end of the line. A key line is "name=value"; a line without "=" or
// with an empty name is not a key. ";" and "#" start comments. A NUL ends what
// is read of a line.
LineInfo classify(QByteArrayView line) {
    LineInfo out;
    const qsizetype nul = line.indexOf('\0');
    if (nul >= 0) line = line.first(nul);
    qsizetype i = 0;
    while (i < line.size() && isBlank(line[i])) ++i;
    if (i == line.size()) {
        out.kind = Kind::Blank;
        return out;
    }
    const char c = line[i];
    if (c == ';' || c == '#') {
        out.kind = Kind::Comment;
        return out;
    }
    if (c == '[') {
        QByteArrayView rest = line.sliced(i + 1);
        const qsizetype close = rest.indexOf(']');
        if (close >= 0) rest = rest.first(close);
        out.kind = Kind::Section;
        out.name = trimmed(rest).toByteArray();
        return out;
    }
    const qsizetype eq = line.indexOf('=', i);
    if (eq < 0) return out;
    const QByteArrayView key = trimmed(line.sliced(i, eq - i));
    if (key.isEmpty()) return out;
    out.kind = Kind::Key;
    out.name = key.toByteArray();
    out.value = trimmed(line.sliced(eq + 1)).toByteArray();
    return out;
}

// Bytes that are UTF-8 are read as UTF-8; any other bytes as Latin-1, so that
// every name read from a file can be turned back into the same bytes.
QString decode(const char* s) {
    if (!s) return QString();
    const QByteArrayView v(s);
    QString u = QString::fromUtf8(v);
    if (u.toUtf8() == v) return u;
    return QString::fromLatin1(v);
}

bool hasLatin1Form(const QString& s) {
    bool wide = false;
    for (QChar c : s) {
        if (c.unicode() > 0xFF) return false;
        if (c.unicode() > 0x7F) wide = true;
    }
    return wide;  // pure ASCII is the same in both
}

// Line ends inside a written name or value would split the line.
QByteArray oneLine(QByteArray b) {
    b.replace('\r', ' ');
    b.replace('\n', ' ');
    return b;
}

constexpr char kBom[] = "\xEF\xBB\xBF";

}  // namespace

struct IniFile::Impl {
    QList<QByteArray> lines;     // without their line ends
    std::vector<LineInfo> info;  // one per line
    CSimpleIniA index{false, false, false};  // case-insensitive, single keys, no multi-line

    const LineInfo& at(qsizetype i) const { return info[static_cast<size_t>(i)]; }

    // The file's bytes as lines (LF or CR LF), then the lookup table.
    void take(const QByteArray& data) {
        lines = data.split('\n');
        if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
        for (QByteArray& l : lines)
            if (l.endsWith('\r')) l.chop(1);
        rebuild();
    }

    void rebuild() {
        index.Reset();
        info.clear();
        info.reserve(static_cast<size_t>(lines.size()));
        QByteArray section;
        bool live = false;  // the current section is the first of its name
        for (qsizetype i = 0; i < lines.size(); ++i) {
            QByteArrayView line(lines[i]);
            if (i == 0 && line.startsWith(kBom)) line = line.sliced(3);
            info.push_back(classify(line));
            const LineInfo& l = info.back();
            if (l.kind == Kind::Section) {
                section = l.name;
                live = index.GetSection(section.constData()) == nullptr;
                if (live) index.SetValue(section.constData(), nullptr, nullptr);
            } else if (l.kind == Kind::Key && live &&
                       index.GetValue(section.constData(), l.name.constData(), nullptr) == nullptr) {
                index.SetValue(section.constData(), l.name.constData(), l.value.constData());
            }
        }
    }

    // The bytes a name is stored under: its UTF-8 form, or its Latin-1 form
    // when that is what the file holds.
    QByteArray sectionName(const QString& s) const {
        QByteArray u = s.toUtf8();
        if (index.GetSection(u.constData()) || !hasLatin1Form(s)) return u;
        QByteArray l = s.toLatin1();
        return index.GetSection(l.constData()) ? l : u;
    }
    QByteArray keyName(const QByteArray& section, const QString& k) const {
        QByteArray u = k.toUtf8();
        if (index.GetValue(section.constData(), u.constData(), nullptr) || !hasLatin1Form(k)) return u;
        QByteArray l = k.toLatin1();
        return index.GetValue(section.constData(), l.constData(), nullptr) ? l : u;
    }

    qsizetype sectionLine(QByteArrayView name, qsizetype from = 0) const {
        for (qsizetype i = from; i < lines.size(); ++i)
            if (at(i).kind == Kind::Section && sameName(at(i).name, name))
                return i;
        return -1;
    }
    // One past the section's last line: the next section line or the end.
    qsizetype sectionEnd(qsizetype header) const {
        qsizetype i = header + 1;
        while (i < lines.size() && at(i).kind != Kind::Section) ++i;
        return i;
    }
    qsizetype keyLine(qsizetype header, qsizetype end, QByteArrayView key) const {
        for (qsizetype i = header + 1; i < end; ++i)
            if (at(i).kind == Kind::Key && sameName(at(i).name, key))
                return i;
        return -1;
    }
    // After the section's last line that is neither blank nor a comment, so the
    // blank lines and comments before the next section stay with it.
    qsizetype insertPoint(qsizetype header, qsizetype end) const {
        qsizetype last = header;
        for (qsizetype i = header + 1; i < end; ++i) {
            const Kind k = at(i).kind;
            if (k != Kind::Blank && k != Kind::Comment) last = i;
        }
        return last + 1;
    }

    // Writes the given lines with CR LF and makes them the file's lines; a
    // failed write leaves both the file and these lines as they were.
    bool store(const QString& path, QList<QByteArray> next) {
        qsizetype size = 0;
        for (const QByteArray& l : next) size += l.size() + 2;
        QByteArray out;
        out.reserve(size);
        for (const QByteArray& l : next) {
            out += l;
            out += "\r\n";
        }
        if (path.isEmpty()) return false;
        QSaveFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(out) != out.size() || !f.commit()) return false;
        lines = std::move(next);
        rebuild();
        return true;
    }
};

bool parseProfileInt(const QString& raw, int& out) {
    const QString t = raw.trimmed();
    const qsizetype n = t.size();
    qsizetype i = 0;
    bool neg = false;
    if (i < n && (t[i] == '-' || t[i] == '+')) {
        neg = t[i] == '-';
        ++i;
    }
    unsigned base = 10;
    if (i < n && t[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < n && t[i] == '0' && (t[i + 1] == 'x' || t[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    if (i == n) return false;
    const quint64 limit = base == 16 ? 0xFFFFFFFFu : (neg ? 0x80000000u : 0x7FFFFFFFu);
    quint64 v = 0;
    for (; i < n; ++i) {
        const char16_t c = t[i].unicode();
        unsigned digit = 0;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return false;
        v = v * base + digit;
        if (v > limit) return false;
    }
    quint32 bits = static_cast<quint32>(v);
    if (neg) bits = 0u - bits;
    out = static_cast<qint32>(bits);  // two's complement, as C++20 defines it
    return true;
}

IniFile::IniFile(const QString& path) : path_(path), d_(std::make_unique<Impl>()) { reload(); }

IniFile::IniFile(IniBytes bytes) : d_(std::make_unique<Impl>()) { d_->take(bytes.data); }
IniFile::~IniFile() = default;

bool IniFile::exists() const { return QFileInfo::exists(path_); }

void IniFile::reload() {
    if (path_.isEmpty()) return;  // bytes from memory stay as they were
    QFile f(path_);
    d_->take(f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray());
}

QString IniFile::readString(const QString& section, const QString& key, const QString& def) const {
    const QByteArray s = d_->sectionName(section);
    const char* v = d_->index.GetValue(s.constData(), d_->keyName(s, key).constData(), nullptr);
    if (!v) return def;
    QString t = decode(v);
    // The profile routines drop one pair of enclosing quotes.
    if (t.size() >= 2 && ((t.startsWith('"') && t.endsWith('"')) || (t.startsWith('\'') && t.endsWith('\''))))
        t = t.mid(1, t.size() - 2);
    return t;
}

int IniFile::readInteger(const QString& section, const QString& key, int def) const {
    int v = 0;
    return parseProfileInt(readString(section, key, QString()), v) ? v : def;
}

bool IniFile::readBool(const QString& section, const QString& key, bool def) const {
    return readInteger(section, key, def ? 1 : 0) != 0;
}

bool IniFile::sectionExists(const QString& section) const {
    return d_->index.GetSection(d_->sectionName(section).constData()) != nullptr;
}

bool IniFile::valueExists(const QString& section, const QString& key) const {
    const QByteArray s = d_->sectionName(section);
    return d_->index.GetValue(s.constData(), d_->keyName(s, key).constData(), nullptr) != nullptr;
}

QStringList IniFile::sections() const {
    CSimpleIniA::TNamesDepend names;
    d_->index.GetAllSections(names);
    names.sort(CSimpleIniA::Entry::LoadOrder());
    QStringList out;
    for (const auto& n : names)
        if (n.pItem && *n.pItem) out << decode(n.pItem);
    return out;
}

QStringList IniFile::sectionKeys(const QString& section) const {
    CSimpleIniA::TNamesDepend names;
    d_->index.GetAllKeys(d_->sectionName(section).constData(), names);
    names.sort(CSimpleIniA::Entry::LoadOrder());
    QStringList out;
    for (const auto& n : names) out << decode(n.pItem);
    return out;
}

QStringList IniFile::sectionValues(const QString& section) const {
    QStringList out;
    for (const QString& k : sectionKeys(section)) out << k + "=" + readString(section, k, QString());
    return out;
}

bool IniFile::writeString(const QString& section, const QString& key, const QString& value) {
    const Impl& d = *d_;
    const QByteArray s = d.sectionName(section);
    const QByteArray k = d.keyName(s, key);
    const QByteArray v = oneLine(value.toUtf8());
    QList<QByteArray> next = d.lines;
    const qsizetype header = d.sectionLine(s);
    if (header < 0) {
        next << '[' + oneLine(s) + ']' << oneLine(k) + '=' + v;
    } else {
        const qsizetype end = d.sectionEnd(header);
        const qsizetype line = d.keyLine(header, end, k);
        if (line < 0)
            next.insert(d.insertPoint(header, end), oneLine(k) + '=' + v);
        else if (d.at(line).value != v)
            next[line] = d.at(line).name + '=' + v;
    }
    return d_->store(path_, std::move(next));
}

bool IniFile::writeInteger(const QString& section, const QString& key, int value) {
    return writeString(section, key, QString::number(value));
}

bool IniFile::writeBool(const QString& section, const QString& key, bool value) {
    return writeString(section, key, value ? "1" : "0");
}

bool IniFile::eraseSection(const QString& section) {
    const Impl& d = *d_;
    const QByteArray s = d.sectionName(section);
    if (d.sectionLine(s) < 0) return true;
    // Every section of the name goes, from the last one up so that the line
    // numbers of the ones before stay valid.
    std::vector<std::pair<qsizetype, qsizetype>> spans;
    for (qsizetype h = d.sectionLine(s); h >= 0; h = d.sectionLine(s, h + 1)) spans.emplace_back(h, d.sectionEnd(h));
    QList<QByteArray> next = d.lines;
    for (auto it = spans.rbegin(); it != spans.rend(); ++it) next.remove(it->first, it->second - it->first);
    return d_->store(path_, std::move(next));
}

bool IniFile::deleteKey(const QString& section, const QString& key) {
    const Impl& d = *d_;
    const QByteArray s = d.sectionName(section);
    const QByteArray k = d.keyName(s, key);
    const qsizetype header = d.sectionLine(s);
    if (header < 0) return true;
    const qsizetype end = d.sectionEnd(header);
    if (d.keyLine(header, end, k) < 0) return true;
    // Every line of the key in that section, so that no later one shows through.
    QList<QByteArray> next = d.lines;
    for (qsizetype i = end - 1; i > header; --i)
        if (d.at(i).kind == Kind::Key && sameName(d.at(i).name, k))
            next.remove(i);
    return d_->store(path_, std::move(next));
}

}  // namespace platform
