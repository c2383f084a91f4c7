// A program of its own for the test of name resolution: in user, mount and network namespaces of its own the
// only name server is a socket on 127.0.0.1 that never answers, and the program asks for a name there as the
// suite's programs do. Argument "timeout": the request runs into its time-out of 2 s; "abort": it is stopped
// after 300 ms. Prints the milliseconds until the request returned (counted from the stop for "abort") and
// the kind of its error; ends with 2 where the namespaces cannot be had.

#include "platform/net/Http.h"

#include <QString>

#include <arpa/inet.h>
#include <fcntl.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

bool writeFile(const char* path, const std::string& text)
{
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    const bool written = fd >= 0 && ::write(fd, text.data(), text.size()) == ssize_t(text.size());
    if (fd >= 0)
        ::close(fd);
    return written;
}

// Root of fresh namespaces: loopback up, a name server that takes queries and never answers, and a
// resolv.conf that names only it.
bool silentNameServer()
{
    const std::string uid = std::to_string(::getuid());
    const std::string gid = std::to_string(::getgid());
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS | CLONE_NEWNET) != 0 || !writeFile("/proc/self/setgroups", "deny")
        || !writeFile("/proc/self/uid_map", "0 " + uid + " 1") || !writeFile("/proc/self/gid_map", "0 " + gid + " 1")
        || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return false;

    const int control = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    ifreq loopback{};
    std::strcpy(loopback.ifr_name, "lo");
    if (control < 0 || ::ioctl(control, SIOCGIFFLAGS, &loopback) != 0)
        return false;
    loopback.ifr_flags = short(loopback.ifr_flags | IFF_UP);
    if (::ioctl(control, SIOCSIFFLAGS, &loopback) != 0)
        return false;

    // Kept open and never read until the program ends.
    const int nameServer = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(53);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (nameServer < 0 || ::bind(nameServer, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        return false;

    char configuration[] = "/tmp/resolv-XXXXXX";
    const int fd = ::mkstemp(configuration);
    const std::string text = "nameserver 127.0.0.1\n";
    const bool written = fd >= 0 && ::write(fd, text.data(), text.size()) == ssize_t(text.size());
    if (fd >= 0)
        ::close(fd);
    const bool mounted = written && ::mount(configuration, "/etc/resolv.conf", nullptr, MS_BIND, nullptr) == 0;
    ::unlink(configuration);
    return mounted;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode != "timeout" && mode != "abort")
        return 1;
    if (!silentNameServer())
        return 2;

    std::atomic<bool> abort = false;
    net::HttpOptions options;
    options.timeout = std::chrono::seconds(2);
    options.abort = &abort;
    Clock::time_point from = Clock::now();
    std::thread user;
    if (mode == "abort")
        user = std::thread([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            from = Clock::now();
            abort = true;
        });
    int kind = -1;
    try {
        net::httpGet(QStringLiteral("http://update.tarvex.example/updates/tarvex/version.txt"), options);
    } catch (const net::NetError& error) {
        kind = int(error.kind());
    }
    const auto ended = Clock::now();
    if (user.joinable())
        user.join();
    std::printf("%lld %d\n", static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(ended - from).count()),
                kind);
    return 0;
}
