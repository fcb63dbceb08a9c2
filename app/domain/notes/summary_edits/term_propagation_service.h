#pragma once

#include "providers/provider_scope.h"

#include <QString>

#include <qcoro/qcorotask.h>

namespace corvella {

class NotesApi;

// Fixing a corrected term everywhere in one note: the backend replaces it, as a whole word and with the same
// case, in the note's texts, overview, segments and speaker names.
class TermPropagationService
{
public:
    // The service is not owned and must outlive this one.
    explicit TermPropagationService(NotesApi *api);

    // Completes when the backend has answered; its answer is not used. Errors reach the caller.
    QCoro::Task<> propagate(QString from, QString noteId, QString to);

private:
    NotesApi *m_api;
};

extern const Provider<TermPropagationService> termPropagationServiceProvider;

} // namespace corvella
