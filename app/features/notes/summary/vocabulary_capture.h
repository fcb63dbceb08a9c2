#pragma once

// What the summary card needs of the personal vocabulary: remembering a corrected spelling and taking that
// back. The vocabulary puts its own in place at start-up with ProviderScope::overrideWith; until then
// nothing is captured and the card says only that the summary was updated.

#include "providers/provider_scope.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace corvella {

class VocabularyCapture : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    // The id of the capture, none when nothing was captured (or the capture failed).
    virtual QCoro::Task<std::optional<QString>> capture(QString term, QString variant, QString noteId);
    virtual QCoro::Task<> undo(QString captureId);
};

extern const Provider<VocabularyCapture> vocabularyCaptureProvider;

} // namespace corvella
