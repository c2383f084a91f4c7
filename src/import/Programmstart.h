#pragma once

#include <QString>
#include <QStringList>

namespace im {

// The start of the import tool: behind the splash screen, a later start hands each path of its command
// line to the running tool (waiting until each is imported), then asks it to the front, and ends without
// touching the data folder. The first start creates the data module, the windows and runs the message loop;
// the import record screen imports the command line's paths.
class Programmstart
{
public:
    Programmstart(const QString& programmverzeichnis, const QStringList& argumente);

    // Answers the exit code.
    int Ausfuehren();

private:
    QString m_programmverzeichnis;
    QStringList m_argumente;
};

} // namespace im
