#pragma once

#include "audio/camera_source.h"
#include "domain/imports/photo/captured_photo.h"

#include <QCoroTask>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QQuickItem>

#include <functional>
#include <memory>

namespace corvella {

class CameraPhotoRequest;
class PhotoPicker;

// What the camera page shows: the camera opening, one of the reasons it cannot be used, the live picture to
// aim with, the still being taken, or the still to look over before it is used or taken again.
enum class CameraPageState { starting, noCamera, refused, busy, failed, live, capturing, review };
QString cameraPageStateName(CameraPageState state);

// The camera page of a photo note: drives one camera, takes a still on the shutter, shows it for review, and
// hands the photo (or a file picked instead where the camera cannot be used) to the request it was opened
// with. Closing without a photo answers the request with nothing.
class CameraPageModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    // The id of the request that waits for the page's photo (CameraPhotoRequest::id).
    Q_PROPERTY(QString request READ requestId WRITE setRequestId NOTIFY requestChanged)
    Q_PROPERTY(QString state READ stateName NOTIFY stateChanged)
    // No camera, refused, busy or failed: the page explains and offers a photo file instead.
    Q_PROPERTY(bool unavailable READ unavailable NOTIFY stateChanged)
    Q_PROPERTY(bool canTryAgain READ canTryAgain NOTIFY stateChanged)
    Q_PROPERTY(bool canOpenSettings READ canOpenSettings NOTIFY stateChanged)
    // The last shutter gave no still; the camera is live again.
    Q_PROPERTY(bool pictureFailed READ pictureFailed NOTIFY stateChanged)
    // A file dialog is open or the still is being made into a page: the buttons wait.
    Q_PROPERTY(bool working READ working NOTIFY workingChanged)
    Q_PROPERTY(bool hasImage READ hasImage NOTIFY imageChanged)
    Q_PROPERTY(QString hint READ hint NOTIFY textsChanged)
    Q_PROPERTY(QString problemTitle READ problemTitle NOTIFY textsChanged)
    Q_PROPERTY(QString problemBody READ problemBody NOTIFY textsChanged)

public:
    // The picker offered where the camera cannot be used; tests give their own.
    static void setFilePicker(std::function<PhotoPicker *(QQmlEngine *engine)> picker);

    explicit CameraPageModel(QObject *parent = nullptr);
    ~CameraPageModel() override;

    void classBegin() override {}
    // Opens the scope's camera unless one was attached before.
    void componentComplete() override;
    // Drives this camera from now on and starts it.
    void attach(std::unique_ptr<CameraSource> source);

    QString requestId() const;
    void setRequestId(const QString &id);
    void setRequest(CameraPhotoRequest *request);
    CameraPageState state() const { return m_state; }
    QString stateName() const { return cameraPageStateName(m_state); }
    bool unavailable() const;
    bool canTryAgain() const;
    bool canOpenSettings() const;
    bool pictureFailed() const { return m_pictureFailed; }
    bool working() const { return m_working; }
    // The still under review, else the newest frame of the live camera.
    QImage shownImage() const;
    bool hasImage() const { return !shownImage().isNull(); }
    QString hint() const;
    QString problemTitle() const;
    QString problemBody() const;

    Q_INVOKABLE void shutter();
    Q_INVOKABLE void retake();
    Q_INVOKABLE void usePhoto();
    Q_INVOKABLE void tryAgain();
    Q_INVOKABLE void openSettings();
    Q_INVOKABLE void chooseFile();
    Q_INVOKABLE void close();

signals:
    void requestChanged();
    void stateChanged();
    void workingChanged();
    void imageChanged();
    void textsChanged();
    // A still or a picked file could not become a page: the words to show.
    void pickFailed(const QString &title, const QString &body);
    void closeRequested();

private:
    void setState(CameraPageState state);
    void setWorking(bool working);
    void followCamera();
    void takeFrame(const QImage &frame);
    void takePicture(const QImage &picture);
    void pictureNotTaken(const QString &reason);
    void backToCamera();
    QCoro::Task<void> useRun(QImage picture);
    QCoro::Task<void> chooseRun();
    void finish(const CapturedPhotos &photos);

    std::unique_ptr<CameraSource> m_source;
    QPointer<CameraPhotoRequest> m_request;
    CameraPageState m_state = CameraPageState::starting;
    QImage m_frame;
    QImage m_picture;
    bool m_pictureFailed = false;
    bool m_working = false;
    bool m_closed = false;
};

} // namespace corvella
