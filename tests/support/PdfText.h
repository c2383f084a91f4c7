#pragma once

#include <QString>
#include <QStringList>

// The text of each page of a PDF file as pdftotext reads it, whitespace collapsed to single blanks.
QStringList pdfPages(const QString& pdfPath);
