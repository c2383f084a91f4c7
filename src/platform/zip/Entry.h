#pragma once

#include <QString>

#include <functional>

namespace archive {

enum class Method { Stored, Deflated, Other };

// One entry of an archive's directory.
struct Entry
{
    QString name;
    qint64 size = 0;
    Method method = Method::Other;
    bool encrypted = false;
};

// Percent done, 0 to 100.
using ProgressCallback = std::function<void(int percent)>;
// Polled while working; true stops the operation.
using CancelCallback = std::function<bool()>;

} // namespace archive
