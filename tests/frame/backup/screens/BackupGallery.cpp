// The zip form of the backups, as it would show half way through an archive.
#include "screens/Gallery.h"

#include "frame/backup/Zippen.h"

#include <QProgressBar>

namespace {

const gallery::Shot zippen("Tarvex2", "TFo_Zippen", [](gallery::Studio& studio) {
    TFo_Zippen form(studio.programFolder());
    form.findChild<QProgressBar*>(QStringLiteral("ProgressBar1"))->setValue(40);
    form.resize(320, form.sizeHint().height());
    studio.save(form);
});

} // namespace
