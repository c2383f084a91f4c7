/*
 * Serves a wizard page's grid from the Umstellungsablauf it refers to, without rows of its own:
 * each call of rowCount() and data() reads the current state there. The kind given to the
 * constructor picks the headings, the cell texts and the page for which the model has rows. A tick
 * runs through setData() into the Umstellungsablauf, then to the views by dataChanged() and last
 * to the callback. As the rows change outside the model, neu() or zeile() has to be called for the
 * views to notice.
 */
#include "records/Umstellungsliste.h"

#include "records/core/Umstellungsablauf.h"

namespace {

// The position of a heading is the column number that auswahlText() tests, so both change
// together. Column 0 has no case there because data() answers it with the tick.
const QStringList AuswahlSpalten{QStringLiteral("Umbuchen"),    QStringLiteral("Prüfungsdatum"),
                                 QStringLiteral("Kennzeichen"), QStringLiteral("Ident-Nr"),
                                 QStringLiteral("Fahrzeugtyp"), QStringLiteral("Bestanden"),
                                 QStringLiteral("Plakettenjahr")};

// Same order as the cases of umbuchungText(), here from column 0 on.
const QStringList UmbuchungSpalten{QStringLiteral("ID"),
                                   QStringLiteral("Kennzeichen"),
                                   QStringLiteral("Ident-Nr"),
                                   QStringLiteral("Plakette (alt) Monat"),
                                   QStringLiteral("Jahr"),
                                   QStringLiteral("Siegel (neu) Jahr"),
                                   QStringLiteral("Umbuchung")};

QString auswahlText(const Umstellungskandidat& k, int spalte)
{
    switch (spalte) {
    case 1: return k.pruefungDatum.toString(QStringLiteral("dd.MM.yyyy"));
    case 2: return k.fahrzeugKennzeichen;
    case 3: return k.fahrzeugIdentNr;
    case 4: return k.fahrzeugArt;
    case 5: return k.bestanden ? QStringLiteral("ja") : QStringLiteral("nein");
    case 6: return k.plaketteJahr;
    default: return {};
    }
}

QString umbuchungText(const Umstellungskandidat& k, int spalte)
{
    switch (spalte) {
    case 0: return QString::number(k.id);
    case 1: return k.fahrzeugKennzeichen;
    case 2: return k.fahrzeugIdentNr;
    case 3: return k.plakettegueltigmonat;
    case 4: return k.plaketteJahr;
    case 5: return k.neuesJahr;
    case 6: return k.umbuchungText;
    default: return {};
    }
}

} // namespace

Umstellungsliste::Umstellungsliste(Umstellungsablauf& ablauf, Art art, QObject* parent)
    : QAbstractTableModel(parent)
    , m_ablauf(ablauf)
    , m_art(art)
{
}

void Umstellungsliste::neu()
{
    // A full reset, since the row count may differ completely after a page change; views drop
    // their indexes and selection and ask again.
    beginResetModel();
    endResetModel();
}

void Umstellungsliste::zeile(int zeile)
{
    emit dataChanged(index(zeile, 0), index(zeile, columnCount() - 1));
}

int Umstellungsliste::rowCount(const QModelIndex& parent) const
{
    const int seite = m_art == Art::Auswahl ? Umstellungsablauf::Auswahl : Umstellungsablauf::Umbuchung;
    // Both kinds read the same Umstellungsablauf, so a model whose page is not current reports 0
    // rows instead of showing the other page's. A valid parent has no children, as a table model
    // requires.
    return parent.isValid() || m_ablauf.AktuelleSeite() != seite ? 0 : m_ablauf.ZeilenAnzahl();
}

int Umstellungsliste::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int((m_art == Art::Auswahl ? AuswahlSpalten : UmbuchungSpalten).size());
}

QVariant Umstellungsliste::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Umstellungskandidat& k = m_ablauf.Zeile(index.row());
    // The tick column answers the check state alone; with an empty display text the grid draws
    // only the box.
    if (m_art == Art::Auswahl && index.column() == 0)
        return role == Qt::CheckStateRole ? QVariant(k.umbuchen ? Qt::Checked : Qt::Unchecked) : QVariant();
    if (role != Qt::DisplayRole)
        return {};
    return m_art == Art::Auswahl ? auswahlText(k, index.column()) : umbuchungText(k, index.column());
}

bool Umstellungsliste::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // An invalid index is refused too, as its column is -1.
    if (m_art != Art::Auswahl || index.column() != 0 || role != Qt::CheckStateRole || index.row() >= rowCount())
        return false;
    // Stored before the signal, so that views reading data() in response get the new state. Only
    // Qt::Checked ticks; a partial check counts as unticked.
    m_ablauf.Ankreuzen(index.row(), value.toInt() == Qt::Checked);
    emit dataChanged(index, index, {Qt::CheckStateRole});
    if (m_angekreuzt)
        m_angekreuzt();
    return true;
}

QVariant Umstellungsliste::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // value() gives an empty text for a section beyond the list.
    return (m_art == Art::Auswahl ? AuswahlSpalten : UmbuchungSpalten).value(section);
}

Qt::ItemFlags Umstellungsliste::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (m_art == Art::Auswahl && index.column() == 0)
        f |= Qt::ItemIsUserCheckable;
    return f;
}
