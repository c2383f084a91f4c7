#pragma once

#include "platform/ui/TestPresenter.h"

#include <QStringList>

// The texts of the boxes the presenter showed since the count `gelesen`, which moves on to the end.
inline QStringList NeueMeldungen(const ui::TestPresenter& presenter, qsizetype& gelesen)
{
    QStringList texte;
    for (qsizetype i = gelesen; i < presenter.messages().size(); ++i)
        texte << presenter.messages()[i].text;
    gelesen = presenter.messages().size();
    return texte;
}
