#pragma once

#include "platform/db/Catalogue.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QStringList>

#include <fcntl.h>
#include <unistd.h>

#include <vector>

// The raw limit's exclusive use of a data folder, taken by hand without waiting: the use byte of the database
// file's lock file (for a restore, which replaces the file) and of each table's lock file, for the tables of
// the program's table list that the database holds. Given back when it ends.
class Rohsperren
{
public:
    Rohsperren() = default;
    ~Rohsperren() { freigeben(); }
    Rohsperren(const Rohsperren&) = delete;
    Rohsperren& operator=(const Rohsperren&) = delete;

    // The database file's lock; false, holding nothing, when a connection or a restore holds it.
    bool dateiBelegen(const QString& daten)
    {
        return sperren(QDir(daten).filePath(QStringLiteral("tarvex.db.lck")));
    }

    // The tables' locks; false, holding nothing, when another program or connection uses one of them.
    bool belegen(sqlite3* db, const QString& daten)
    {
        QStringList vorhanden;
        sqlite3_stmt* tabellen = nullptr;
        sqlite3_prepare_v2(db, "SELECT lower(name) FROM sqlite_master WHERE type = 'table'", -1, &tabellen, nullptr);
        while (sqlite3_step(tabellen) == SQLITE_ROW)
            vorhanden << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(tabellen, 0)));
        sqlite3_finalize(tabellen);
        for (const QString& tabelle : db::Catalogue::TabellenListe()) {
            const QString name = tabelle.toLower();
            if (!vorhanden.contains(name))
                continue;
            if (!sperren(QDir(daten).filePath(QString::fromLatin1(name.toUtf8().toPercentEncoding()) + QStringLiteral(".lck"))))
                return false;
        }
        return true;
    }

    void freigeben()
    {
        for (const int fd : m_dateien)
            ::close(fd);
        m_dateien.clear();
    }

    // The use byte of a lock file, shared (F_RDLCK) or exclusive (F_WRLCK), without waiting.
    static bool setzen(int fd, short art)
    {
        struct flock sperre
        {
        };
        sperre.l_type = art;
        sperre.l_whence = SEEK_SET;
        sperre.l_len = 1;
        return ::fcntl(fd, F_OFD_SETLK, &sperre) == 0;
    }

private:
    bool sperren(const QString& datei)
    {
        const int fd = ::open(QFile::encodeName(datei).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0 || !setzen(fd, F_WRLCK)) {
            if (fd >= 0)
                ::close(fd);
            freigeben();
            return false;
        }
        m_dateien.push_back(fd);
        return true;
    }

    std::vector<int> m_dateien;
};
