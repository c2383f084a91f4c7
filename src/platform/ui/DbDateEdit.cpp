/*
 * Edits a date or date-and-time field as text, with a calendar popup as a second way in. Typed
 * text is reported to the link as pending but incomplete, so even an immediate editor does not
 * parse it at every key; a choice in the popup goes through waehlen and counts as complete. lesen
 * and anzeige convert between text and QDateTime, where an invalid QDateTime stands for NULL and
 * an empty optional for unreadable text.
 */
#include "platform/ui/DbDateEdit.h"

#include "platform/core/Clock.h"
#include "platform/db/Error.h"
#include "platform/db/Field.h"
#include "platform/ui/Window.h"

#include <QCalendarWidget>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPolygonF>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace ui {

namespace {

// The small downward triangle of a drop-down button.
QIcon pfeil(const QColor& farbe)
{
    QPixmap bild(12, 12);
    bild.fill(Qt::transparent);
    QPainter painter(&bild);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(farbe);
    painter.drawPolygon(QPolygonF({QPointF(2, 4), QPointF(10, 4), QPointF(6, 9)}));
    return QIcon(bild);
}

} // namespace

DbDateEdit::Texte& DbDateEdit::texte()
{
    static Texte t;
    return t;
}

DbDateEdit::DbDateEdit(QWidget* parent)
    : QLineEdit(parent),
      m_link({[this](const db::Field* f) { showField(f); }, [this](db::Field& f) { writeField(f); },
              [this] { updateReadOnly(); }})
{
    QAction* aufklappen = addAction(pfeil(palette().color(QPalette::ButtonText)), QLineEdit::TrailingPosition);
    connect(aufklappen, &QAction::triggered, this, &DbDateEdit::showPopup);
    updateReadOnly();
    // textEdited comes only from the user's typing, not from setText, so showing a field's value
    // does not mark it as pending. When edit state is refused, reset puts the field's text back
    // over the typed one.
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (m_link.edit())
            m_link.modified(false);
        else
            m_link.reset();
    });
}

bool DbDateEdit::mitZeit() const
{
    const db::Field* f = m_link.field();
    return f && f->DataType() == db::FieldType::DateTime;
}

