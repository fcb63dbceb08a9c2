/*
 * Builds the services a photo run works with from the app's providers, and moves the router off
 * the photo pages. The backend hands its asynchronous calls to the import, text and notes objects
 * and returns their tasks, so a failure there reaches whoever awaits them. The follow-up works the
 * other way round: its coroutines are started and let go, and their failures end in the log. Runs
 * share ownership of both service objects, but neither owns the provider objects it points to.
 */
#include "features/imports/image_processing/image_processing_services.h"

#include "core/api/api_providers.h"
#include "core/api/import_api.h"
#include "core/api/note_text_api.h"
#include "core/errors/error_helpers.h"
#include "core/providers/platform_providers.h"
#include "core/router/app_router.h"
#include "core/session/session_providers.h"
#include "core/side_pages/side_pages.h"
#include "features/imports/image_processing/image_pages.h"
#include "domain/notes/data/notes_repository.h"
#include "domain/notes/state/notes_providers.h"
#include "domain/notes/state/notes_notifier.h"
#include "analytics/analytics_client.h"
#include "logging/log.h"
#include "providers/provider_scope.h"
#include "router/router.h"

#include <QJsonObject>

namespace corvella {
namespace {

const QString kImageProcessingServicesTag = QStringLiteral("capture:photo");

// The id is taken by value, so the coroutine keeps its own copy across the wait. Nobody awaits
// this task, so a failure has to end here: it is logged, and the saved note just stays without the
// mark.
QCoro::Task<void> markAsPhotoNote(NotesRepository *repository, QString noteId)
{
    try {
        auto updating = repository->updateColumns(noteId, QJsonObject{{QStringLiteral("source_type"), QStringLiteral("image")}});
        co_await std::move(updating);
    } catch (...) {
        logLine(kImageProcessingServicesTag, QStringLiteral("source mark failed: ") + safeErrorText(std::current_exception()));
    }
}

// Ends failures in the log for the same reason: the caller drops the task, so an exception would
// reach nobody.
QCoro::Task<void> trackPhotoNoteCreated(AnalyticsClient *analytics)
{
    try {
        auto sending = analytics->logEvent(QStringLiteral("note_created"), {{QStringLiteral("source"), QStringLiteral("image")}});
        co_await std::move(sending);
    } catch (...) {
        logLine(kImageProcessingServicesTag, QStringLiteral("analytics failed: ") + safeErrorText(std::current_exception()));
    }
}

// The session, the page preparation off the event loop, the import and text functions and the notes list.
class AppPhotoNoteBackend : public PhotoNoteBackend
{
public:
    AppPhotoNoteBackend(CurrentUserNotifier &user, ImportApi &imports, NoteTextApi &noteText, NotesNotifier &notes)
        : m_user(&user)
        , m_imports(&imports)
        , m_noteText(&noteText)
        , m_notes(&notes)
    {
    }
    std::optional<QString> userId() const override
    {
        // None covers both a signed-out user and a session object that is already destroyed, since
        // the QPointer is null by then.
        if (!m_user || !m_user->signedIn())
            return std::nullopt;
        return m_user->userId();
    }
    QCoro::Task<QList<ImagePage>> preparePages(CapturedPhotos photos) override
    {
        return preparePagesOffThread(std::move(photos));
    }
    QCoro::Task<ImageBatchResult> readText(QString batchId, QString language, QList<ImagePage> pages) override
    {
        return m_imports->extractTextFromImages(std::move(batchId), std::move(language), std::move(pages));
    }
    QCoro::Task<RefineResult> refine(QString language, std::optional<QString> styleId, QString text) override
    {
        return m_noteText->refine(std::move(language), std::move(styleId), std::move(text));
    }
    QCoro::Task<QString> title(QString text) override { return m_noteText->generateTitle(std::move(text)); }
    // Saves through the notes notifier's edits, not straight through the repository the follow-up
    // uses for its column update.
    QCoro::Task<Note> createNote(Note note) override { return m_notes->edits().createNote(std::move(note)); }

private:
    // A waiting run can hold this backend after its screen is gone. These pointers turn null when
    // their objects are destroyed; they do not keep them alive.
    QPointer<CurrentUserNotifier> m_user;
    QPointer<ImportApi> m_imports;
    QPointer<NoteTextApi> m_noteText;
    QPointer<NotesNotifier> m_notes;
};

// The photo mark in the notes repository, the analytics event and the search index.
class AppNewPhotoNoteFollowUp : public NewPhotoNoteFollowUp
{
public:
    AppNewPhotoNoteFollowUp(NotesRepository &repository, AnalyticsClient &analytics, NoteTextApi &noteText)
        : m_repository(&repository)
        , m_analytics(&analytics)
        , m_noteText(&noteText)
    {
    }
    // The returned task is dropped on purpose: a QCoro task starts at once and runs on without its
    // handle, so the caller does not wait.
    void markPhotoNote(QString noteId) override { markAsPhotoNote(m_repository, std::move(noteId)); }
    void trackCreated() override { trackPhotoNoteCreated(m_analytics); }
    void embed(QString noteId, QString text) override
    {
        if (m_noteText)
            m_noteText->embed(std::move(noteId), std::move(text));
    }

private:
    // Plain pointers: the repository and the analytics client must outlive this object and the
    // coroutines it has started.
    NotesRepository *m_repository;
    AnalyticsClient *m_analytics;
    QPointer<NoteTextApi> m_noteText;
};

} // namespace

ImageProcessingServices imageProcessingServices(ProviderScope &scope)
{
    CurrentUserNotifier &user = scope.read(currentUserProvider);
    ImportApi &imports = scope.read(importApiProvider);
    NoteTextApi &noteText = scope.read(noteTextApiProvider);
    NotesNotifier &notes = scope.read(notesProvider);
    NotesRepository &repository = scope.read(notesRepositoryProvider);
    AnalyticsClient &analytics = scope.read(analyticsClientProvider);
    ImageProcessingServices services;
    services.backend = std::make_shared<AppPhotoNoteBackend>(user, imports, noteText, notes);
    services.followUp = std::make_shared<AppNewPhotoNoteFollowUp>(repository, analytics, noteText);
    return services;
}

void leavePhotoScreens(Router &router, const QString &location)
{
    // The location test comes first, so the page below the photo pages is not popped. A pop that
    // fails ends the loop, which would otherwise spin on the same location.
    while (router.location().startsWith(QLatin1String("/photo/")) && router.pop()) {
    }
    // With an empty location the user stays on the page the photo pages were opened from.
    if (!location.isEmpty())
        goToNote(router, location);
}

void replacePhotoPage(Router &router, const QString &route, const QVariantMap &arguments)
{
    // Pops one page at most, so photo pages further down stay in the stack. When another kind of
    // page is on top, the new one is simply pushed above it.
    if (router.location().startsWith(QLatin1String("/photo/")))
        router.pop();
    router.push(route, arguments);
}

} // namespace corvella
