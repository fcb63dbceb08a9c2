/*
 * Deletes ids batch by batch through steps the caller supplies, and words the question, the result
 * and the selection header. A failing batch is not thrown on: its exception goes into the outcome
 * beside the count, from which bulkDeleteResultText picks the success, partial or error text.
 * Sentences with numbers are assembled per language because the word order differs.
 */
#include "features/notes/actions/bulk_delete.h"

#include "core/errors/error_helpers.h"
#include "core/l10n/app_localizations.h"

namespace corvella {

QCoro::Task<BulkDeleteOutcome> deleteInBatches(QStringList ids, BulkDeleteSteps steps)
{
    BulkDeleteOutcome outcome;
    outcome.total = int(ids.size());
    // With 25 ids the starts are 0, 10 and 20 and the batches hold 10, 10 and 5, as mid stops at
    // the end of the list. An empty list skips the loop and returns zero counts.
    for (qsizetype start = 0; start < ids.size(); start += kBulkDeleteBatch) {
        const QStringList batch = ids.mid(start, kBulkDeleteBatch);
        try {
            auto deleting = steps.deleteBatch(batch);
            co_await std::move(deleting);
        } catch (...) {
            // The count covers only the batches before this one: if the third batch of 25 ids
            // fails, deleted is 20.
            outcome.failure = std::current_exception();
            co_return outcome;
        }
        outcome.deleted += int(batch.size());
        // Asked after counting, so the finished batch is included, and before progress, which is
        // meant for a screen that still exists. An unset alive counts as still there.
        if (steps.alive && !steps.alive()) {
            outcome.abandoned = true;
            co_return outcome;
        }
        if (steps.progress)
            steps.progress(batch, outcome.deleted);
    }
    co_return outcome;
}

QString bulkDeleteQuestion(const AppLocalizations &l10n, int count)
{
    const QString n = QString::number(count);
    // The Burmese sentence has no plural form, so a count of 1 needs no separate wording.
    if (l10n.isMyanmar())
        return QStringLiteral("မှတ်စု ") + n + QStringLiteral(" ခု ဖျက်မလား။");
    return count == 1 ? QStringLiteral("Delete 1 note?") : QStringLiteral("Delete ") + n + QStringLiteral(" notes?");
}

QString bulkDeleteMessage(const AppLocalizations &l10n)
{
    return l10n.text(QStringLiteral("They will be permanently deleted and cannot be recovered."),
                     QStringLiteral("အပြီးအပိုင် ဖျက်ပစ်မှာဖြစ်ပြီး ပြန်ယူလို့ မရတော့ပါ။"));
}

QString bulkDeleteResultText(const AppLocalizations &l10n, const BulkDeleteOutcome &outcome)
{
    const QString d = QString::number(outcome.deleted);
    const QString n = QString::number(outcome.total);
    if (!outcome.failure) {
        if (l10n.isMyanmar())
            return QStringLiteral("မှတ်စု ") + d + QStringLiteral(" ခု ဖျက်ပြီးပါပြီ");
        return outcome.deleted == 1 ? QStringLiteral("1 note deleted") : d + QStringLiteral(" notes deleted");
    }
    // With nothing deleted the partial text would read "Deleted 0 of 25", so the error's own
    // message is given instead.
    if (outcome.deleted == 0)
        return friendlyErrorMessage(outcome.failure);
    // Burmese names the total first and the deleted count second, the reverse of the English
    // sentence below.
    if (l10n.isMyanmar())
        return n + QStringLiteral(" ခုထဲက ") + d + QStringLiteral(" ခု ဖျက်ပြီးပါပြီ။ ကျန်တာတွေကို ရွေးထားဆဲပါ — ထပ်စမ်းကြည့်ပါ။");
    return QStringLiteral("Deleted ") + d + QStringLiteral(" of ") + n
           + QStringLiteral(". The rest are still selected — try again.");
}

// While deleting is true the selected count is ignored; otherwise the two progress counts are.
QString selectionTitle(const AppLocalizations &l10n, int selected, bool deleting, int deletedSoFar, int total)
{
    if (deleting) {
        const QString d = QString::number(deletedSoFar);
        const QString n = QString::number(total);
        if (l10n.isMyanmar())
            return n + QStringLiteral(" ခုထဲက ") + d + QStringLiteral(" ခု ဖျက်နေပါတယ်…");
        return QStringLiteral("Deleting ") + d + QStringLiteral(" of ") + n + QStringLiteral("…");
    }
    const QString c = QString::number(selected);
    return l10n.isMyanmar() ? c + QStringLiteral(" ခု ရွေးထားပါတယ်") : c + QStringLiteral(" selected");
}

} // namespace corvella
