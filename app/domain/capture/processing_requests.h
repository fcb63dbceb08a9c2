#pragma once

#include "domain/notes/models/note.h"
#include "providers/provider.h"
#include "domain/capture/processing_request.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <QCoroTask>

#include <optional>

namespace corvella {

class ProviderScope;

// The recordings handed to processing screens. A route carries only the request's id, so that the audio is not
// copied into the router's page data and cannot be read back from a location.
class ProcessingRequests : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    ProcessingRequest *add(QByteArray audio, double durationSeconds, Note note);
    ProcessingRequest *find(const QString &id) const;
    // Forgets a finished request.
    void remove(const QString &id);

private:
    QHash<QString, QPointer<ProcessingRequest>> m_requests;
};

extern const Provider<ProcessingRequests> processingRequestsProvider;

// How the note page appends a recording: pushes the processing screen as a full-window page on the root
// navigator. Completes with true once the note holds the new recording, false when the user cancelled.
namespace ProcessingScreen {
QCoro::Task<bool> open(ProviderScope &scope, QByteArray audio, double durationSeconds, Note note);
inline const QString kLocation = QStringLiteral("/processing");
} // namespace ProcessingScreen

} // namespace corvella
