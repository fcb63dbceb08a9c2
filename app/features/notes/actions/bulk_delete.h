#pragma once

// Deleting many notes in batches, each waited for before the next, with the count so far after each.

#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <exception>
#include <functional>

namespace corvella {

class AppLocalizations;

inline constexpr int kBulkDeleteBatch = 10;

struct BulkDeleteSteps
{
    // Deletes one batch in one request; throws on failure.
    std::function<QCoro::Task<>(QStringList ids)> deleteBatch;
    // Whether the screen that started the walk is still there; when it is gone nothing more happens.
    std::function<bool()> alive;
    // After each batch that went through, while the screen is there: the ids just deleted and the count so far.
    std::function<void(const QStringList &deleted, int deletedSoFar)> progress;
};

struct BulkDeleteOutcome
{
    int deleted = 0;
    int total = 0;
    // The first failing batch's error; the walk stopped there.
    std::exception_ptr failure;
    // The screen went away during a batch: nothing after that batch ran, and nothing more should.
    bool abandoned = false;
};

// Walks the ids in their order in batches of kBulkDeleteBatch.
QCoro::Task<BulkDeleteOutcome> deleteInBatches(QStringList ids, BulkDeleteSteps steps);

// "Delete 1 note?", "Delete 25 notes?".
QString bulkDeleteQuestion(const AppLocalizations &l10n, int count);
QString bulkDeleteMessage(const AppLocalizations &l10n);
// The toast after a walk that ended: the success text, the partial text, or the error's friendly text.
QString bulkDeleteResultText(const AppLocalizations &l10n, const BulkDeleteOutcome &outcome);
// The selection header's title: "3 selected", or "Deleting 10 of 25…" while a walk runs.
QString selectionTitle(const AppLocalizations &l10n, int selected, bool deleting, int deletedSoFar, int total);

} // namespace corvella
