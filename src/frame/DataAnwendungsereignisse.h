#pragma once

#include <QObject>
#include <QString>

// The help context of the main window; a second request for it within 300 ms opens nothing.
inline constexpr int HauptfensterHilfekontext = 100;

// The application-wide events of the main program: help requests (F1 and every help button) and the keyboard
// filter that swallows Ctrl+Tab everywhere. F1 asks for the help context of the focused widget or of the
// nearest window or widget around it that has one (property "HelpContext").
class Anwendungsereignisse : public QObject
{
public:
    // The help pages lie in the folder Hilfeordner ("Hilfe" for the main program) of the program folder.
    explicit Anwendungsereignisse(const QString& programmordner, const QString& Hilfeordner = QStringLiteral("Hilfe"));
    ~Anwendungsereignisse() override;

    // Opens the help at the context; see HauptfensterHilfekontext.
    void ApplicationEvents1Help(int Kontext);

    // Tick count in milliseconds of the last help request.
    qint64 LetzteHilfeZeit = 0;

protected:
    bool eventFilter(QObject* ziel, QEvent* ereignis) override;

private:
    QString m_hilfeordner;
};
