#pragma once

#include "platform/net/Mail.h"

#include <QString>
#include <QStringList>

// The statistics by e-mail, when no upload endpoint can be reached.
struct Statistikmaildaten
{
    QString absender;        // the workshop's reply address
    QString empfaenger;      // the office's (or the support's) mailbox
    QString jahr;            // as the dialog shows it
    QString auNummer;        // with dashes
    bool support = false;    // adds "Zentrale Stelle=J"
    QStringList mitteilung;  // the lines the user wrote (e-mail dialog)
};

// Subject "AUSTATISTIK <year> <AU number>", the sender's data as lines of "Name=Wert", then the message.
// Every file of the folder goes along as an attachment (in name order); without files the mail is one
// text. Throws Versandfehler when a file cannot be read.
net::MailMessage StatistikMailErstellen(const Statistikmaildaten& daten, const QString& ordner);
