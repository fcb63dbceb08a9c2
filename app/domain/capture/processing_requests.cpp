/*
 * Keeps the recordings under random ids and runs one append from start to end: open() stores the
 * request, pushes the screen with its id, waits for finished() and then removes the request.
 */
#include "domain/capture/processing_requests.h"

#include "core/router/app_router.h"
#include "coro/next_emission.h"
#include "providers/provider_scope.h"

#include <QUuid>

namespace corvella {

ProcessingRequest *ProcessingRequests::add(QByteArray audio, double durationSeconds, Note note)
{
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    auto *request = new ProcessingRequest(id, std::move(audio), durationSeconds, std::move(note), this);
    m_requests.insert(id, request);
    return request;
}

ProcessingRequest *ProcessingRequests::find(const QString &id) const
{
    return m_requests.value(id).data();
}

void ProcessingRequests::remove(const QString &id)
{
    // take() drops the entry first, and an unknown id yields null and does nothing. Deletion is
    // left to the event loop, because finished() may still be on the call stack.
    if (QPointer<ProcessingRequest> request = m_requests.take(id))
        request->deleteLater();
}

const Provider<ProcessingRequests> processingRequestsProvider{"processingRequestsProvider", [](ProviderScope &) {
    return std::make_unique<ProcessingRequests>();
}};

namespace ProcessingScreen {

QCoro::Task<bool> open(ProviderScope &scope, QByteArray audio, double durationSeconds, Note note)
{
    QPointer<ProcessingRequests> requests(&scope.read(processingRequestsProvider));
    QPointer<ProcessingRequest> request = requests->add(std::move(audio), durationSeconds, std::move(note));
    // Copied now, since the request may be gone after the wait.
    const QString id = request->id();
    scope.read(appRouterProvider).router().push(kLocation, id);
    auto finishing = nextEmission(request.data(), &ProcessingRequest::finished);
    co_await finishing;
    // A request destroyed meanwhile counts as not appended.
    const bool appended = request && request->appended();
    if (requests)
        requests->remove(id);
    co_return appended;
}

} // namespace ProcessingScreen

} // namespace corvella
