#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace corvella {

// What writing a summary again reaches: the backend, the note's copy in the app, and its open line editors.
// The summary card implements it over its providers; tests write the calls down.
class SummaryRegenerationCalls
{
public:
    virtual ~SummaryRegenerationCalls() = default;

    // Asks the backend to write the overview again; true when it answered from its cache.
    virtual QCoro::Task<bool> regenerate(QString noteId, std::optional<QString> language) = 0;
    // After a new overview: the note is read again and what hangs off its overview is forgotten.
    virtual QCoro::Task<> afterUpdate(QString noteId) = 0;
    // Closes any line editor of the note, unsaved.
    virtual void closeEditors(QString noteId) = 0;
};

} // namespace corvella