std::optional<QDateTime> DbDateEdit::lesen(const QString& text, bool mitZeit)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return QDateTime();
    static const QRegularExpression muster(
        QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.(\\d{4}|\\d{2})(?:\\s+(\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?$"));
    const QRegularExpressionMatch m = muster.match(t);
    // Group 4 is the hour: a time typed for a field without one is refused, not silently dropped.
    if (!m.hasMatch() || (!mitZeit && m.hasCaptured(4)))
        return std::nullopt;
    int jahr = m.captured(3).toInt();
    if (m.captured(3).size() == 2) {
        // With 2024 as the current year, beginn is 1974 and the century 1900: "74" gives 1974,
        // while "73" gives 1973, which lies before beginn and becomes 2073.
        const int beginn = Clock::heute().year() - 50;
        jahr += beginn / 100 * 100;
        if (jahr < beginn)
            jahr += 100;
    }
    // The pattern checks only digits, so 31.02. gets this far and fails at isValid below. Seconds
    // left out read as 0.
    const QDate datum(jahr, m.captured(2).toInt(), m.captured(1).toInt());
    const QTime zeit = m.hasCaptured(4) ? QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt())
                                        : QTime(0, 0);
    if (!datum.isValid() || !zeit.isValid())
        return std::nullopt;
    return QDateTime(datum, zeit);
}

QString DbDateEdit::anzeige(const QDateTime& wert) const
{
    if (!wert.isValid())
        return QString();
    return wert.toString(mitZeit() ? QStringLiteral("dd.MM.yyyy HH:mm") : QStringLiteral("dd.MM.yyyy"));
}

void DbDateEdit::showField(const db::Field* field)
{
    QDateTime wert;
    if (field && !field->IsNull())
        wert = field->DataType() == db::FieldType::DateTime ? field->AsDateTime() : QDateTime(field->AsDate(), QTime(0, 0));
    const QString shown = anzeige(wert);
    // Equal text is not set again, since setText would move the cursor and drop the undo history.
    if (text() != shown)
        setText(shown);
}

void DbDateEdit::writeField(db::Field& field)
{
    const std::optional<QDateTime> wert = lesen(text(), mitZeit());
    // The exception leaves the link's value pending, so the unreadable text stays in the editor to
    // be corrected.
    if (!wert)
        throw db::Error(texte().ungueltigesDatum);
    if (!wert->isValid())
        field.Clear();
    else if (field.DataType() == db::FieldType::DateTime)
        field.SetAsDateTime(*wert);
    else
        field.SetAsDate(wert->date());
}

void DbDateEdit::updateReadOnly()
{
    setReadOnly(!m_link.canEdit());
}

void DbDateEdit::waehlen(const QDateTime& wert)
{
    // Hidden first, because edit and modified below can open an error box.
    if (m_popup)
        m_popup->hide();
    if (!m_link.edit()) {
        m_link.reset();
        return;
    }
    setText(anzeige(wert));
    // setText emits no textEdited, so the link has to be told here.
    m_link.modified();
}

void DbDateEdit::showPopup()
{
    if (isReadOnly())
        return;
    // Built on first use and kept; the captions are read from texte() at that moment, so later
    // changes do not reach an existing popup.
    if (!m_popup) {
        m_popup = new QFrame(this, Qt::Popup);
        m_popup->setFrameShape(QFrame::StyledPanel);
        auto* kalender = new QCalendarWidget(m_popup);
        kalender->setObjectName(QStringLiteral("Kalender"));
        kalender->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        // clicked covers the mouse, activated also the Enter key. A day from the calendar has the
        // time 00:00, even for a date-and-time field.
        for (auto signal : {&QCalendarWidget::clicked, &QCalendarWidget::activated})
            connect(kalender, signal, this, [this](const QDate& d) { waehlen(QDateTime(d, QTime(0, 0))); });
        auto* heute = new QPushButton(texte().heute, m_popup);
        connect(heute, &QPushButton::clicked, this, [this] { waehlen(QDateTime(Clock::heute(), QTime(0, 0))); });
        auto* jetzt = new QPushButton(texte().jetzt, m_popup);
        jetzt->setObjectName(QStringLiteral("Jetzt"));
        connect(jetzt, &QPushButton::clicked, this, [this] { waehlen(Clock::jetzt()); });
        auto* nichts = new QPushButton(texte().nichts, m_popup);
        connect(nichts, &QPushButton::clicked, this, [this] { waehlen(QDateTime()); });
        auto* knoepfe = new QHBoxLayout;
        knoepfe->addWidget(heute);
        knoepfe->addWidget(jetzt);
        knoepfe->addWidget(nichts);
        auto* layout = new QVBoxLayout(m_popup);
        layout->setContentsMargins(2, 2, 2, 2);
        layout->addWidget(kalender);
        layout->addLayout(knoepfe);
    }
    // Set at every opening, because the kept popup may now serve a field of another type, and
    // before adjustSize, which leaves out hidden buttons.
    m_popup->findChild<QPushButton*>(QStringLiteral("Jetzt"))->setVisible(mitZeit());
    const std::optional<QDateTime> wert = lesen(text(), mitZeit());
    auto* kalender = m_popup->findChild<QCalendarWidget*>(QStringLiteral("Kalender"));
    kalender->setSelectedDate(wert && wert->isValid() ? wert->date() : Clock::heute());
    m_popup->adjustSize();
    // Below the field, or above it where the screen has no room below; within the screen's free area.
    const QRect frei = screen()->availableGeometry();
    QPoint ort = mapToGlobal(QPoint(0, height()));
    // QRect::bottom() is the last row inside, hence the + 1. With a free area ending at 1080, a
    // popup 200 high below a field ending at 900 would reach 1100 and goes above.
    if (ort.y() + m_popup->height() > frei.bottom() + 1)
        ort = mapToGlobal(QPoint(0, -m_popup->height()));
    m_popup->setGeometry(QRect(ui::keptWithin(frei, QRect(ort, m_popup->size())), m_popup->size()));
    m_popup->show();
    kalender->setFocus();
}

void DbDateEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F4 || (event->key() == Qt::Key_Down && event->modifiers().testFlag(Qt::AltModifier))) {
        showPopup();
        return;
    }
    if (m_link.enterRefused(*event)) {
        // The refused text stays, selected so that the next key replaces it.
        selectAll();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void DbDateEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // Opening the calendar also takes the focus; the typed text stays pending then and is not
    // written or refused.
    if (event->reason() != Qt::PopupFocusReason)
        m_link.editorLeft(*this, *event);
}

} // namespace ui
