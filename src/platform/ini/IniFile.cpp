/*
 * Reads and writes an ini file through a cached parse of its text. A read compares the file's
 * stamp with that of the cache and loads again only when they differ or the last load failed. A
 * write runs through change, which takes the lock, loads afresh, applies the edit to the text and
 * saves only if something changed. The encoding found by loading is the one used for saving, so
 * load must come before save.
 */
#include "platform/ini/IniFile.h"

#include "platform/ini/Windows1252.h"

#include "platform/core/RegularFile.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ini {
namespace {

constexpr char kBom[] = "\xEF\xBB\xBF";
// Far more than the settings of the suite ever take; a larger file is no settings file of it.
constexpr qint64 kMaxBytes = 1024 * 1024;

QString writeFailure(const QString& fileName)
{
    return QStringLiteral("Die Einstellungsdatei \"%1\" kann nicht geschrieben werden.").arg(fileName);
}

QString unreadable(const QString& fileName, const QString& reason)
{
    return QStringLiteral("Die Einstellungsdatei \"%1\" kann nicht gelesen werden: %2").arg(fileName, reason);
}

bool sameTime(const timespec& a, const timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

bool hasNonAscii(QByteArrayView bytes)
{
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return true;
    }
    return false;
}

std::optional<QString> utf8(QByteArrayView bytes)
{
    // Stateless makes a sequence cut off at the end of the bytes an error instead of something
    // kept for a next call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

} // namespace

WriteLock::WriteLock(const QString& fileName)
{
    m_fd = ::open(QFile::encodeName(fileName + QStringLiteral(".lock")).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    int locked = -1;
    if (m_fd >= 0) {
        // A signal can interrupt the wait for the lock, which is then simply taken up again.
        do {
            locked = ::flock(m_fd, LOCK_EX);
        } while (locked != 0 && errno == EINTR);
    }
    if (locked != 0) {
        // The destructor does not run when the constructor throws, so the descriptor is closed
        // here.
        if (m_fd >= 0)
            ::close(m_fd);
        throw IniError(writeFailure(fileName));
    }
}

WriteLock::~WriteLock()
{
    // Closing the lock file releases the lock.
    ::close(m_fd);
}

// The inode shows a file replaced by another one, and the change time shows an edit that kept both
// size and modification time. Two stamps of a missing file are equal.
bool IniFile::Stamp::operator==(const Stamp& other) const
{
    return exists == other.exists && device == other.device && inode == other.inode && size == other.size
        && sameTime(modified, other.modified) && sameTime(changed, other.changed);
}

IniFile::IniFile(QString fileName) : m_fileName(std::move(fileName)) {}

IniFile::Stamp IniFile::stampOf(const struct stat& st)
{
    Stamp s;
    s.exists = true;
    s.device = st.st_dev;
    s.inode = st.st_ino;
    s.size = st.st_size;
    s.modified = st.st_mtim;
    s.changed = st.st_ctim;
    return s;
}

// Everything is reset first, so a failed load leaves an empty text and not the old one. A missing
// file counts as loaded; false means that the file is there but cannot be read.
bool IniFile::load() const
{
    m_loaded = false;
    m_text = IniText();
    m_encoding = Encoding::Windows1252;
    m_stamp = Stamp();
    m_readFailure.reset();

    struct stat st;
    const tarvex::FileContent content = tarvex::readRegularFile(m_fileName, kMaxBytes, &st);
    if (!content.ok()) {
        m_loaded = content.fault == tarvex::FileFault::Missing;
        if (!m_loaded)
            m_readFailure = content.reason;
        return m_loaded;
    }
    const QByteArray& bytes = content.data;

    QString text;
    // Windows-1252 stays set unless a UTF-8 decoding succeeds. The bytes C3 A4 are valid UTF-8 and
    // give "ä"; a lone E4 is not, and gives "ä" by way of Windows-1252. When the bytes after a
    // byte-order mark are not valid UTF-8, the whole file, mark included, is read as Windows-1252.
    if (bytes.startsWith(kBom)) {
        if (auto decoded = utf8(QByteArrayView(bytes).sliced(3))) {
            text = std::move(*decoded);
            m_encoding = Encoding::Utf8WithBom;
        }
    } else if (hasNonAscii(bytes)) {
        if (auto decoded = utf8(bytes)) {
            text = std::move(*decoded);
            m_encoding = Encoding::Utf8;
        }
    }
    if (m_encoding == Encoding::Windows1252)
        text = fromWindows1252(bytes);

    m_text = IniText::parse(text);
    // The stamp comes from the stat filled during the read; a fresh one here could hide a change
    // made in between.
    m_stamp = stampOf(st);
    m_loaded = true;
    return true;
}

// For a missing file both stamps are the default one, so it is not loaded again until it appears.
// An unreadable file leaves m_loaded false and is tried again on every call. The reference shows
// the text of the latest load, so a later call can change what it refers to.
const IniText& IniFile::current() const
{
    struct stat st;
    const Stamp now = ::stat(QFile::encodeName(m_fileName).constData(), &st) == 0 ? stampOf(st) : Stamp();
    if (!m_loaded || !(now == m_stamp))
        load();
    return m_text;
}

void IniFile::save()
{
    const QString text = m_text.toString();
    QByteArray bytes;
    // Once a character does not fit, the file goes over to UTF-8 without a byte-order mark, and
    // later loads recognise it by that very character.
    if (m_encoding == Encoding::Windows1252) {
        if (auto encoded = toWindows1252(text))
            bytes = std::move(*encoded);
        else
            m_encoding = Encoding::Utf8;
    }
    if (m_encoding != Encoding::Windows1252)
        bytes = (m_encoding == Encoding::Utf8WithBom ? QByteArray(kBom) : QByteArray()) + text.toUtf8();

    // A file without any write permission is read-only for everyone, as the read-only attribute was.
    const QByteArray path = QFile::encodeName(m_fileName);
    struct stat st;
    // The mode bits are tested as well because access() grants root the writing of a file with
    // mode 0444.
    if (::stat(path.constData(), &st) == 0 && ((st.st_mode & 0222) == 0 || ::access(path.constData(), W_OK) != 0))
        throw IniError(writeFailure(m_fileName));
    QSaveFile file(m_fileName);
    // The old file stays in place until commit succeeds.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw IniError(writeFailure(m_fileName));

    // The file now has a new inode; with the old stamp the next read would load it again for
    // nothing.
    m_stamp = ::stat(path.constData(), &st) == 0 ? stampOf(st) : Stamp();
}

// The edit gets the text and answers whether it changed it; on false the file is not touched.
// Loading under the lock keeps what another writer has just saved from being overwritten.
template<typename Change>
void IniFile::change(Change&& apply)
{
    const WriteLock lock(m_fileName);
    if (!load())
        throw IniError(unreadable(m_fileName, m_readFailure.value_or(QString())));
    // A change that fails half-way leaves the text as the file has it.
    try {
        if (apply(m_text))
            save();
    } catch (...) {
        // The text in memory may now differ from the file, so the next read has to load it again.
        m_loaded = false;
        throw;
    }
}

std::optional<QString> IniFile::readFailure() const
{
    // Called only to bring m_readFailure up to date.
    current();
    return m_readFailure;
}

QString IniFile::readString(QStringView section, QStringView key, const QString& defaultValue) const
{
    const auto value = current().value(section, key);
    if (!value)
        return defaultValue;
    // A key with nothing after "=" gives an empty string, not the default.
    return value->isEmpty() ? QString() : *value;
}

int IniFile::readInteger(QStringView section, QStringView key, int defaultValue) const
{
    const auto value = current().value(section, key);
    if (!value)
        return defaultValue;
    bool ok = false;
    // Base 10 is fixed: "010" is 10, and "0x10" gives the default.
    const int number = value->toInt(&ok, 10);
    return ok ? number : defaultValue;
}

bool IniFile::sectionExists(QStringView section) const
{
    return current().hasSection(section);
}

bool IniFile::valueExists(QStringView section, QStringView key) const
{
    return current().value(section, key).has_value();
}

QStringList IniFile::readSections() const
{
    return current().sections();
}

QStringList IniFile::readSection(QStringView section) const
{
    return current().keys(section);
}

void IniFile::writeString(QStringView section, QStringView key, const QString& value)
{
    change([&](IniText& text) { return text.setValue(section, key, value); });
}

void IniFile::writeValues(const QList<Value>& values)
{
    change([&](IniText& text) {
        bool changed = false;
        // setValue stands left of the "||" so that it runs for every value, also after one has
        // changed something. If one throws, save is not reached.
        for (const Value& v : values)
            changed = text.setValue(v.section, v.key, v.value) || changed;
        return changed;
    });
}

void IniFile::writeInteger(QStringView section, QStringView key, int value)
{
    writeString(section, key, QString::number(value));
}

void IniFile::eraseSection(QStringView section)
{
    change([&](IniText& text) { return text.removeSection(section); });
}

void IniFile::deleteKey(QStringView section, QStringView key)
{
    change([&](IniText& text) { return text.removeKey(section, key); });
}

} // namespace ini
