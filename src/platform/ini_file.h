#pragma once
// Profile (INI) files with the semantics the data and settings files were written
// for: case-insensitive section and key names, keys in file order, a caller's
// default for anything missing, CR LF on write, every other line kept.
#include <QString>
#include <QStringList>
#include <memory>

namespace platform {

class IniFile {
public:
    explicit IniFile(const QString& path);
    ~IniFile();
    IniFile(const IniFile&) = delete;
    IniFile& operator=(const IniFile&) = delete;

    const QString& path() const { return path_; }
    bool exists() const;

    QString readString(const QString& section, const QString& key, const QString& def) const;
    // A value that is not a decimal integer (or $hex) gives the default.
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

    // Re-reads the file from disk.
    void reload();

private:
    bool save();
    struct Impl;
    QString path_;
    std::unique_ptr<Impl> d_;
};

// Windows-style integer text: optional sign, decimal digits or "$"/"0x" hex.
bool parseProfileInt(const QString& text, int& out);

}  // namespace platform
