#pragma once

#include <QString>

// The sticker expiry as the tester writes it ("3/08", "03.2008", "032008",
// "Ablauf: 3-2008") in the form MMYYYY; empty when no month 1..12 and year
// 1000..2100 can be read from it.
QString AblaufdatumZerlegen(const QString& text);
