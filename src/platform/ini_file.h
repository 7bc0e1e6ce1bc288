#pragma once
// Profile (INI) files with the semantics the data and settings files were written
// for: case-insensitive section and key names, keys in file order, a caller's
// default for anything missing, CR LF on write, every other line kept.
//
// A line starting with "[" opens a section named up to "]" or the end of the
// line. The first section and the first key of a name are the ones read and
// written. A written key that is there is rewritten as "key=value" in place (a
// line is left alone when its value does not change); a new key goes after the
// last entry of its section, a new section at the end of the file.
// Names are the file's bytes: read as UTF-8 when they are UTF-8, otherwise as
// Latin-1, and a name listed here finds the same entry when passed back.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

namespace platform {

// The bytes of an INI file held in memory.
struct IniBytes {
    QByteArray data;
};

class IniFile {
public:
    explicit IniFile(const QString& path);
    // The same reading from bytes: no path, nothing to reload, and writes fail.
    explicit IniFile(IniBytes bytes);
    ~IniFile();
    IniFile(const IniFile&) = delete;
    IniFile& operator=(const IniFile&) = delete;

    const QString& path() const { return path_; }
    bool exists() const;

    QString readString(const QString& section, const QString& key, const QString& def) const;
    // A value that parseProfileInt does not take gives the default.
    int readInteger(const QString& section, const QString& key, int def) const;
    // Read as an integer; anything but 0 is true.
    bool readBool(const QString& section, const QString& key, bool def) const;

    bool sectionExists(const QString& section) const;
    bool valueExists(const QString& section, const QString& key) const;
    QStringList sections() const;
    QStringList sectionKeys(const QString& section) const;    // file order
    QStringList sectionValues(const QString& section) const;  // file order, "key=value"

    // Each write goes to disk at once, as the system's profile routines do.
    // They return false when the file could not be written.
    bool writeString(const QString& section, const QString& key, const QString& value);
    bool writeInteger(const QString& section, const QString& key, int value);
    bool writeBool(const QString& section, const QString& key, bool value);
    bool eraseSection(const QString& section);
    bool deleteKey(const QString& section, const QString& key);

    // Reads the file again when it changed on disk. Each file is parsed once per
    // run and served from memory until it changes (a write of the program's own
    // serves what it wrote).
    void reload();

private:
    struct Impl;
    bool commit(QList<QByteArray> next);
    QString path_;
    std::unique_ptr<Impl> d_;
};

// Windows-style integer text: blanks around it, one optional sign, then decimal
// digits or "$"/"0x" and hex digits, nothing else. The number must fit in 32
// bits as written: decimal -2147483648..2147483647, hex 0..FFFFFFFF taken as
// the 32-bit pattern ($FFFFFFFF is -1); a sign negates the 32-bit value
// (-$80000000 is -2147483648). Anything else, larger numbers included, is not
// a number: returns false and leaves out alone.
bool parseProfileInt(const QString& text, int& out);

}  // namespace platform
