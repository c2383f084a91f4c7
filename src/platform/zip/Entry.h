#pragma once

#include <QString>

#include <functional>

namespace archive {

enum class Method { Stored, Deflated, Other };

// One entry of an archive's directory.
struct Entry
{
    QString name;
    qint64 size = 0; // unpacked, as the archive declares it
    qint64 compressedSize = 0;
    Method method = Method::Other;
    bool encrypted = false;
    bool link = false; // a symbolic link
};

// Deflate packs at most about 1032 to 1. An entry that declares more was packed by no honest tool: such a
// size announces a zip bomb, or a lie that the unpacking would only find out after filling the disk.
constexpr qint64 MaxCompressionRatio = 1100;

inline bool plausibleSize(const Entry& entry)
{
    return entry.size >= 0 && entry.compressedSize >= 0 && entry.size / MaxCompressionRatio <= entry.compressedSize;
}

// Percent done, 0 to 100.
using ProgressCallback = std::function<void(int percent)>;
// Polled while working; true stops the operation.
using CancelCallback = std::function<bool()>;

} // namespace archive
