// The year question of the statistics export.
#include "gallery/Gallery.h"

#include "statistics/TDialog_StatistikExport.h"

namespace {

const gallery::Shot jahr("Tarvex2", "TDialog_StatistikExport", [](gallery::Studio& studio) {
    studio.saveModal([] { TDialog_StatistikExport::JahrErfragen(nullptr); });
});

} // namespace
