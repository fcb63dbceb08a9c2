/*
 * Opens a note's mind map as a pushed page and turns its closing into an awaited answer. The note
 * and a fresh session go to the route as extras, and open() suspends until that session emits
 * finished. The answer is then read from the session, which is released afterwards.
 */
#include "features/notes/map/qml/note_maps_install.h"

#include "core/router/app_router.h"
#include "domain/note_maps/note_maps.h"
#include "features/notes/map/qml/note_map_session.h"
#include "router/router.h"

#include "coro/next_emission.h"

namespace corvella {

namespace {

class ScreenNoteMaps final : public NoteMaps
{
public:
    explicit ScreenNoteMaps(ProviderScope &scope)
        : m_scope(&scope)
    {
    }

    // A map is offered for an outline (blank headings count) or extracted items; it may still turn out empty.
    bool noteHasMap(const Note &note) const override
    {
        return !note.outline().isEmpty() || note.extractions().has_value();
    }

    QCoro::Task<std::optional<QString>> open(Note note) override
    {
        if (!m_scope)
            co_return std::nullopt;
        auto *session = new NoteMapSession(this);
        QPointer<NoteMapSession> guard(session);
        const QVariantMap extra{{QStringLiteral("note"), QVariant::fromValue(note)},
                                {QStringLiteral("session"), QVariant::fromValue<QObject *>(session)}};
        // Created before the push: finish() emits only once, so a wait begun after that emission
        // would never end.
        auto finished = nextEmission(session, &NoteMapSession::finished);
        m_scope->read(appRouterProvider).router().push(QStringLiteral("/note-map"), extra);
        co_await finished;
        std::optional<QString> answer;
        // The guard is null if the session was destroyed during the wait; the answer then stays
        // empty.
        if (guard) {
            answer = guard->askText();
            // Deferred, since this may be running inside the session's own finished signal.
            guard->deleteLater();
        }
        co_return answer;
    }

private:
    QPointer<ProviderScope> m_scope;
};

} // namespace

void installNoteMaps(ProviderScope &scope)
{
    scope.overrideWith(noteMapsProvider, [](ProviderScope &made) -> std::unique_ptr<NoteMaps> {
        return std::make_unique<ScreenNoteMaps>(made);
    });
}

} // namespace corvella
