/*
 * Asks the repository whether a note has saved overviews and publishes the answer. The first
 * question is asked on construction, and reload repeats it.
 */
#include "domain/notes/summary_edits/overview_has_versions_notifier.h"

#include "domain/notes/summary_edits/overview_versions_notifier.h"

#include "backend_client/backend_client.h"
#include "core/errors/error_helpers.h"
#include "core/models/json_format_exception.h"
#include "core/models/json_read.h"
#include "core/session/session_providers.h"
#include "logging/log.h"

namespace corvella {

OverviewHasVersionsNotifier::OverviewHasVersionsNotifier(QString noteId, OverviewVersionsRepository *repository,
                                                         QObject *parent)
    : QObject(parent)
    , m_noteId(std::move(noteId))
    , m_repository(repository)
{
    // The task is not awaited; it runs on by itself, and reload guards against the notifier's
    // destruction.
    reload();
}

QCoro::Task<> OverviewHasVersionsNotifier::reload()
{
    QPointer<OverviewHasVersionsNotifier> self(this);
    // Numbers each request: if the first answers after the second has started, 1 no longer equals
    // 2 and its answer is dropped.
    const quint64 generation = ++m_generation;
    bool value = false;
    try {
        QCoro::Task<bool> asking = m_repository->hasAny(m_noteId);
        value = co_await std::move(asking);
    } catch (...) {
        logLine(QStringLiteral("OverviewVersions"),
                QStringLiteral("hasAny skipped: ") + safeErrorText(std::current_exception()));
    }
    if (!self || generation != m_generation)
        co_return;
    // The old value stays until this point, and the signal follows even when the answer is the
    // same.
    m_value = value;
    emit changed();
}

const ProviderFamily<OverviewHasVersionsNotifier, QString> overviewHasVersionsProvider{
    "overviewHasVersionsProvider", [](ProviderScope &scope, const QString &noteId) {
        return std::make_unique<OverviewHasVersionsNotifier>(noteId, &scope.read(overviewVersionsRepositoryProvider));
    }};

} // namespace corvella
