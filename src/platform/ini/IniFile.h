#pragma once

#include "platform/ini/IniError.h"
#include "platform/ini/IniText.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

#include <sys/stat.h>

namespace ini {

// The lock that every write of an ini file holds while it reads, changes and replaces the file, kept on the side
// file "<ini file>.lock" (the ini file itself is replaced by every write). Whoever else replaces the ini file takes
// it too. Waits while another writer holds it; throws IniError when it cannot be taken.
class WriteLock
{
public:
    explicit WriteLock(const QString& fileName);
    ~WriteLock();
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;

private:
    int m_fd = -1;
};

// An ini file read and written like the system's ini functions do it: every read sees the file as it is on
// disk now, every write goes to the file at once. Reading never creates the file; a missing file reads as
// empty, and so does one that cannot be read (a pipe, a device, a folder, a file above 1 MB: it is never
// waited for nor read whole), which readFailure tells and a write then reports instead of replacing it. A write locks the file against other writers (other programs and workstations), reads it afresh,
// applies the change and replaces the file through a temporary file, keeping its mode, encoding and line
// ends. Writes throw IniError when the file cannot be read, locked or written.
//
// The file is UTF-8 when it reads as UTF-8 with at least one non-ASCII character (or a byte-order mark),
// otherwise Windows-1252; a new file is Windows-1252 with CR LF. A Windows-1252 file that has to take a
// character the code page lacks becomes UTF-8 rather than lose it.
//
// One object serves one thread; objects on other threads or in other processes may use the same file.
class IniFile
{
public:
    explicit IniFile(QString fileName);

    const QString& fileName() const { return m_fileName; }
    // Why the file, which is there, cannot be read as it is now (the system's reason, for the user); none
    // when it can be read or is missing.
    std::optional<QString> readFailure() const;

    QString readString(QStringView section, QStringView key, const QString& defaultValue = {}) const;
    // The default also when the value is not a whole number in the range of int.
    int readInteger(QStringView section, QStringView key, int defaultValue) const;
    bool sectionExists(QStringView section) const;
    bool valueExists(QStringView section, QStringView key) const;
    QStringList readSections() const;
    // The key names of the section.
    QStringList readSection(QStringView section) const;

    void writeString(QStringView section, QStringView key, const QString& value);
    // One value of writeValues.
    struct Value
    {
        QString section;
        QString key;
        QString value;
    };
    // Writes the values in their order in one change of the file: either all of them or, when one cannot
    // be written, none.
    void writeValues(const QList<Value>& values);
    void writeInteger(QStringView section, QStringView key, int value);
    void eraseSection(QStringView section);
    void deleteKey(QStringView section, QStringView key);

private:
    enum class Encoding { Windows1252, Utf8, Utf8WithBom };
    struct Stamp
    {
        bool exists = false;
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        timespec modified{};
        timespec changed{};
        bool operator==(const Stamp& other) const;
    };
    static Stamp stampOf(const struct stat& st);

    const IniText& current() const;
    bool load() const;
    void save();
    template<typename Change>
    void change(Change&& apply);

    QString m_fileName;
    mutable IniText m_text;
    mutable Encoding m_encoding = Encoding::Windows1252;
    mutable Stamp m_stamp;
    mutable bool m_loaded = false;
    mutable std::optional<QString> m_readFailure;
};

} // namespace ini
