#pragma once

#include <QStringList>

#include <memory>

namespace im {

class TDM;
class TFo_Asa;
class TFo_Pruefnachweisblatt;
class TFo_TarvexImport;

// The windows of the import tool on its data module, in the order of the start: the main window, the
// asanetwork receiver (shown only with the debug log) and the import record screen, tied together.
class Importmodul
{
public:
    Importmodul(TDM& dm, const QStringList& argumente);
    ~Importmodul();
    Importmodul(const Importmodul&) = delete;
    Importmodul& operator=(const Importmodul&) = delete;

    TFo_TarvexImport& Hauptfenster() { return *m_haupt; }
    TFo_Asa& Empfaenger() { return *m_asa; }
    TFo_Pruefnachweisblatt& Pruefnachweisblatt() { return *m_blatt; }

private:
    std::unique_ptr<TFo_TarvexImport> m_haupt;
    std::unique_ptr<TFo_Asa> m_asa;
    TFo_Pruefnachweisblatt* m_blatt = nullptr; // owned by the main window
};

} // namespace im
