#pragma once

#include <QList>
#include <QString>

namespace corvella {

class AppLocalizations;

// A question the user can ask with one tap: the chip shows the icon and label, the conversation sends the
// prompt. The label also titles a conversation started from it.
struct SuggestedPrompt
{
    QString icon;
    QString label;
    QString prompt;

    bool operator==(const SuggestedPrompt &other) const = default;
};

// The eight questions over the whole library, in their fixed order, worded in the catalogue's language. A
// Burmese interface sends the Burmese wording. Each call makes a new list, so a list taken earlier keeps the
// words of its moment.
QList<SuggestedPrompt> libraryPrompts(const AppLocalizations &l10n);
// The same in the app language of the moment.
QList<SuggestedPrompt> libraryPrompts();

// The eight questions over a chosen set of notes, in their fixed order, in the app language of the moment.
QList<SuggestedPrompt> selectionPrompts();

} // namespace corvella
