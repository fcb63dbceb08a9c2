#pragma once

#include "features/auth/welcome_feature.h"

#include <QString>
#include <QStringList>

namespace corvella {

class AppLocalizations;

// The built-in sample content of the welcome illustration, in the active language.
struct ProofSample
{
    // "You said" and the spoken transcript (voice; the map sample shows the label only).
    QString heardLabel;
    QString transcript;
    // Photo, youtube, document: the input's name and its detail line (empty for photo, which shows bars).
    QString inputName;
    QString inputDetail;
    // The note Corvella wrote.
    QString wroteLabel;
    QString title;
    QStringList lines;
    // Voice: the question and the assistant's answer.
    QString question;
    QString answerLabel;
    QString answer;
    // Map: the card's label, the centre node and the three branches.
    QString mapLabel;
    QString mapCentre;
    QStringList mapBranches;
};

ProofSample proofSample(WelcomeFeature feature, const AppLocalizations &l10n);

// What assistive technologies read for the whole sample card.
QString proofAccessibleLabel(WelcomeFeature feature, const AppLocalizations &l10n);

} // namespace corvella
