/*
 * Holds one recording and its target note, and announces the outcome of the append once.
 */
#include "domain/capture/processing_request.h"

#include "core/router/app_router.h"
#include "coro/next_emission.h"
#include "providers/provider_scope.h"

#include <QUuid>

namespace corvella {

ProcessingRequest::ProcessingRequest(QString id, QByteArray audio, double durationSeconds, Note note, QObject *parent)
    : QObject(parent)
    , m_id(std::move(id))
    , m_audio(std::move(audio))
    , m_durationSeconds(durationSeconds)
    , m_note(std::move(note))
{
}

void ProcessingRequest::finish(bool appended)
{
    if (m_finished)
        return;
    // Both fields are set before the signal, so whoever finished() wakes reads the final result.
    m_finished = true;
    m_appended = appended;
    emit finished();
}

} // namespace corvella
