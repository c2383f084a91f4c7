#pragma once

#include <QAbstractTableModel>

#include <functional>

class Umstellungsablauf;

// The rows of a page of the stock rebooking wizard for its grid: the records to choose, with the tick
// "Umbuchen" that is stored at once, or the chosen records with their outcome.
class Umstellungsliste : public QAbstractTableModel
{
public:
    enum class Art { Auswahl, Umbuchung };

    Umstellungsliste(Umstellungsablauf& ablauf, Art art, QObject* parent = nullptr);

    // Called after every change of a tick.
    void setAngekreuzt(std::function<void()> angekreuzt) { m_angekreuzt = std::move(angekreuzt); }
    // The rows anew (after a page change).
    void neu();
    // One row anew (its outcome).
    void zeile(int zeile);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    Umstellungsablauf& m_ablauf;
    Art m_art;
    std::function<void()> m_angekreuzt;
};
