#pragma once

// What the summary card and the to-do write-back need of the personal vocabulary: remembering a corrected
// spelling and taking that back. The app puts the repository's in place at start-up with
// ProviderScope::overrideWith; until then nothing is captured and callers say only what else was updated.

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
