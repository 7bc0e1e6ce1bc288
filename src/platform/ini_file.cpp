#include "platform/ini_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <SimpleIni.h>

namespace platform {

struct IniFile::Impl {
    CSimpleIniA ini{false, false, false};  // case-insensitive, single keys, no multi-line
};

namespace {
std::string bytes(const QString& s) { return s.toUtf8().toStdString(); }
QString text(const char* s) { return s ? QString::fromUtf8(s) : QString(); }
}  // namespace

bool parseProfileInt(const QString& raw, int& out) {
    QString t = raw.trimmed();
    if (t.isEmpty()) return false;
    bool neg = false;
    if (t.startsWith('-') || t.startsWith('+')) {
        neg = t.startsWith('-');
        t = t.mid(1);
    }
    int base = 10;
    if (t.startsWith('$')) {
        base = 16;
        t = t.mid(1);
    } else if (t.startsWith("0x", Qt::CaseInsensitive)) {
        base = 16;
        t = t.mid(2);
    }
    if (t.isEmpty()) return false;
    bool ok = false;
    const qlonglong v = t.toLongLong(&ok, base);
    if (!ok) return false;
    const qlonglong s = neg ? -v : v;
    if (base == 10 && (s < INT32_MIN || s > INT32_MAX)) return false;
    if (base == 16 && v > 0xFFFFFFFFLL) return false;
    out = static_cast<int>(static_cast<qint32>(s));
    return true;
}

IniFile::IniFile(const QString& path) : path_(path), d_(std::make_unique<Impl>()) { reload(); }
IniFile::~IniFile() = default;

bool IniFile::exists() const { return QFileInfo::exists(path_); }

void IniFile::reload() {
    d_->ini.Reset();
    QFile f(path_);
    if (!f.open(QIODevice::ReadOnly)) return;
    const QByteArray data = f.readAll();
    d_->ini.LoadData(data.constData(), static_cast<size_t>(data.size()));
}

QString IniFile::readString(const QString& section, const QString& key, const QString& def) const {
    const char* v = d_->ini.GetValue(bytes(section).c_str(), bytes(key).c_str(), nullptr);
    if (!v) return def;
    QString s = text(v);
    // The profile routines drop one pair of enclosing quotes.
    if (s.size() >= 2 && ((s.startsWith('"') && s.endsWith('"')) || (s.startsWith('\'') && s.endsWith('\''))))
        s = s.mid(1, s.size() - 2);
    return s;
}

int IniFile::readInteger(const QString& section, const QString& key, int def) const {
    int v = 0;
    return parseProfileInt(readString(section, key, QString()), v) ? v : def;
}

bool IniFile::readBool(const QString& section, const QString& key, bool def) const {
    return readInteger(section, key, def ? 1 : 0) != 0;
}

bool IniFile::sectionExists(const QString& section) const {
    return d_->ini.GetSection(bytes(section).c_str()) != nullptr;
}

bool IniFile::valueExists(const QString& section, const QString& key) const {
    return d_->ini.GetValue(bytes(section).c_str(), bytes(key).c_str(), nullptr) != nullptr;
}

QStringList IniFile::sections() const {
    CSimpleIniA::TNamesDepend names;
    d_->ini.GetAllSections(names);
    names.sort(CSimpleIniA::Entry::LoadOrder());
    QStringList out;
    for (const auto& n : names)
        if (n.pItem && *n.pItem) out << text(n.pItem);
    return out;
}

QStringList IniFile::sectionKeys(const QString& section) const {
    CSimpleIniA::TNamesDepend names;
    d_->ini.GetAllKeys(bytes(section).c_str(), names);
    names.sort(CSimpleIniA::Entry::LoadOrder());
    QStringList out;
    for (const auto& n : names) out << text(n.pItem);
    return out;
}

QStringList IniFile::sectionValues(const QString& section) const {
    QStringList out;
    for (const QString& k : sectionKeys(section)) out << k + "=" + readString(section, k, QString());
    return out;
}

bool IniFile::save() {
    std::string out;
    if (d_->ini.Save(out) < 0) return false;
    QByteArray data;
    data.reserve(static_cast<qsizetype>(out.size() + out.size() / 16));
    for (char c : out) {
        if (c == '\r') continue;
        if (c == '\n') data.append('\r');
        data.append(c);
    }
    QSaveFile f(path_);
    if (!f.open(QIODevice::WriteOnly)) return false;
    f.write(data);
    return f.commit();
}

bool IniFile::writeString(const QString& section, const QString& key, const QString& value) {
    d_->ini.SetValue(bytes(section).c_str(), bytes(key).c_str(), bytes(value).c_str());
    return save();
}

bool IniFile::writeInteger(const QString& section, const QString& key, int value) {
    return writeString(section, key, QString::number(value));
}

bool IniFile::writeBool(const QString& section, const QString& key, bool value) {
    return writeString(section, key, value ? "1" : "0");
}

bool IniFile::eraseSection(const QString& section) {
    if (!d_->ini.Delete(bytes(section).c_str(), nullptr)) return true;
    return save();
}

bool IniFile::deleteKey(const QString& section, const QString& key) {
    if (!d_->ini.Delete(bytes(section).c_str(), bytes(key).c_str())) return true;
    return save();
}

}  // namespace platform
