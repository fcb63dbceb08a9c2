/*
 * Requests name suggestions for a note's voices and, when an answer comes, reads the note back so
 * that they show. maybeSuggestNames() starts suggest() without waiting; suggest() checks the
 * note's card, then the ids already asked, and only then calls the backend. Ids are never taken
 * out of that set, so a note gets one request at most from this object.
 */
#include "domain/who_spoke/speaker_name_suggestions.h"

#include "core/api/api_providers.h"
#include "core/api/notes_api.h"
#include "core/errors/error_helpers.h"
#include "domain/notes/state/notes_notifier.h"
#include "domain/notes/state/notes_providers.h"
#include "domain/who_spoke/who_spoke.h"
#include "logging/log.h"
#include "providers/provider_scope.h"

#include <QPointer>

namespace corvella {

namespace {

const QString kSuggestionsTag = QStringLiteral("WhoSpoke");

// The notes API and the one notes list of the app's scope.
class AppNameSuggestionCalls final : public NameSuggestionCalls
{
public:
    explicit AppNameSuggestionCalls(ProviderScope &scope)
        : m_scope(&scope)
    { }

    QCoro::Task<std::optional<QJsonArray>> whoSpokeNames(QString noteId) override
    {
        // A scope that is gone gives the same answer as a backend without a list, and suggest()
        // stops there.
        if (!m_scope)
            co_return std::nullopt;
        QCoro::Task<std::optional<QJsonArray>> asking = m_scope->read(notesApiProvider).whoSpokeNames(noteId);
        co_return co_await std::move(asking);
    }

    QCoro::Task<> refresh(QString noteId) override
    {
        // The guard is copied into the coroutine frame, so the wait below does not rely on
        // m_scope.
        QPointer<ProviderScope> scope = m_scope;
        if (!scope)
            co_return;
        try {
            QCoro::Task<> refreshing = scope->read(notesProvider).edits().refreshOne(noteId);
            co_await std::move(refreshing);
        } catch (...) {
            logLine(kSuggestionsTag, QStringLiteral("reading suggested names back failed: ")
                                         + safeErrorText(std::current_exception()));
        }
    }

private:
    QPointer<ProviderScope> m_scope;
};

// Only a finished analysis of two or more voices, never suggested for, is worth asking about.
bool wantsSuggestions(const Note &note)
{
    const std::optional<WhoSpokeCard> card = whoSpokeOf(note);
    // A finished card with 3 voices and no namesSuggestedAt passes; with 1 voice it does not. A
    // note without a card fails the first test, which must come before card is dereferenced.
    return card && card->done() && !card->namesSuggestedAt && card->voices.size() >= 2;
}

} // namespace

SpeakerNameSuggestions::SpeakerNameSuggestions(std::shared_ptr<NameSuggestionCalls> calls, QObject *parent)
    : QObject(parent)
    , m_calls(std::move(calls))
{ }

void SpeakerNameSuggestions::maybeSuggestNames(const Note &note)
{
    QCoro::Task<> asking = suggest(note);
    // Takes over the task without waiting; the callback has nothing to do, since the result shows
    // through the refreshed note.
    QCoro::connect(std::move(asking), this, [] { });
}

// The note is taken by value because the coroutine can go on after its caller has returned; the
// reference that maybeSuggestNames() receives might no longer be valid after the first wait.
QCoro::Task<> SpeakerNameSuggestions::suggest(Note note)
{
    // Checked before the set is touched, so a note whose analysis is not finished yet is not
    // marked and can still be asked about later.
    if (!wantsSuggestions(note))
        co_return;
    // Marked before anything is awaited: a second call while the first waits finds it asked.
    if (m_askedNames.contains(note.id()))
        co_return;
    m_askedNames.insert(note.id());
    // A local share keeps the calls object alive through both waits; from here on only locals are
    // used, not members.
    const std::shared_ptr<NameSuggestionCalls> calls = m_calls;
    QCoro::Task<std::optional<QJsonArray>> asking = calls->whoSpokeNames(note.id());
    const std::optional<QJsonArray> voices = co_await std::move(asking);
    // None means there is nothing to read back; an empty array is still an answer and leads to the
    // refresh.
    if (!voices)
        co_return;
    QCoro::Task<> refreshing = calls->refresh(note.id());
    co_await std::move(refreshing);
}

const Provider<SpeakerNameSuggestions> speakerNameSuggestionsProvider{
    "speakerNameSuggestionsProvider", [](ProviderScope &scope) {
        return std::make_unique<SpeakerNameSuggestions>(std::make_shared<AppNameSuggestionCalls>(scope));
    }};

} // namespace corvella
