#pragma once

#include "domain/chat/models/suggested_prompt.h"

#include <QList>

namespace corvella {

class AppLocalizations;

// The eight questions about one note, in their fixed order, worded in the catalogue's language; the first is
// the note's summary.
QList<SuggestedPrompt> noteChatPrompts(const AppLocalizations &l10n);
QList<SuggestedPrompt> noteChatPrompts();

// The chips of a new chat about a note: the note's own questions, then the eight (without the summary when the
// note already has one), each prompt text once after trimming, the first three.
QList<SuggestedPrompt> noteQuestionPrompts(const QList<SuggestedPrompt> &own, bool hasOverview,
                                           const QList<SuggestedPrompt> &eight);

} // namespace corvella
