#pragma once

// Whether a list shows its values whole, for the tests of the screens that hold lists.

#include "platform/ui/DbGrid.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTest>
#include <QToolTip>

#include <string>

// The tooltip a list shows when the mouse rests on a point of it; empty when it shows none.
inline QString TooltipAn(QAbstractItemView& liste, QPoint punkt)
{
    QHelpEvent hilfe(QEvent::ToolTip, punkt, liste.viewport()->mapToGlobal(punkt));
    QApplication::sendEvent(liste.viewport(), &hilfe);
    const QString text = QToolTip::isVisible() ? QToolTip::text() : QString();
    QToolTip::hideText();
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 10000));
    return text;
}

// A list shows whole values: every column at least as wide as its title; in a list that is not wide by
// design every value whole, the list scrolling sideways only where its columns need that room; a value that
// a column still cuts (in a wide list) shows whole as the cell's tooltip.
inline void GanzeWerte(QTableView& liste, const std::string& ort, bool breit)
{
    const QHeaderView* kopf = liste.horizontalHeader();
    const auto* gitter = qobject_cast<ui::DbGrid*>(&liste);
    const int rand = 2 * kopf->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, kopf);
    const bool seitwaerts = liste.horizontalScrollBar()->maximum() > 0;
    const std::string name = liste.objectName().toStdString();
    for (int spalte = 0; spalte < kopf->count(); ++spalte) {
        if (liste.isColumnHidden(spalte))
            continue;
        const QString titel = liste.model()->headerData(spalte, Qt::Horizontal).toString();
        // The sort mark takes its room beside the caption.
        const int marke = kopf->isSortIndicatorShown() && kopf->sortIndicatorSection() == spalte
                              ? kopf->style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, kopf) + rand / 2
                              : 0;
        EXPECT_GE(kopf->sectionSize(spalte), kopf->fontMetrics().horizontalAdvance(titel) + rand + marke)
            << ort << ": the column \"" << titel.toStdString() << "\" of " << name << " is narrower than its title";
        if (seitwaerts && !breit) {
            ASSERT_NE(gitter, nullptr) << ort << ": " << name << " scrolls sideways";
            EXPECT_LE(kopf->sectionSize(spalte), gitter->neededWidth(spalte))
                << ort << ": " << name << " scrolls sideways, yet the column \"" << titel.toStdString()
                << "\" is wider than its title and values";
        }
        for (int zeile = 0; zeile < liste.model()->rowCount(); ++zeile) {
            const QModelIndex feld = liste.model()->index(zeile, spalte);
            QStyleOptionViewItem option;
            option.initFrom(liste.viewport());
            const QString text = feld.data().toString();
            // Measured against the cell's own rectangle: the column less its grid line.
            const QRect zelle = liste.visualRect(feld);
            if (liste.itemDelegate()->sizeHint(option, feld).width() <= zelle.width())
                continue;
            if (!breit) {
                ADD_FAILURE() << ort << ": \"" << text.toStdString() << "\" is cut off in its column of " << name;
                continue;
            }
            if (!liste.viewport()->rect().contains(zelle.center()))
                continue;
            EXPECT_EQ(TooltipAn(liste, zelle.center()), text)
                << ort << ": \"" << text.toStdString() << "\" is cut off in " << name << " without its tooltip";
        }
    }
}
