#pragma once

#include "domain/imports/photo/captured_photo.h"

#include "providers/provider.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <memory>

class QQmlEngine;

namespace corvella {

// Asks the user for images: at most maxCount files (the multi-file dialog only from the photo files and for
// two or more). Answers the chosen paths, empty when nothing was chosen; throws when the dialog cannot open.
class PhotoPicker
{
public:
    virtual ~PhotoPicker();
    virtual QCoro::Task<QStringList> pick(PhotoSource source, int maxCount) = 0;
};

// The desktop's file dialog, limited to image types. It also stands in for the camera, which this build
// does not drive: the desktop takes pictures with its own camera app, whose files are picked here.
class QuickPhotoPicker : public PhotoPicker
{
public:
    explicit QuickPhotoPicker(QQmlEngine *engine);
    QCoro::Task<QStringList> pick(PhotoSource source, int maxCount) override;

private:
    QPointer<QQmlEngine> m_engine;
};

// Where the quick-note chooser's photos come from: the desktop's file dialog made by the engine, unless the
// scope holds another (a test's, which answers files of its own).
class PhotoPickers : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~PhotoPickers() override;
    virtual std::unique_ptr<PhotoPicker> make(QQmlEngine *engine);
};
extern const Provider<PhotoPickers> photoPickersProvider;

// The pages of the chosen files, read one after the other off the event loop; the first file that cannot
// be a page ends the read with its failure.
QCoro::Task<CapturedPhotos> readPickedPhotos(QStringList paths);

// A picked file that cannot become a page, with the words for the user.
class PhotoPickError : public std::runtime_error
{
public:
    PhotoPickError(QString title, QString body);
    QString title;
    QString body;
};

} // namespace corvella
