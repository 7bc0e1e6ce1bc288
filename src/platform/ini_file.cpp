#include "platform/ini_file.h"

#include <QByteArrayView>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSaveFile>
#include <SimpleIni.h>

#include <vector>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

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

namespace {

struct Content {
    QList<QByteArray> lines;     // without their line ends
    std::vector<LineInfo> info;  // one per line
    CSimpleIniA index{false, false, false};  // case-insensitive, single keys, no multi-line

    const LineInfo& at(qsizetype i) const { return info[static_cast<size_t>(i)]; }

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

    // The file's bytes for the given lines, with CR LF.
    static QByteArray bytesOf(const QList<QByteArray>& next) {
        qsizetype size = 0;
        for (const QByteArray& l : next) size += l.size() + 2;
        QByteArray out;
        out.reserve(size);
        for (const QByteArray& l : next) {
            out += l;
            out += "\r\n";
        }
        return out;
    }
};

std::shared_ptr<const Content> parse(const QByteArray& data) {
    auto c = std::make_shared<Content>();
    c->lines = data.split('\n');
    if (!c->lines.isEmpty() && c->lines.last().isEmpty()) c->lines.removeLast();
    for (QByteArray& l : c->lines)
        if (l.endsWith('\r')) l.chop(1);
    c->rebuild();
    return c;
}

// --- the files parsed in this run

// What tells a file's version on disk without reading it.
struct Stamp {
    qint64 size = -1;
    qint64 modifiedNs = 0;
    qint64 changedNs = 0;
    quint64 node = 0;
    bool operator==(const Stamp&) const = default;
};

bool stampOf(const QString& path, Stamp& out) {
#ifdef Q_OS_UNIX
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    out.size = st.st_size;
    out.modifiedNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    out.changedNs = qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    out.node = st.st_ino;
    return true;
#else
    const QFileInfo fi(path);
    if (!fi.isFile()) return false;
    out.size = fi.size();
    out.modifiedNs = fi.lastModified().toMSecsSinceEpoch() * 1000000;
    out.changedNs = fi.metadataChangeTime().toMSecsSinceEpoch() * 1000000;
    return true;
#endif
}

// Each file is parsed once and served from memory while its stamp stays. A file
// changed on disk within a moment of being read could keep its stamp (the
// system's clock for file times is coarse), so until that moment has passed its
// bytes are compared again on each opening.
struct CachedFile {
    Stamp stamp;
    std::shared_ptr<const Content> content;
    QByteArray bytes;      // kept while the stamp is not yet trusted
    bool trusted = false;
};

constexpr qint64 kSettleNs = 2000000000;

struct FileCache {
    QMutex mutex;
    QHash<QString, CachedFile> files;
};

FileCache& fileCache() {
    static FileCache cache;
    return cache;
}

QString cacheKey(const QString& path) {
    return QDir::cleanPath(QDir::isAbsolutePath(path) ? path : QDir::current().absoluteFilePath(path));
}

bool settled(const Stamp& stamp) {
    const qint64 now = QDateTime::currentMSecsSinceEpoch() * 1000000;
    return now - std::max(stamp.modifiedNs, stamp.changedNs) > kSettleNs;
}

std::shared_ptr<const Content> emptyContent() {
    static const std::shared_ptr<const Content> empty = parse(QByteArray());
    return empty;
}

std::shared_ptr<const Content> load(const QString& path) {
    FileCache& cache = fileCache();
    const QString key = cacheKey(path);
    Stamp stamp;
    if (!stampOf(path, stamp)) {
        const QMutexLocker lock(&cache.mutex);
        cache.files.remove(key);
        return emptyContent();
    }
    const QMutexLocker lock(&cache.mutex);
    auto it = cache.files.find(key);
    if (it != cache.files.end() && it->stamp == stamp) {
        if (it->trusted) return it->content;
        if (settled(stamp)) {
            it->trusted = true;
            it->bytes.clear();
            return it->content;
        }
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return emptyContent();
    const QByteArray data = f.readAll();
    f.close();
    if (it != cache.files.end() && it->stamp == stamp && it->bytes == data) return it->content;
    CachedFile entry;
    entry.stamp = stamp;
    entry.content = parse(data);
    entry.trusted = settled(stamp);
    if (!entry.trusted) entry.bytes = data;
    cache.files.insert(key, entry);
    return entry.content;
}

// Writes the lines as the file (through a temporary file, so that a failed write
// leaves the old one whole) and serves them from then on.
std::shared_ptr<const Content> store(const QString& path, QList<QByteArray> next) {
    const QByteArray out = Content::bytesOf(next);
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(out) != out.size() || !f.commit()) return nullptr;
    auto c = std::make_shared<Content>();
    c->lines = std::move(next);
    c->rebuild();
    FileCache& cache = fileCache();
    const QString key = cacheKey(path);
    const QMutexLocker lock(&cache.mutex);
    CachedFile entry;
    entry.content = c;
    if (stampOf(path, entry.stamp)) {
        // The bytes on disk are the ones just written.
        entry.trusted = true;
        cache.files.insert(key, entry);
    } else {
        cache.files.remove(key);
    }
    return c;
}

}  // namespace

