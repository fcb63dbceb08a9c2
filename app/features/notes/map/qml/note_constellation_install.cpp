/*
 * Installs an implementation of noteConstellationProvider that opens the link map through the
 * app's router, or goes back to it when one is already alive. An exception thrown while opening is
 * logged instead of reaching the caller of show.
 */
#include "features/notes/map/qml/note_constellation_install.h"

#include "core/router/app_router.h"
#include "domain/note_maps/note_constellation.h"
#include "features/notes/map/qml/note_constellation_screen_state.h"
#include "logging/exception_text.h"
#include "logging/log.h"
#include "router/router.h"

namespace corvella {

namespace {

bool topIs(const Router &router, QLatin1String location)
{
    // Compares only the beginning, so longer locations that start the same way match too.
    return router.topPage().location.startsWith(location);
}

class ScreenNoteConstellation final : public NoteConstellation
{
public:
    explicit ScreenNoteConstellation(ProviderScope &scope)
        : m_scope(&scope)
    {
    }

    void show() override
    {
        if (!m_scope)
            return;
        try {
            showOn(m_scope->read(appRouterProvider).router());
        } catch (...) {
            logLine(QStringLiteral("NoteConstellation"), QStringLiteral("not opened: ") + currentExceptionText());
        }
    }

private:
    static void showOn(Router &router)
    {
        const QLatin1String links("/note-links");
        // With two pages above the map, two pops uncover it. A pop that returns false ends the
        // loop, and the return below keeps a second map from being pushed.
        if (NoteConstellationScreenState::aliveCount() > 0) {
            // The map is open below: go back to it.
            while (!topIs(router, links) && router.canPop() && router.pop()) {
            }
            return;
        }
        // A mind map on top leaves first, so the two maps never stack.
        while (topIs(router, QLatin1String("/note-map")) && router.canPop() && router.pop()) {
        }
        router.push(links);
    }

    // Becomes null when the scope is destroyed first, and show then does nothing.
    QPointer<ProviderScope> m_scope;
};

} // namespace

void installNoteConstellation(ProviderScope &scope)
{
    scope.overrideWith(noteConstellationProvider, [](ProviderScope &made) -> std::unique_ptr<NoteConstellation> {
        return std::make_unique<ScreenNoteConstellation>(made);
    });
}

} // namespace corvella
