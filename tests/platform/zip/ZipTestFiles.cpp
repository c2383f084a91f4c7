/*
 * Builds, reads and alters the files the zip tests work on, with raw archives written through
 * libzip and size fields patched byte by byte. The checks inside are gtest ASSERT macros, which
 * leave just the helper they stand in, so a calling test runs on after a failure. declareSize
 * works on a finished archive: it loads it with readFile and puts it back with writeFile.
 */
#include "ZipTestFiles.h"

#include <QFile>

#include <gtest/gtest.h>
#include <zip.h>

#include <sys/stat.h>

#include <random>

namespace ziptest {

void writeFile(const QString& path, const QByteArray& data)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(data), data.size());
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray compressibleText(int lines)
{
    QByteArray text;
    for (int i = 0; i < lines; ++i)
        text += "Pruefung " + QByteArray::number(i) + ";Otto mit G-Kat;bestanden\r\n";
    return text;
}

QByteArray binaryData(int size)
{
    QByteArray data(size, '\0');
    std::mt19937 random(4711);
    for (int i = 0; i < size; ++i)
        data[i] = static_cast<char>(i < 256 ? i : static_cast<int>(random() & 0xff));
    return data;
}

QStringList listing(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

void writeRawArchive(const QString& path, const std::vector<RawEntry>& entries)
{
    int error = 0;
    zip_t* za = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(za, nullptr);
    for (const RawEntry& entry : entries) {
        // libzip does not copy this buffer and reads it when zip_close writes the archive, so the
        // entries have to live until then; the caller's vector does.
        zip_source_t* source = zip_source_buffer(za, entry.data.constData(), entry.data.size(), 0);
        const zip_int64_t index = zip_file_add(za, entry.name.constData(), source, ZIP_FL_ENC_RAW);
        ASSERT_GE(index, 0) << entry.name.toStdString();
        // The upper 16 bits hold the Unix mode; for a link, the entry's data is the target path.
        if (entry.symlink)
            zip_file_set_external_attributes(za, index, 0, ZIP_OPSYS_UNIX, (S_IFLNK | 0777) << 16);
    }
    ASSERT_EQ(zip_close(za), 0);
}

void declareSize(const QString& path, const QByteArray& entryName, quint32 size)
{
    QByteArray bytes = readFile(path);
    const auto le16 = [&bytes](qsizetype at) {
        return int(quint8(bytes[at])) | int(quint8(bytes[at + 1])) << 8;
    };
    // Signature, offset of the name length, offset of the name, offset of the unpacked size.
    const struct
    {
        QByteArray signature;
        int nameLength, name, size;
    } headers[] = {{QByteArray("PK\x03\x04", 4), 26, 30, 22}, {QByteArray("PK\x01\x02", 4), 28, 46, 24}};
    for (const auto& header : headers) {
        int patched = 0;
        for (qsizetype at = bytes.indexOf(header.signature); at >= 0; at = bytes.indexOf(header.signature, at + 1)) {
            // The signature bytes can also turn up inside packed data, so a hit counts only if the
            // entry name stands at its fixed distance.
            if (bytes.mid(at + header.name, le16(at + header.nameLength)) != entryName)
                continue;
            // Least significant byte first: 0x01020304 is stored as 04 03 02 01.
            for (int i = 0; i < 4; ++i)
                bytes[at + header.size + i] = char((size >> (8 * i)) & 0xff);
            ++patched;
        }
        ASSERT_EQ(patched, 1) << entryName.toStdString();
    }
    writeFile(path, bytes);
}

} // namespace ziptest
