#pragma once

#include "domain/notes/models/note.h"
#include "domain/who_spoke/name_suggestion_calls.h"
#include "providers/provider.h"

#include <QObject>
#include <QSet>

#include <memory>

namespace corvella {

// Asks the backend, once per note while the app runs, to suggest names for the voices of a finished analysis
// of two or more voices that has had no suggestions yet. The backend stores them in the note's card with the
// time, so that no later run asks again; a request that failed is tried again in a later run.
class SpeakerNameSuggestions : public QObject
{
    Q_OBJECT
public:
    explicit SpeakerNameSuggestions(std::shared_ptr<NameSuggestionCalls> calls, QObject *parent = nullptr);

    // Starts without waiting; calls for the same note in one frame make one request.
    void maybeSuggestNames(const Note &note);
    // The request itself, for callers that wait; does nothing for a note that needs or had no asking.
    QCoro::Task<> suggest(Note note);

private:
    std::shared_ptr<NameSuggestionCalls> m_calls;
    // Notes asked in this run, whether or not the request succeeded.
    QSet<QString> m_askedNames;
};

extern const Provider<SpeakerNameSuggestions> speakerNameSuggestionsProvider;

} // namespace corvella
