#pragma once

// Tells the user that another program holds the tables, so that the statistics cannot be exported or sent
// now; the export and both sending dialogs say it alike.
void TabellenBelegtMelden();
