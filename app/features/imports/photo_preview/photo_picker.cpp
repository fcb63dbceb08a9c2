/*
 * Turns a file dialog into a list of local paths, and those paths into pages. The dialog is made
 * from inline QML, and the pick waits as a coroutine until it closes. Reading is a separate step,
 * so a caller can check between the two that its own objects still exist. Failures are thrown:
 * plain runtime errors from the dialog, PhotoPickError from a file.
 */
#include "features/imports/photo_preview/photo_picker.h"

#include "core/l10n/app_localizations.h"
#include "domain/imports/intake/quick_file_picker.h"
#include "share_target/file_dialog.h"
#include "domain/imports/photo/photo_reader.h"
#include "providers/provider_scope.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>

#include <memory>
#include <stdexcept>

namespace corvella {

PhotoPicker::~PhotoPicker() = default;
PhotoPickers::~PhotoPickers() = default;

std::unique_ptr<PhotoPicker> PhotoPickers::make(QQmlEngine *engine)
{
    return std::make_unique<QuickPhotoPicker>(engine);
}

const Provider<PhotoPickers> photoPickersProvider{"photoPickersProvider", [](ProviderScope &) {
    return std::make_unique<PhotoPickers>();
}};

PhotoPickError::PhotoPickError(QString titleText, QString bodyText)
    : std::runtime_error("photo cannot be read")
    , title(std::move(titleText))
    , body(std::move(bodyText))
{
}

QuickPhotoPicker::QuickPhotoPicker(QQmlEngine *engine)
    : m_engine(engine)
{
}

QCoro::Task<QStringList> QuickPhotoPicker::pick(PhotoSource source, int maxCount)
{
    if (!m_engine)
        throw std::runtime_error("no QML engine for the file dialog");
    // The gallery with room for 3 opens the multi-file dialog; room for 1, or the camera source,
    // opens the single-file one.
    const bool several = source == PhotoSource::gallery && maxCount >= 2;
    QQmlComponent component(m_engine);
    component.setData(several ? "import QtQuick.Dialogs\nFileDialog { fileMode: FileDialog.OpenFiles }"
                              : "import QtQuick.Dialogs\nFileDialog { fileMode: FileDialog.OpenFile }",
                      QUrl());
    // Owned by the coroutine, so the dialog lives through the wait and until its chosen files are
    // read out below.
    std::unique_ptr<QObject> dialog(component.create());
    if (!dialog)
        throw std::runtime_error(component.errorString().toStdString());
    dialog->setProperty("title", several ? l10nText("Choose photos", "ဓာတ်ပုံများ ရွေးပါ") : l10nText("Choose a photo", "ဓာတ်ပုံ ရွေးပါ"));
    dialog->setProperty("nameFilters", QStringList{l10nText("Images", "ပုံများ")
                                                   + QStringLiteral(" (*.jpg *.jpeg *.png *.webp *.gif *.heic *.heif *.JPG *.JPEG *.PNG *.WEBP *.GIF *.HEIC *.HEIF)")});
    auto running = runFileDialog(dialog.get());
    const bool accepted = co_await std::move(running);
    if (!accepted)
        co_return QStringList();
    QStringList paths;
    const QList<QUrl> urls = several ? dialog->property("selectedFiles").value<QList<QUrl>>()
                                     : QList<QUrl>{dialog->property("selectedFile").toUrl()};
    // The limit is applied here, not in the dialog: with a maxCount of 2 and four local files
    // chosen, the first two are kept.
    for (const QUrl &url : urls)
        if (url.isLocalFile() && paths.size() < maxCount)
            paths.append(url.toLocalFile());
    co_return paths;
}

QCoro::Task<CapturedPhotos> readPickedPhotos(QStringList paths)
{
    CapturedPhotos photos;
    for (const QString &path : paths) {
        // The path is copied into the worker's lambda. Waiting for each file before starting the
        // next keeps the pages in the order of the paths.
        auto reading = QtConcurrent::run([path] { return readPhotoFile(path); });
        const PhotoReadResult result = co_await std::move(reading);
        if (const auto *failure = std::get_if<PhotoReadFailure>(&result))
            throw PhotoPickError(failure->title, failure->body);
        photos.append(std::get<CapturedPhoto>(result));
    }
    co_return photos;
}

} // namespace corvella
