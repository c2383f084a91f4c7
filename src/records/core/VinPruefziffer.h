#pragma once

#include <QString>

#include <optional>

// The length of a vehicle identification number.
constexpr int VinLaenge = 17;

// The check digit of a vehicle identification number: one character "0".."9" or "X", or a text beginning
// with "- " that says why there is none.
QString VINPruefziffer(const QString& text);

// What the record sheet shows beside the VIN editor.
struct PruefzifferAnzeige
{
    bool bild = false;             // the marker beside the editor
    std::optional<QString> ziffer; // the label, when the check digit is a single character
};

PruefzifferAnzeige PruefzifferAnzeigen(const QString& editorText);
