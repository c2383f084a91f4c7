/*
 * Turns a page's draw commands into plain values once, so that drawing later needs neither the
 * document nor its commands. The values are kept in page order and drawn in that order, so later
 * ones cover earlier ones. Upright texts, lines, boxes and pictures stay in millimetres until
 * drawn, but turned texts are kept in the dots of the device they were measured on, so the device
 * drawn on must have the same resolution. The second class does this for each page of a document
 * and writes the pages to a PDF file.
 */
#pragma once

#include "platform/report/Document.h"
#include "platform/report/DrawCommand.h"
#include "platform/report/RotatedLabel.h"

#include <QBuffer>
#include <QFont>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <optional>
#include <variant>
#include <vector>

// A laid-out page taken beforehand as plain values, for a raw limit to draw again with nothing but
// QPainter: every text, line, box and picture of the page with the same calls its commands make, turned
// texts at the place their measuring gave on the device they are drawn on (that measuring is part of the
// layout, which the raw limit takes as given).
class Rohzeichnung
{
public:
    Rohzeichnung(const report::CommandList& seite, const QPaintDevice& geraet)
    {
        // An inch is 25.4 millimetres, so a device of 254 dpi gives 10 dots per millimetre.
        const double dpm = geraet.logicalDpiX() / 25.4;
        for (const auto& befehl : seite) {
            if (const auto* t = dynamic_cast<const TDrawRotatedText*>(befehl.get())) {
                // A turned text whose font is not TrueType is left out altogether, its background
                // included.
                if (!isTrueTypeFont(t->font()))
                    continue;
                const QRect textRect = measureRotatedCaption(t->font(), t->text(), geraet);
                const RotatedTextLayout lage = rotatedTextLayout(textRect, t->Angle());
                // The corner is rounded to whole dots, and the layout's offsets are added to it:
                // 20 mm at 10 dots per millimetre lies at 200.
                const QPoint ecke = (t->rect().topLeft() * dpm).toPoint();
                const int startY = rotatedTextStartY(t->Angle(), Qt::Alignment(t->flags()), lage.origin.y(),
                                                     qRound(t->rect().height() * dpm), textRect.width());
                // Of the command's own flags only the horizontal alignment reaches the drawing;
                // the vertical one can act only through the start height worked out above.
                m_zuege.push_back(Gedreht{t->font(), t->color(), t->text(),
                                          Qt::TextWordWrap | Qt::TextExpandTabs | (t->flags() & Qt::AlignHorizontal_Mask),
                                          textRect, ecke + QPoint(lage.origin.x(), startY), t->Angle(),
                                          t->Transparent() ? std::nullopt : std::optional(t->Color()),
                                          lage.box.translated(ecke)});
            } else if (const auto* t = dynamic_cast<const report::DrawText*>(befehl.get())) {
                if (!t->text().isEmpty())
                    m_zuege.push_back(Text{t->rect(), t->font(), t->color(), t->flags(), t->text()});
            } else if (const auto* l = dynamic_cast<const report::DrawLine*>(befehl.get())) {
                m_zuege.push_back(Linie{l->line(), l->widthMm(), l->color()});
            } else if (const auto* k = dynamic_cast<const report::DrawRect*>(befehl.get())) {
                m_zuege.push_back(Kasten{k->rect(), k->penMm(), k->penColor(), k->fill()});
            } else if (const auto* b = dynamic_cast<const report::DrawPicture*>(befehl.get())) {
                m_zuege.push_back(Bild{b->rect(), b->image(), b->keepAspect()});
            }
        }
    }

    // On a painter whose origin is the paper's top-left corner, at the device's dots per millimetre.
    void zeichnen(QPainter& painter, double dpm) const
    {
        // The items change pen, brush, font and hints freely; the caller gets its own back at the
        // end.
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        for (const auto& zug : m_zuege)
            std::visit([&](const auto& z) { z.zeichnen(painter, dpm); }, zug);
        painter.restore();
    }

private:
    static QRectF punkte(const QRectF& mm, double dpm) { return {mm.topLeft() * dpm, mm.size() * dpm}; }
    // At least one dot wide: 0.05 mm at 10 dots per millimetre would be 0.5 and becomes 1.
    static double stift(double mm, double dpm) { return std::max(1.0, mm * dpm); }