struct IniFile::Impl {
    std::shared_ptr<const Content> c;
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

IniFile::IniFile(IniBytes bytes) : d_(std::make_unique<Impl>()) { d_->c = parse(bytes.data); }
IniFile::~IniFile() = default;

bool IniFile::exists() const { return QFileInfo::exists(path_); }

void IniFile::reload() {
    if (path_.isEmpty() && d_->c) return;  // bytes from memory stay as they were
    d_->c = load(path_);
}

bool IniFile::commit(QList<QByteArray> next) {
    if (path_.isEmpty()) return false;  // bytes from memory have no file
    // Writing back the lines the file already holds changes nothing: skip the
    // write (and its wait for the disk) when the file is still what we read.
    if (next == d_->c->lines && load(path_) == d_->c && QFileInfo::exists(path_)) return true;
    std::shared_ptr<const Content> c = store(path_, std::move(next));
    if (!c) return false;
    d_->c = std::move(c);
    return true;
}

QString IniFile::readString(const QString& section, const QString& key, const QString& def) const {
    const QByteArray s = d_->c->sectionName(section);
    const char* v = d_->c->index.GetValue(s.constData(), d_->c->keyName(s, key).constData(), nullptr);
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
    return d_->c->index.GetSection(d_->c->sectionName(section).constData()) != nullptr;
}

bool IniFile::valueExists(const QString& section, const QString& key) const {
    const QByteArray s = d_->c->sectionName(section);
    return d_->c->index.GetValue(s.constData(), d_->c->keyName(s, key).constData(), nullptr) != nullptr;
}

QStringList IniFile::sections() const {
    CSimpleIniA::TNamesDepend names;
    d_->c->index.GetAllSections(names);
    names.sort(CSimpleIniA::Entry::LoadOrder());
    QStringList out;
    for (const auto& n : names)
        if (n.pItem && *n.pItem) out << decode(n.pItem);
    return out;
}

QStringList IniFile::sectionKeys(const QString& section) const {
    CSimpleIniA::TNamesDepend names;
    d_->c->index.GetAllKeys(d_->c->sectionName(section).constData(), names);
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
    const Content& d = *d_->c;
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
    return commit(std::move(next));
}

bool IniFile::writeInteger(const QString& section, const QString& key, int value) {
    return writeString(section, key, QString::number(value));
}

bool IniFile::writeBool(const QString& section, const QString& key, bool value) {
    return writeString(section, key, value ? "1" : "0");
}

bool IniFile::eraseSection(const QString& section) {
    const Content& d = *d_->c;
    const QByteArray s = d.sectionName(section);
    if (d.sectionLine(s) < 0) return true;
    // Every section of the name goes, from the last one up so that the line
    // numbers of the ones before stay valid.
    std::vector<std::pair<qsizetype, qsizetype>> spans;
    for (qsizetype h = d.sectionLine(s); h >= 0; h = d.sectionLine(s, h + 1)) spans.emplace_back(h, d.sectionEnd(h));
    QList<QByteArray> next = d.lines;
    for (auto it = spans.rbegin(); it != spans.rend(); ++it) next.remove(it->first, it->second - it->first);
    return commit(std::move(next));
}

bool IniFile::deleteKey(const QString& section, const QString& key) {
    const Content& d = *d_->c;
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
    return commit(std::move(next));
}

}  // namespace platform
