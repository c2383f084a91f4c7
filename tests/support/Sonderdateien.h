#pragma once

// Files that are not what their name promises, for the tests of every reader of files from outside: a pipe
// that nobody writes to, a link to an endless device, and a file far larger than any such file (sparse, so
// that it costs no room on the disk).

#include <gtest/gtest.h>

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

namespace sonderdatei {

enum class Art { Pipe, Endlos, Riesig };

inline const char* name(Art art)
{
    switch (art) {
    case Art::Pipe: return "a pipe nobody writes to";
    case Art::Endlos: return "a link to /dev/zero";
    case Art::Riesig: return "100 MB";
    }
    return "";
}

inline constexpr Art alle[] = {Art::Pipe, Art::Endlos, Art::Riesig};

// Makes `pfad` such a file, replacing what was there.
inline void anlegen(const QString& pfad, Art art)
{
    QFile::remove(pfad);
    bool angelegt = false;
    switch (art) {
    case Art::Pipe:
        angelegt = ::mkfifo(QFile::encodeName(pfad).constData(), 0644) == 0;
        break;
    case Art::Endlos:
        angelegt = QFile::link(QStringLiteral("/dev/zero"), pfad);
        break;
    case Art::Riesig: {
        QFile datei(pfad);
        angelegt = datei.open(QIODevice::WriteOnly) && datei.resize(100 * 1024 * 1024);
        break;
    }
    }
    ASSERT_TRUE(angelegt) << pfad.toStdString();
}

// Runs the check once for each kind, on a file of that kind named `name` in a folder of its own.
inline void jedeArt(const QString& name, const std::function<void(Art art, const QString& pfad)>& pruefen)
{
    for (const Art art : alle) {
        SCOPED_TRACE(sonderdatei::name(art));
        const QTemporaryDir ordner;
        const QString pfad = ordner.filePath(name);
        anlegen(pfad, art);
        pruefen(art, pfad);
    }
}

// The private memory the process holds now, in bytes.
inline long long belegterSpeicher()
{
    std::ifstream status("/proc/self/status");
    for (std::string zeile; std::getline(status, zeile);)
        if (zeile.rfind("VmData:", 0) == 0)
            return std::stoll(zeile.substr(7)) * 1024;
    return 0;
}

// Ends the process with 0 when the check holds, came back within two seconds and took less than 256 MB more
// memory; a check that hangs is ended after ten seconds, one that writes a file beyond 256 MB at once.
[[noreturn]] inline void begrenztPruefen(const std::function<bool()>& pruefung)
{
    const rlim_t speicher = rlim_t(belegterSpeicher() + 256LL * 1024 * 1024);
    const rlimit speichergrenze{speicher, speicher};
    ::setrlimit(RLIMIT_DATA, &speichergrenze);
    const rlimit dateigrenze{rlim_t(256LL * 1024 * 1024), rlim_t(256LL * 1024 * 1024)};
    ::setrlimit(RLIMIT_FSIZE, &dateigrenze);
    ::alarm(10);
    const auto anfang = std::chrono::steady_clock::now();
    bool gehalten = false;
    try {
        gehalten = pruefung();
    } catch (...) {
        std::_Exit(4);
    }
    if (std::chrono::steady_clock::now() - anfang > std::chrono::seconds(2))
        std::_Exit(3);
    std::_Exit(gehalten ? 0 : 1);
}

} // namespace sonderdatei

// Expects the check to hold, run in a process of its own (a child of the test program started afresh), so
// that a read that waits for ever or grows without end fails the test instead of the test program. Exit code
// 1: the check failed; 3: it took longer than two seconds; 4: it threw; a signal: it hung or ran out of memory.
#define EXPECT_BEGRENZT(pruefung)                                                                                      \
    do {                                                                                                               \
        GTEST_FLAG_SET(death_test_style, "threadsafe");                                                                \
        EXPECT_EXIT(sonderdatei::begrenztPruefen([&] { return bool(pruefung); }), ::testing::ExitedWithCode(0), "");   \
    } while (false)
