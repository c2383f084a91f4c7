#pragma once

#include <QString>

#include <functional>
#include <optional>

// The message boxes the audit and deviation rules show (captioned "Tarvex" by the program).
struct RevisionRueckfragen
{
    std::function<void(const QString&)> warnung;     // warning, OK
    std::function<void(const QString&)> information; // information, OK
    std::function<bool(const QString&)> frage;       // question, Ja/Nein: true for Ja
    std::function<bool(const QString&)> warnfrage;   // warning, Ja/Nein: true for Ja
    // Question, Ja/Nein/Abbrechen: true for Ja, false for Nein, nothing for Abbrechen.
    std::function<std::optional<bool>(const QString&)> frageMitAbbrechen;
};
