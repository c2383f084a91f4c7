// One instance of a program on the channel <name> of <folder>, started after it reads a line from stdin so that
// a test can start several at the same moment. As the first instance it prints "erste" and then one line per
// message ("text:<payload>" or "ohne"), ending after the message "ende". As a later instance it sends each
// argument after the folder as a text, then one message without text, and prints "zweite".
#include "platform/instance/Channel.h"

#include <QCoreApplication>

#include <cstdio>
#include <iostream>
#include <string>

namespace {
void print(const QString& line)
{
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fputs("instance_helper <name> <folder> [text...]\n", stderr);
        return 2;
    }
    std::string start;
    std::getline(std::cin, start);

    instance::Channel channel(args[1], args[2]);
    if (!channel.claim()) {
        for (const QString& text : args.mid(3)) {
            if (!channel.send(text))
                return 1;
        }
        if (!channel.send())
            return 1;
        print(QStringLiteral("zweite"));
        return 0;
    }
    print(QStringLiteral("erste"));
    QObject::connect(&channel, &instance::Channel::received, &app, [](const std::optional<QString>& payload) {
        print(payload ? QStringLiteral("text:") + *payload : QStringLiteral("ohne"));
        if (payload == QStringLiteral("ende"))
            QCoreApplication::quit();
    });
    return app.exec();
}
