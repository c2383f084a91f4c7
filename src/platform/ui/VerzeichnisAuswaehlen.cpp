#include "platform/ui/VerzeichnisAuswaehlen.h"

#include "platform/core/Presenter.h"
#include "platform/ui/Window.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QStandardPaths>

#include <algorithm>

namespace {

QString startOrdner(const QString& wurzel)
{
    if (!wurzel.isEmpty() && wurzel.compare(QLatin1String("Desktop"), Qt::CaseInsensitive) != 0
        && QFileInfo(wurzel).isDir())
        return wurzel;
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    return QFileInfo(desktop).isDir() ? desktop : QDir::homePath();
}

} // namespace

bool VerzeichnisAuswaehlen(const QString& Titel, const QString& Wurzel, QString& Pfad)
{
    if (Pfad.isEmpty() || !QFileInfo(Pfad).isDir())
        Pfad.clear();

    QFileDialog dialog(ui::mainWindow(), Titel);
    dialog.setObjectName(QStringLiteral("VerzeichnisAuswaehlen"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setDirectory(Pfad.isEmpty() ? startOrdner(Wurzel) : Pfad);
    // The columns beside the name show their German texts and dates whole.
    for (QHeaderView* spalten : dialog.findChildren<QHeaderView*>()) {
        spalten->setSectionResizeMode(QHeaderView::ResizeToContents);
        spalten->setSectionResizeMode(0, QHeaderView::Stretch);
    }
    dialog.resize(std::max(dialog.sizeHint().width(), 760), dialog.sizeHint().height());
    ui::centreOnMainWindow(dialog);

    if (ui::Presenter::current().exec(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    Pfad = QDir::cleanPath(dialog.selectedFiles().constFirst());
    return true;
}
