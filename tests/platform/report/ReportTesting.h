#pragma once

#include "support/PdfText.h"
#include "support/QtDruck.h"

#include "platform/report/Document.h"
#include "platform/report/DrawCommand.h"
#include "platform/report/Pipeline.h"
#include "platform/report/Report.h"
#include "support/PdfText.h"
#include "support/TempProgramDir.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <QStringList>

#include <ostream>
#include <utility>
#include <vector>

// Readable QStrings in test failures.
inline std::ostream& operator<<(std::ostream& os, const QString& s)
{
    return os << s.toStdString();
}


namespace reporttest {

QString fixture(const QString& name);

// Writes a template into a folder and returns its path.
QString writeTemplate(const QString& folder, const QString& name, const QString& xml);
// A file's bytes; empty when it cannot be read.
QByteArray contents(const QString& path);

using ::pdfPages;

// The draw commands of one kind on a page.
template <typename T>
std::vector<const T*> commandsOf(const report::Document& document, int page)
{
    std::vector<const T*> found;
    for (const auto& command : document.page(page))
        if (const auto* c = dynamic_cast<const T*>(command.get()))
            found.push_back(c);
    return found;
}

// The texts printed on a page, in drawing order.
QStringList textsOf(const report::Document& document, int page);

// The text command showing exactly `text` on a page, or null.
const report::DrawText* findText(const report::Document& document, int page, const QString& text);

// The lines only the first text holds and the lines only the second holds, in their order (a line diff).
std::pair<QStringList, QStringList> changedLines(const QByteArray& before, const QByteArray& after);

// Every page painted into an image (at 50 dots per inch), to compare what two reports print.
QList<QImage> pageImages(const report::Document& document);

// A program folder with the list template in "Reports" and its data: 40 records a page, 3 pages.
class BestandslisteProgramm : public ::testing::Test
{
protected:
    BestandslisteProgramm();

    QString vorlage(const QString& name) const { return report::templatePath(m_program.path(), name); }

    TempProgramDir m_program;
    report::ValuesPipeline firma{QStringLiteral("Firma")};
    report::ValuesPipeline variablen{QStringLiteral("Variablen")};
    report::CallbackPipeline daten;
    report::Report report;
};

} // namespace reporttest