    struct Text
    {
        QRectF mm;
        QFont font;
        QColor farbe;
        int flags;
        QString text;
        void zeichnen(QPainter& p, double dpm) const
        {
            p.setFont(font);
            p.setPen(farbe);
            p.drawText(punkte(mm, dpm), flags, text);
        }
    };
    struct Gedreht
    {
        QFont font;
        QColor farbe;
        QString text;
        int flags;
        QRect textRect;
        QPoint anfang;
        int winkel;
        std::optional<QColor> hintergrund;
        QRect kasten;
        void zeichnen(QPainter& p, double) const
        {
            p.setFont(font);
            // The box lies upright on the page, so it is filled before the painter is moved and
            // turned.
            if (hintergrund)
                p.fillRect(kasten, *hintergrund);
            p.save();
            p.translate(anfang);
            // QPainter turns clockwise for positive angles, so the sign makes winkel count
            // anticlockwise: 90 gives a text that reads upwards.
            p.rotate(-winkel);
            p.setPen(farbe);
            p.drawText(textRect, flags, text);
            p.restore();
        }
    };
    struct Linie
    {
        QLineF mm;
        double breiteMm;
        QColor farbe;
        void zeichnen(QPainter& p, double dpm) const
        {
            p.setPen(QPen(farbe, stift(breiteMm, dpm), Qt::SolidLine, Qt::FlatCap));
            p.drawLine(QLineF(mm.p1() * dpm, mm.p2() * dpm));
        }
    };
    struct Kasten
    {
        QRectF mm;
        double stiftMm;
        QColor farbe;
        std::optional<QColor> fuellung;
        void zeichnen(QPainter& p, double dpm) const
        {
            p.setPen(QPen(farbe, stift(stiftMm, dpm), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            // Set for each box, or one without a fill would take the brush of the box before.
            p.setBrush(fuellung ? QBrush(*fuellung) : QBrush(Qt::NoBrush));
            p.drawRect(punkte(mm, dpm));
        }
    };
    struct Bild
    {
        QRectF mm;
        QImage bild;
        bool seitenverhaeltnis;
        void zeichnen(QPainter& p, double dpm) const
        {
            QRectF ziel = punkte(mm, dpm);
            // The picture keeps its top-left corner and takes the largest size that fits: 400 by
            // 200 in a target of 100 by 100 becomes 100 by 50.
            if (seitenverhaeltnis && !bild.isNull())
                ziel.setSize(QSizeF(bild.size()).scaled(ziel.size(), Qt::KeepAspectRatio));
            p.drawImage(ziel, bild);
        }
    };

    std::vector<std::variant<Text, Gedreht, Linie, Kasten, Bild>> m_zuege;
};

// The pages of a laid-out document taken beforehand, for a raw limit to draw into a bare QPdfWriter.
class Rohpdf
{
public:
    explicit Rohpdf(const report::Document& dokument) : m_layout(dokument.pageSetup().layout())
    {
        // Turned texts are measured on a writer like the one they are drawn on.
        QBuffer messung;
        messung.open(QIODevice::WriteOnly);
        // Both writers keep QPdfWriter's default resolution, so the dots measured here match those
        // of the file; changing it on one alone would misplace the turned texts.
        QPdfWriter geraet(&messung);
        for (int s = 0; s < dokument.pageCount(); ++s)
            m_seiten.emplace_back(dokument.page(s), geraet);
    }

    int seiten() const { return int(m_seiten.size()); }

    void schreiben(const QString& pfad) const
    {
        QPdfWriter writer(pfad);
        // Set before the painter begins, so that the first page has the layout too.
        writer.setPageLayout(m_layout);
        QPainter painter(&writer);
        const double dpm = writer.logicalDpiX() / 25.4;
        for (size_t s = 0; s < m_seiten.size(); ++s) {
            // Beginning the painter already opens the first page, so three pages need two calls.
            if (s > 0)
                writer.newPage();
            m_seiten[s].zeichnen(painter, dpm);
        }
    }

private:
    QPageLayout m_layout;
    std::vector<Rohzeichnung> m_seiten;
};
