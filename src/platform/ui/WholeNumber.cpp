#include "platform/ui/WholeNumber.h"

namespace ui {

std::optional<qint64> wholeNumber(const QString& text)
{
    bool ok = false;
    const qint64 number = text.trimmed().toLongLong(&ok);
    return ok ? std::optional(number) : std::nullopt;
}

std::optional<QString> wholeNumberRefusal(const QString& text, qint64 minimum, qint64 maximum,
                                          const std::function<qint64(qint64)>& read)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return QStringLiteral("Bitte geben Sie eine Zahl von %1 bis %2 ein.").arg(minimum).arg(maximum);
    const std::optional<qint64> typed = wholeNumber(t);
    if (!typed)
        return QStringLiteral("'%1' ist keine gültige ganze Zahl.").arg(t);
    const qint64 value = read ? read(*typed) : *typed;
    if (value < minimum || value > maximum)
        return QStringLiteral("Der Wert %1 liegt außerhalb des erlaubten Bereichs von %2 bis %3.")
            .arg(value)
            .arg(minimum)
            .arg(maximum);
    return std::nullopt;
}

} // namespace ui
