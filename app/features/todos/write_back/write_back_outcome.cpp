/*
 * Sums up what a save of the write-back sheet achieved, for the note and for the vocabulary word,
 * as one outcome, and gives the message for it.
 */
#include "features/todos/write_back/write_back_outcome.h"

#include "core/l10n/app_localizations.h"

namespace corvella {

WriteBackOutcome writeBackOutcome(bool fixNote, bool noteOk, bool wordOk)
{
    // Checked first, so a failed note outweighs a saved word: fixNote true, noteOk false and
    // wordOk true give noteFailed.
    if (fixNote && !noteOk)
        return WriteBackOutcome::noteFailed;
    if (noteOk)
        return wordOk ? WriteBackOutcome::noteAndWord : WriteBackOutcome::noteUpdated;
    return wordOk ? WriteBackOutcome::wordOnly : WriteBackOutcome::nothing;
}

QString writeBackMessage(WriteBackOutcome outcome, const QString &term)
{
    const QString quoted = QStringLiteral("“") + term + QStringLiteral("”");
    switch (outcome) {
    case WriteBackOutcome::noteUpdated:
        return l10nText(QStringLiteral("Note updated too"), QStringLiteral("မှတ်စုကိုပါ ပြင်ပြီးပါပြီ"));
    case WriteBackOutcome::noteAndWord:
        return l10nText(QStringLiteral("Note updated, and "), QStringLiteral("မှတ်စုကို ပြင်ပြီး ")) + quoted
               + l10nText(QStringLiteral(" added to Vocabulary"), QStringLiteral(" ကို ဝေါဟာရထဲ ထည့်ပြီးပါပြီ"));
    case WriteBackOutcome::wordOnly:
        return quoted + l10nText(QStringLiteral(" added to Vocabulary"), QStringLiteral(" ကို ဝေါဟာရထဲ ထည့်ပြီးပါပြီ"));
    case WriteBackOutcome::nothing:
    // Both end in an empty text; naming them instead of using a default lets the compiler warn
    // when an outcome is added.
    case WriteBackOutcome::noteFailed:
        break;
    }
    return {};
}

} // namespace corvella
