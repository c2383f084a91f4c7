#pragma once

#include "platform/ui/DbFieldLink.h"

#include <QDateTime>
#include <QLineEdit>

#include <optional>

class QFrame;

namespace ui {

// A date editor bound to a date (or date-and-time) field that can be empty: typed as dd.MM.yyyy
// (two-digit years fall into the hundred years from fifty years ago), chosen in a calendar that
// drops down (arrow, F4 or Alt+Down) with the buttons for today and for no date, and for a
// date-and-time field also for now. Empty text is NULL; unreadable text is refused with the
// invalid-date text.
class DbDateEdit : public QLineEdit
{
    Q_OBJECT

public:
    // The captions of every date editor of the program.
    struct Texte
    {
        QString heute = QStringLiteral("Heute");
        QString nichts = QStringLiteral("Nichts");
        QString jetzt = QStringLiteral("Jetzt");
        QString ungueltigesDatum = QStringLiteral("ungültiges Datum");
    };
    static Texte& texte();

    explicit DbDateEdit(QWidget* parent = nullptr);

    DbFieldLink& link() { return m_link; }
    // Drops the calendar down (only when the value may be changed).
    void showPopup();
    QFrame* popup() const { return m_popup; }

    // Reads typed text: empty gives an invalid QDateTime, unreadable text nothing.
    static std::optional<QDateTime> lesen(const QString& text, bool mitZeit);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool mitZeit() const;
    void showField(const db::Field* field);
    void writeField(db::Field& field);
    void updateReadOnly();
    void waehlen(const QDateTime& wert);
    QString anzeige(const QDateTime& wert) const;

    QFrame* m_popup = nullptr;
    DbFieldLink m_link;
};

} // namespace ui
