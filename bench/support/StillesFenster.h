#pragma once

#include "import/core/ImportFenster.h"

// The import tool's window for benchmarks: shows nothing, asks nothing.
class StillesFenster : public im::ImportFenster
{
public:
    QString Statustext() const override { return {}; }
    void StatustextSetzen(const QString&) override {}
    void NachrichtenVerarbeiten() override {}
    void InDenVordergrund() override {}
    bool DatensatzInBearbeitung() const override { return false; }
    void Warnung(const QString&) override {}
    void ProgrammBeenden() override {}
};
