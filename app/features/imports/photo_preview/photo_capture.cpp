/*
 * Runs a photo note from the chosen source to the preview page. The guest limit is tested first;
 * then photos come from the camera page, or from a picker followed by a file read, and both paths
 * meet in one push of the preview route. Exceptions on the way end in a snack bar. The window item
 * and the router are held by guarded pointers and tested again after the waits, since either may
 * go while the user is choosing.
 */
#include "features/imports/photo_preview/photo_capture.h"

#include "core/errors/capture_error.h"
#include "core/router/app_router.h"
#include "core/services/app_config_service.h"
#include "core/widgets/snack_bar_messenger.h"
#include "domain/capture/guest_limit/guest_limit.h"
#include "features/imports/photo_preview/camera_photo_request.h"
#include "features/imports/photo_preview/photo_picker.h"
#include "features/imports/qml/import_entry_controller.h"
#include "logging/log.h"
#include "providers/provider_scope.h"

#include <QQmlComponent>
#include <QQmlEngine>

namespace corvella {
namespace {

const QString kTag = QStringLiteral("capture:pick");

void showLimitReached(QQuickItem *context, int limit)
{
    QQmlEngine *engine = context ? qmlEngine(context) : nullptr;
    if (!engine)
        return;
    // The dialog is called through its QML module, so a small inline component is built just for
    // the call and destroyed on return.
    QQmlComponent component(engine);
    component.setData("import QtQml\nimport Corvella.GuestLimit\nQtObject { function show(item, limit) { "
                      "GuestLimit.showLimitReachedDialog(item, limit) } }",
                      QUrl());
    std::unique_ptr<QObject> prompt(component.create());
    if (prompt)
        QMetaObject::invokeMethod(prompt.get(), "show", Q_ARG(QVariant, QVariant::fromValue(context)), Q_ARG(QVariant, limit));
}

} // namespace

void showCapturePickError(QQuickItem *context, const QString &title, const QString &body)
{
    SnackBarMessenger *messenger = context ? SnackBarMessenger::find(context) : nullptr;
    if (!messenger)
        return;
    SnackBarEntry entry;
    entry.kind = SnackBarEntry::Kind::error;
    entry.message = title;
    entry.subtitle = body;
    entry.durationMs = 4000;
    messenger->showToast(entry);
}

QCoro::Task<void> captureImageForNote(ProviderScope *scope, QPointer<QQuickItem> rootNavigator, PhotoSource source)
{
    if (!scope)
        co_return;
    if (const std::optional<int> limit = reachedGuestNoteLimit(*scope)) {
        showLimitReached(rootNavigator, *limit);
        co_return;
    }
    // Read once before the wait, so the picker keeps this limit even if the configuration changes
    // meanwhile.
    const int limit = maxPhotosForUser(scope->read(appConfigServiceProvider).current());
    QPointer<Router> router(&scope->read(appRouterProvider).router());
    try {
        CapturedPhotos photos;
        if (source == PhotoSource::camera) {
            // The camera page takes the photo, or picks a file where there is no camera to take it with.
            auto taking = CameraPhotoRequest::takePhoto(router);
            photos = co_await std::move(taking);
        } else {
            // Held until the pick ends: the dialog belongs to it.
            std::unique_ptr<PhotoPicker> picker =
                scope->read(photoPickersProvider).make(rootNavigator ? qmlEngine(rootNavigator) : nullptr);
            auto picking = picker->pick(source, limit);
            const QStringList paths = co_await std::move(picking);
            // An empty list, as from a cancelled dialog, ends the run without a message.
            if (paths.isEmpty() || !rootNavigator)
                co_return;
            auto reading = readPickedPhotos(paths);
            photos = co_await std::move(reading);
        }
        // takePhoto also answers with an empty list when the camera page was redirected, so no
        // preview opens without pages.
        if (!rootNavigator || !router || photos.isEmpty())
            co_return;
        router->push(QStringLiteral("/photo/preview"),
                     QVariantMap{{QStringLiteral("photos"), QVariant::fromValue(photos)},
                                 {QStringLiteral("source"), photoSourceName(source)}});
    } catch (const PhotoPickError &error) {
        logLine(kTag, QStringLiteral("a picked file is not a page"));
        showCapturePickError(rootNavigator, error.title, error.body);
    } catch (...) {
        // Has to follow the PhotoPickError handler, whose error already carries words for the
        // user; captureError finds the words for the rest.
        logLine(kTag, QStringLiteral("pick failed"));
        const CaptureError shown = captureError(std::current_exception(), CaptureSource::photo);
        showCapturePickError(rootNavigator, shown.title, shown.body);
    }
}

void installPhotoNotes(ProviderScope &scope)
{
    // The stored callback may outlive the scope. The pointer is null by then, and
    // captureImageForNote returns at its first test.
    QPointer<ProviderScope> installed(&scope);
    ImportEntryController::setCaptureImageForNote([installed](QObject *rootNavigator, const QString &source) {
        captureImageForNote(installed, qobject_cast<QQuickItem *>(rootNavigator),
                            photoSourceFromName(source).value_or(PhotoSource::gallery));
    });
}

} // namespace corvella
