#pragma once

#include "platform/db/Installation.h"
#include "platform/ui/MessageBoxWindow.h"
#include "platform/ui/Presenter.h"
#include "platform/ui/Window.h"

#include <QDialog>
#include <QDir>
#include <QPixmap>
#include <QTemporaryDir>

#include <cstdio>
#include <deque>
#include <functional>

// A program folder with a new data folder, for the tools to work on.
struct Galerieprogramm
{
    Galerieprogramm() { db::createDataFolder(daten, QStringLiteral(TARVEX_INSTALL_DIR "/sql")); }

    QTemporaryDir ordner;
    const QString daten = QDir(ordner.path()).filePath(QStringLiteral("Daten"));
};

// For the pictures of the tools' windows (run under xvfb-run): saves windows as <folder>/<name>.png, and as
// the presenter shows every box and dialog for a moment, saves it under the next name of its script and
// answers it from there.
class Fotograf final : public ui::Presenter
{
public:
    using Behandlung = std::function<int(QDialog&)>;

    // The pictures go to the folder named by the first argument.
    Fotograf(int argc, char** argv)
        : m_ordner(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/tarvex-screenshots"))
    {
        QDir().mkpath(m_ordner);
        Presenter::setCurrent(this);
    }
    ~Fotograf() override { Presenter::setCurrent(nullptr); }

    void naechste(const QString& name, ui::Button antwort)
    {
        m_schritte.push_back({name, antwort, {}});
    }
    void naechste(const QString& name, Behandlung behandlung)
    {
        m_schritte.push_back({name, ui::Button::Ok, std::move(behandlung)});
    }

    void foto(QWidget& fenster, const QString& name) const
    {
        ui::showAndPaint(fenster);
        const QString datei = QDir(m_ordner).filePath(name + QStringLiteral(".png"));
        fenster.grab().save(datei);
        std::printf("%s\n", qPrintable(datei));
    }

    ui::Button message(const ui::Message& meldung) override
    {
        const Schritt schritt = naechsterSchritt();
        ui::MessageBoxWindow box(meldung, ui::mainWindow());
        foto(box, schritt.name);
        return schritt.antwort;
    }

    int exec(QDialog& dialog) override
    {
        const Schritt schritt = naechsterSchritt();
        dialog.resize(dialog.sizeHint().expandedTo(QSize(760, 480)));
        foto(dialog, schritt.name);
        dialog.hide();
        return schritt.behandlung ? schritt.behandlung(dialog) : QDialog::Rejected;
    }

private:
    struct Schritt
    {
        QString name;
        ui::Button antwort;
        Behandlung behandlung;
    };

    Schritt naechsterSchritt()
    {
        if (m_schritte.empty())
            return {QStringLiteral("unerwartet"), ui::Button::Ok, {}};
        Schritt s = m_schritte.front();
        m_schritte.pop_front();
        return s;
    }

    QString m_ordner;
    std::deque<Schritt> m_schritte;
};
