#pragma once

#include "platform/report/Document.h"
#include "platform/report/Pipeline.h"
#include "platform/report/Template.h"

#include <QDateTime>

#include <functional>
#include <memory>

namespace report {

using PipelineLookup = std::function<Pipeline*(const QString& name)>;

// Lays a template out into pages with the records of its pipelines. Every pipeline and field the
// template names is checked first; a name the program does not offer throws ReportError naming it.
// A report whose body pipeline has no record has no page.
std::shared_ptr<Document> generateDocument(const Template& t, const PipelineLookup& lookup,
                                           const QDateTime& printTime);

} // namespace report
