// Gives the camera page a camera the test drives and a file dialog that answers at once, and tells what the
// page handed over.

#include "audio/fake_camera_source.h"
#include "core/router/app_router.h"
#include "core/router/auth_session_source.h"
#include "core/router/manual_auth_session_source.h"
#include "core/session/session_providers.h"
#include "features/imports/camera/camera_page_model.h"
#include "features/imports/camera/camera_source_maker.h"
#include "features/imports/photo_preview/camera_photo_request.h"
#include "features/imports/photo_preview/photo_capture.h"
#include "features/imports/photo_preview/photo_picker.h"
#include "offline_session.h"
#include "providers/provider_scope.h"
#include "router/router.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QQmlEngine>
#include <QTemporaryDir>

using namespace corvella;

namespace {

class DrivenCameras : public CameraSourceMaker
{
public:
    CameraStatus startsAs = CameraStatus::live;
    bool holdPictures = false;
    QPointer<FakeCameraSource> last;

    std::unique_ptr<CameraSource> make() override
    {
        auto camera = std::make_unique<FakeCameraSource>();
        camera->startsAs = startsAs;
        camera->holdPictures = holdPictures;
        last = camera.get();
        return camera;
    }
};

// The scope's maker: makes the cameras of the driver's.
class ForwardedCameras : public CameraSourceMaker
{
public:
    explicit ForwardedCameras(DrivenCameras *to)
        : m_to(to)
    {
    }
    std::unique_ptr<CameraSource> make() override { return m_to->make(); }

private:
    DrivenCameras *m_to;
};

class ListedPicker : public PhotoPicker
{
public:
    QStringList paths;
    QCoro::Task<QStringList> pick(PhotoSource, int) override { co_return paths; }
};

class CameraDriver : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int answers MEMBER m_answers NOTIFY recorded)
    Q_PROPERTY(int pagesAnswered MEMBER m_pages NOTIFY recorded)
    Q_PROPERTY(QString answeredType MEMBER m_type NOTIFY recorded)

public:
    explicit CameraDriver(ProviderScope *scope)
        : m_scope(scope)
    {
        // Signed in, so that the router lets the photo pages' routes through, and the chooser's photo rows
        // start photo notes as in the app.
        scope->overrideWith(authSessionSourceProvider, [](ProviderScope &) -> std::unique_ptr<AuthSessionSource> {
            return std::make_unique<ManualAuthSessionSource>(true);
        });
        // The guest check before a capture reads the backend's session: none is stored, so not a guest.
        scope->overrideWith(supabaseClientProvider, [](ProviderScope &) { return test::offlineClient(std::nullopt); });
        installPhotoNotes(*scope);
        scope->overrideWith(cameraSourceMakerProvider, [this](ProviderScope &) -> std::unique_ptr<CameraSourceMaker> {
            return std::make_unique<ForwardedCameras>(&m_cameras);
        });
        CameraPageModel::setFilePicker([this](QQmlEngine *) { return &m_picker; });
        m_file = m_folder.filePath(QStringLiteral("page.png"));
        QImage page(400, 300, QImage::Format_RGB32);
        page.fill(Qt::white);
        page.save(m_file);
    }

    // How the next page's camera starts: "live", "noCamera", "refused", "busy", "failed" or "starting".
    Q_INVOKABLE void cameraStartsAs(const QString &status)
    {
        static const QHash<QString, CameraStatus> named{
            {QStringLiteral("live"), CameraStatus::live},         {QStringLiteral("noCamera"), CameraStatus::noCamera},
            {QStringLiteral("refused"), CameraStatus::refused},   {QStringLiteral("busy"), CameraStatus::busy},
            {QStringLiteral("failed"), CameraStatus::failed},     {QStringLiteral("starting"), CameraStatus::starting}};
        m_cameras.startsAs = named.value(status, CameraStatus::live);
        // The open page's camera too, for its next start.
        if (m_cameras.last)
            m_cameras.last->startsAs = m_cameras.startsAs;
    }
    Q_INVOKABLE void holdPictures(bool hold) { m_cameras.holdPictures = hold; }
    // A frame of printed-looking lines on a page of the colour.
    Q_INVOKABLE void feed(const QString &colour)
    {
        QImage frame(640, 480, QImage::Format_RGB32);
        frame.fill(QColor(colour));
        QPainter painter(&frame);
        for (int line = 0; line < 8; ++line)
            painter.fillRect(80, 80 + line * 40, 380 + (line * 53 % 100), 12, QColor(40, 40, 40));
        painter.end();
        if (m_cameras.last)
            m_cameras.last->feedFrame(frame);
    }
    Q_INVOKABLE void answerPicture()
    {
        if (m_cameras.last)
            m_cameras.last->answerPicture();
    }
    Q_INVOKABLE void failPicture()
    {
        if (m_cameras.last)
            m_cameras.last->failPicture(QStringLiteral("test"));
    }
    Q_INVOKABLE int cameraStarts() const { return m_cameras.last ? m_cameras.last->starts : 0; }
    // Whether the file dialog picks a photo or is cancelled.
    Q_INVOKABLE void filePicks(bool picks) { m_picker.paths = picks ? QStringList{m_file} : QStringList(); }
    // A new request for a page, whose answer is recorded here; its id.
    Q_INVOKABLE QString request()
    {
        auto *request = new CameraPhotoRequest(this);
        connect(request, &CameraPhotoRequest::answered, this, [this](const CapturedPhotos &photos) {
            ++m_answers;
            m_pages = int(photos.size());
            m_type = photos.isEmpty() ? QString() : photos.first().mimeType;
            emit recorded();
        });
        return request->id();
    }
    Q_INVOKABLE QString location() const { return router().location(); }
    // The request named by the page on top, as the camera page would be given it.
    Q_INVOKABLE QString openRequest() const { return router().topPage().screenProperties.value(QStringLiteral("request")).toString(); }
    // Does what the camera page on top does when it ends: leaves, and answers with one photo or none.
    Q_INVOKABLE void endCameraPage(bool withPhoto)
    {
        CameraPhotoRequest *request = CameraPhotoRequest::find(openRequest());
        router().pop();
        if (!request)
            return;
        CapturedPhotos photos;
        if (withPhoto) {
            QFile file(m_file);
            file.open(QIODevice::ReadOnly);
            photos.append(CapturedPhoto{file.readAll(), QStringLiteral("image/png"), 0, QStringLiteral("taken")});
        }
        request->answer(photos);
    }
    Q_INVOKABLE void reset()
    {
        // Pages of earlier tests answer their requests as they go; those answers are not this test's.
        qDeleteAll(findChildren<CameraPhotoRequest *>());
        m_answers = 0;
        m_pages = 0;
        m_type.clear();
        m_cameras.startsAs = CameraStatus::live;
        m_cameras.holdPictures = false;
        m_picker.paths.clear();
        emit recorded();
    }

signals:
    void recorded();

private:
    Router &router() const { return m_scope->read(appRouterProvider).router(); }

    QPointer<ProviderScope> m_scope;
    DrivenCameras m_cameras;
    ListedPicker m_picker;
    QTemporaryDir m_folder;
    QString m_file;
    int m_answers = 0;
    int m_pages = 0;
    QString m_type;
};

void registerCameraDriver()
{
    qmlRegisterSingletonType<CameraDriver>("CameraTest", 1, 0, "CameraDriver", [](QQmlEngine *engine, QJSEngine *) -> QObject * {
        return new CameraDriver(ProviderScope::ofEngine(engine));
    });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerCameraDriver)

#include "quick_camera_driver.moc"
