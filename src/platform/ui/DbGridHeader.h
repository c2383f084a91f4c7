#pragma once

#include <QHeaderView>
#include <QList>
#include <QString>

namespace ui {

// A band of a banded list: a caption over a run of neighbouring columns.
struct DbGridBand
{
    QString caption;
    int columns = 1;
};

// The column header of DbGrid. With bands it has two rows: the band captions across their columns above,
// the column captions below; without bands it is a plain header.
class DbGridHeader : public QHeaderView
{
    Q_OBJECT

public:
    explicit DbGridHeader(QWidget* parent = nullptr);

    // Bands from the first column on, in order; columns after the last band have none.
    void setBands(const QList<DbGridBand>& bands);
    const QList<DbGridBand>& bands() const { return m_bands; }
    // The band over a column; -1 when it has none.
    int bandOf(int column) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    int bandHeight() const;

    QList<DbGridBand> m_bands;
};

} // namespace ui
