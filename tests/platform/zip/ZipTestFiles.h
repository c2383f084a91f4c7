#pragma once

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QStringList>

#include <vector>

// Small helpers shared by the zip tests.
namespace ziptest {

void writeFile(const QString& path, const QByteArray& data);
QByteArray readFile(const QString& path);
// Text that deflate shrinks well, so that a deflated entry stays deflated.
QByteArray compressibleText(int lines = 200);
// Every byte value, then bytes of a fixed pseudo-random sequence.
QByteArray binaryData(int size);
// Names in a folder, hidden ones included, sorted.
QStringList listing(const QString& folder);

// Builds an archive with libzip directly, for names our writer refuses to write.
struct RawEntry
{
    QByteArray name;
    QByteArray data;
    bool symlink = false;
};
void writeRawArchive(const QString& path, const std::vector<RawEntry>& entries);

// Rewrites the unpacked size that an archive's local and central headers declare for an entry.
void declareSize(const QString& path, const QByteArray& entryName, quint32 size);

} // namespace ziptest
