/*
 * Lists files by a mask, adjusts the end of folder paths and deletes folders with their content.
 * For a deletion VerzeichnisLoeschen refuses protected targets and opens the top folder;
 * ordnerLeeren and unterordnerLoeschen then call each other down the tree, reaching each entry
 * through its open parent folder, and pass failures back up.
 */
#include "common/Dateiutilities.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

bool DateienAuflisten(const QString& maske, DateiAttribute attribute, QStringList& liste)
{
    const QFileInfo info(maske);
    QString muster = info.fileName();
    // In Qt "*.*" matches only names with a dot, which would leave out a file such as "README".
    if (muster == QLatin1String("*.*"))
        muster = QStringLiteral("*");

    QDir::Filters filter = QDir::Files | QDir::NoDotAndDotDot;
    if (attribute.testFlag(DateiAttribut::Verzeichnisse))
        filter |= QDir::Dirs;
    if (attribute.testFlag(DateiAttribut::Versteckte))
        filter |= QDir::Hidden;
    const QStringList namen = QDir(info.path()).entryList({muster}, filter, QDir::Name);
    liste += namen;
    return !namen.isEmpty();
}

QString BackslashEntfernen(const QString& pfad)
{
    // The length check keeps the root "/" whole; at most one character goes, so "/a//" becomes
    // "/a/".
    if (pfad.size() > 1 && (pfad.endsWith(u'/') || pfad.endsWith(u'\\')))
        return pfad.chopped(1);
    return pfad;
}

QString MitSchraegstrich(const QString& ordner)
{
    return ordner.endsWith(u'/') ? ordner : ordner + u'/';
}

bool VerzeichnisGeschuetzt(const QString& ordner)
{
    if (ordner.isEmpty())
        return true;
    // Links and ".." are resolved first, so a link to the home folder is recognised as the home
    // folder too.
    const QString ziel = QFileInfo(ordner).canonicalFilePath();
    return ziel == QLatin1String("/") || ziel == QFileInfo(QDir::homePath()).canonicalFilePath();
}

namespace {

struct Loeschauftrag
{
    bool beiFehlerAbbrechen;
    bool rekursiv;
    // When false, subfolders reached by rekursiv are emptied but stay, so the folder tree remains
    // without its files.
    bool ordnerSelbst;
};

std::vector<std::string> eintraege(int ordnerFd)
{
    std::vector<std::string> namen;
    // closedir closes the descriptor behind its stream, so it gets a copy and the caller's stays
    // open; both share one read position, hence the rewind.
    const int kopie = ::dup(ordnerFd);
    if (kopie < 0)
        return namen;
    DIR* verzeichnis = ::fdopendir(kopie);
    if (!verzeichnis) {
        ::close(kopie);
        return namen;
    }
    ::rewinddir(verzeichnis);
    while (const dirent* eintrag = ::readdir(verzeichnis)) {
        const std::string name = eintrag->d_name;
        if (name != "." && name != "..")
            namen.push_back(name);
    }
    ::closedir(verzeichnis);
    return namen;
}

bool ordnerLeeren(int ordnerFd, const Loeschauftrag& auftrag);

// A subfolder is opened without following a link, so a link planted in the tree cannot lead outside it.
bool unterordnerLoeschen(int elternFd, const char* name, const Loeschauftrag& auftrag)
{
    const int fd = ::openat(elternFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool geleert = ordnerLeeren(fd, auftrag);
    ::close(fd);
    if (!geleert)
        return false;
    return !auftrag.ordnerSelbst || ::unlinkat(elternFd, name, AT_REMOVEDIR) == 0;
}

bool ordnerLeeren(int ordnerFd, const Loeschauftrag& auftrag)
{
    // A write-protected folder is made writable for its owner first, as read-only entries are deleted too.
    struct stat st;
    // Mode 0500, for example, lacks the write bit and becomes 0700.
    if (::fstat(ordnerFd, &st) == 0 && (st.st_mode & (S_IWUSR | S_IXUSR)) != (S_IWUSR | S_IXUSR))
        ::fchmod(ordnerFd, st.st_mode | S_IWUSR | S_IXUSR);

    bool fehler = false;
    for (const std::string& name : eintraege(ordnerFd)) {
        struct stat eintrag;
        bool erfolg;
        // A link is examined itself, so one to a folder is removed as an entry and its target
        // stays untouched.
        if (::fstatat(ordnerFd, name.c_str(), &eintrag, AT_SYMLINK_NOFOLLOW) != 0)
            erfolg = false;
        else if (S_ISDIR(eintrag.st_mode))
            erfolg = auftrag.rekursiv && unterordnerLoeschen(ordnerFd, name.c_str(), auftrag);
        else
            erfolg = ::unlinkat(ordnerFd, name.c_str(), 0) == 0;
        // A subfolder met without rekursiv counts as a failure as well. Without beiFehlerAbbrechen
        // the remaining entries are still tried, but the result stays false.
        if (!erfolg) {
            fehler = true;
            if (auftrag.beiFehlerAbbrechen)
                break;
        }
    }
    return !fehler;
}

} // namespace

bool VerzeichnisLoeschen(const QString& ordner, bool beiFehlerAbbrechen, bool rekursiv, bool ordnerSelbst)
{
    if (VerzeichnisGeschuetzt(ordner))
        return false;
    const QByteArray pfad = QFile::encodeName(ordner);
    const int fd = ::open(pfad.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool geleert = ordnerLeeren(fd, {beiFehlerAbbrechen, rekursiv, ordnerSelbst});
    ::close(fd);
    if (!geleert)
        return false;
    return !ordnerSelbst || ::rmdir(pfad.constData()) == 0;
}
