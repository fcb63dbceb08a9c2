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

const QString kTag = QStringLiteral("capture:photo");

QCoro::Task<void> markAsPhotoNote(NotesRepository *repository, QString noteId)
{
    try {
        auto updating = repository->updateColumns(noteId, QJsonObject{{QStringLiteral("source_type"), QStringLiteral("image")}});
        co_await std::move(updating);
    } catch (...) {
        logLine(kTag, QStringLiteral("source mark failed: ") + safeErrorText(std::current_exception()));
    }
}

QCoro::Task<void> trackCreated(AnalyticsClient *analytics)
{
    try {
        auto sending = analytics->logEvent(QStringLiteral("note_created"), {{QStringLiteral("source"), QStringLiteral("image")}});
        co_await std::move(sending);
    } catch (...) {
        logLine(kTag, QStringLiteral("analytics failed: ") + safeErrorText(std::current_exception()));
    }
}

} // namespace

ImageProcessingServices imageProcessingServices(ProviderScope &scope)
{
    ImageProcessingServices services;
    QPointer<CurrentUserNotifier> user(&scope.read(currentUserProvider));
    QPointer<ImportApi> imports(&scope.read(importApiProvider));
    QPointer<NoteTextApi> noteText(&scope.read(noteTextApiProvider));
    QPointer<NotesNotifier> notes(&scope.read(notesProvider));
    NotesRepository *repository = &scope.read(notesRepositoryProvider);
    AnalyticsClient *analytics = &scope.read(analyticsClientProvider);
    services.userId = [user]() -> std::optional<QString> {
        if (!user || !user->signedIn())
            return std::nullopt;
        return user->userId();
    };
    services.preparePages = [](CapturedPhotos photos) { return preparePagesOffThread(std::move(photos)); };
    services.readText = [imports](QString batchId, QString language, QList<ImagePage> pages) {
        return imports->extractTextFromImages(std::move(batchId), std::move(language), std::move(pages));
    };
    services.refine = [noteText](QString language, std::optional<QString> styleId, QString text) {
        return noteText->refine(std::move(language), std::move(styleId), std::move(text));
    };
    services.title = [noteText](QString text) { return noteText->generateTitle(std::move(text)); };
    services.createNote = [notes](Note note) { return notes->edits().createNote(std::move(note)); };
    services.markPhotoNote = [repository](QString noteId) { markAsPhotoNote(repository, std::move(noteId)); };
    services.trackCreated = [analytics] { trackCreated(analytics); };
    services.embed = [noteText](QString noteId, QString text) {
        if (noteText)
            noteText->embed(std::move(noteId), std::move(text));
    };
    return services;
}

void leavePhotoScreens(Router &router, const QString &location)
{
    while (router.location().startsWith(QLatin1String("/photo/")) && router.pop()) {
    }
    if (!location.isEmpty())
        goToNote(router, location);
}

void replacePhotoPage(Router &router, const QString &route, const QVariantMap &arguments)
{
    if (router.location().startsWith(QLatin1String("/photo/")))
        router.pop();
    router.push(route, arguments);
}

} // namespace corvella
