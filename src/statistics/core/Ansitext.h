#pragma once

#include <QByteArray>
#include <QStringView>

// The text in Windows-1252, the code page of the export files; a character the code page lacks becomes
// "?", as the system's own conversion writes it.
QByteArray AlsWindows1252(QStringView text);
