#pragma once

// The rights of an ordinary user for the tests of files a user may not open or change, also where the tests run as
// root (which opens every file whatever its mode): then the test's files are checked against the rights of the user
// "nobody".

#include <QProcess>

#include <grp.h>
#include <sys/fsuid.h>
#include <unistd.h>

inline constexpr uid_t GewoehnlicherBenutzer = 65534;

// While it lives, files are checked against the rights of an ordinary user (in this thread), also when the tests
// run as root.
class OhneSonderrechte
{
public:
    explicit OhneSonderrechte(bool an = true)
    {
        if (an && ::geteuid() == 0) {
            m_gruppe = ::setfsgid(GewoehnlicherBenutzer);
            m_vorher = ::setfsuid(GewoehnlicherBenutzer);
        }
    }
    ~OhneSonderrechte()
    {
        if (m_vorher >= 0) {
            ::setfsuid(uid_t(m_vorher));
            ::setfsgid(gid_t(m_gruppe));
        }
    }
    OhneSonderrechte(const OhneSonderrechte&) = delete;
    OhneSonderrechte& operator=(const OhneSonderrechte&) = delete;

private:
    int m_vorher = -1;
    int m_gruppe = -1;
};

// The process runs as an ordinary user, also when the tests run as root (then as "nobody"; the files it works on
// must be open to it).
inline void ohneSonderrechteStarten(QProcess& prozess)
{
    if (::geteuid() != 0)
        return;
    prozess.setChildProcessModifier([] {
        if (::setgroups(0, nullptr) != 0 || ::setgid(GewoehnlicherBenutzer) != 0 || ::setuid(GewoehnlicherBenutzer) != 0)
            ::_exit(126);
    });
}
