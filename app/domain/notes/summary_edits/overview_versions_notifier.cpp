/*
 * Holds one note's overview versions as an asynchronous state that watchers read. The constructor
 * starts the first load. Each load moves the state to reloading, awaits the repository and ends in
 * data or failure, with changed() emitted at both points. A generation counter shared by
 * overlapping loads decides which of them may publish.
 */
#include "domain/notes/summary_edits/overview_versions_notifier.h"

#include "backend_client/backend_client.h"
#include "core/errors/error_helpers.h"
#include "core/models/json_format_exception.h"
#include "core/models/json_read.h"
#include "core/session/session_providers.h"
#include "logging/log.h"

namespace corvella {

OverviewVersionsNotifier::OverviewVersionsNotifier(QString noteId, OverviewVersionsRepository *repository,
                                                   QObject *parent)
    : QObject(parent)
    , m_noteId(std::move(noteId))
    , m_repository(repository)
{
    reload();
}

QCoro::Task<> OverviewVersionsNotifier::reload()
{
    QPointer<OverviewVersionsNotifier> self(this);
    const quint64 generation = ++m_generation;
    m_state = m_state.reloading();
    emit changed();
    std::exception_ptr failure;
    QList<OverviewVersion> versions;
    try {
        QCoro::Task<QList<OverviewVersion>> listing = m_repository->list(m_noteId);
        versions = co_await std::move(listing);
    } catch (...) {
        failure = std::current_exception();
    }
    // The object may be gone or a newer reload() may have started during the await, so self is
    // tested before m_generation is read. With loads 1 and 2 running, the answer to 1 is dropped,
    // even if it arrives last.
    if (!self || generation != m_generation)
        co_return;
    if (failure) {
        logLine(QStringLiteral("OverviewVersions"), QStringLiteral("list failed: ") + safeErrorText(failure));
        m_state = m_state.failed(failure);
    } else {
        m_state = State::data(versions);
    }
    emit changed();
}

const ProviderFamily<OverviewVersionsNotifier, QString> overviewVersionsProvider{
    "overviewVersionsProvider", [](ProviderScope &scope, const QString &noteId) {
        return std::make_unique<OverviewVersionsNotifier>(noteId, &scope.read(overviewVersionsRepositoryProvider));
    }};

} // namespace corvella
