/*
 * Runs the camera page as a state machine between a camera source, the view and the request that
 * waits for a photo. The source's status picks the state until the shutter moves it to capturing;
 * a still then leads to review, from where the user goes back to the camera or has the still
 * converted on a worker thread. Choosing a file is the other way to a photo. Both ways end in
 * finish() and close(), which answer the request, stop the camera and leave the route. While the
 * working flag is set, the shutter, retake and both ways to a photo are refused.
 */
#include "features/imports/camera/camera_page_model.h"

#include "audio/media_backend.h"
#include "core/errors/capture_error.h"
#include "core/l10n/app_localizations.h"
#include "core/l10n/current_app_locale.h"
#include "core/router/app_router.h"
#include "core/utils/system_settings.h"
#include "domain/imports/photo/photo_reader.h"
#include "features/imports/camera/camera_source_maker.h"
#include "features/imports/photo_preview/camera_photo_request.h"
#include "features/imports/photo_preview/photo_picker.h"
#include "logging/log.h"
#include "providers/provider_scope.h"

#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>

namespace corvella {
namespace {

const QString kTag = QStringLiteral("capture:camera");

// Holds the one picker factory that every page model uses; setFilePicker replaces it through the
// returned reference.
std::function<PhotoPicker *(QQmlEngine *)> &filePickerHook()
{
    static std::function<PhotoPicker *(QQmlEngine *)> hook = [](QQmlEngine *engine) -> PhotoPicker * {
        static std::unique_ptr<QuickPhotoPicker> picker;
        // The static keeps the picker alive after the hook returns, since callers get a bare
        // pointer. The next call destroys it, so a pointer is good only until then.
        picker = std::make_unique<QuickPhotoPicker>(engine);
        return picker.get();
    };
    return hook;
}

// What the page shows while the camera stands so; a still under review or being taken stays on screen
// whatever the camera does meanwhile.
CameraPageState stateForCamera(CameraStatus status)
{
    switch (status) {
    case CameraStatus::starting: return CameraPageState::starting;
    case CameraStatus::noCamera: return CameraPageState::noCamera;
    case CameraStatus::refused: return CameraPageState::refused;
    case CameraStatus::busy: return CameraPageState::busy;
    case CameraStatus::failed: return CameraPageState::failed;
    case CameraStatus::live: return CameraPageState::live;
    }
    // Reached only by a value outside the listed ones, which counts as a failed camera.
    return CameraPageState::failed;
}

} // namespace

QString cameraPageStateName(CameraPageState state)
{
    switch (state) {
    case CameraPageState::starting: return QStringLiteral("starting");
    case CameraPageState::noCamera: return QStringLiteral("noCamera");
    case CameraPageState::refused: return QStringLiteral("refused");
    case CameraPageState::busy: return QStringLiteral("busy");
    case CameraPageState::failed: return QStringLiteral("failed");
    case CameraPageState::live: return QStringLiteral("live");
    case CameraPageState::capturing: return QStringLiteral("capturing");
    case CameraPageState::review: return QStringLiteral("review");
    }
    return {};
}

void CameraPageModel::setFilePicker(std::function<PhotoPicker *(QQmlEngine *)> picker)
{
    filePickerHook() = std::move(picker);
}

CameraPageModel::CameraPageModel(QObject *parent)
    : QObject(parent)
{
    // Hints and problem texts are worked out from the state and the locale at each read, so either
    // change has to announce them.
    connect(this, &CameraPageModel::stateChanged, this, &CameraPageModel::textsChanged);
    connect(CurrentAppLocaleSignal::instance(), &CurrentAppLocaleSignal::changed, this, &CameraPageModel::textsChanged);
}

CameraPageModel::~CameraPageModel()
{
    // A page that goes without a photo still answers whoever waits for it.
    if (m_request)
        m_request->answer({});
}

void CameraPageModel::componentComplete()
{
    // A source attached before the component completed is kept.
    if (m_source)
        return;
    QQmlEngine *engine = qmlEngine(this);
    ProviderScope *scope = engine ? ProviderScope::ofEngine(engine) : nullptr;
    attach(scope ? scope->read(cameraSourceMakerProvider).make() : makeCameraSource());
}

// Takes ownership of the source and starts it; a null source leaves the page without a camera.
void CameraPageModel::attach(std::unique_ptr<CameraSource> source)
{
    if (m_source)
        disconnect(m_source.get(), nullptr, this, nullptr);
    m_source = std::move(source);
    if (!m_source)
        return;
    // Connected before start(), so that a status or frame reported during the start is not missed.
    connect(m_source.get(), &CameraSource::statusChanged, this, &CameraPageModel::followCamera);
    connect(m_source.get(), &CameraSource::frameArrived, this, &CameraPageModel::takeFrame);
    connect(m_source.get(), &CameraSource::pictureTaken, this, &CameraPageModel::takePicture);
    connect(m_source.get(), &CameraSource::pictureFailed, this, &CameraPageModel::pictureNotTaken);
    m_source->start();
    // Reads the status once directly, in case the source announced no change while starting.
    followCamera();
}

QString CameraPageModel::requestId() const
{
    return m_request ? m_request->id() : QString();
}

void CameraPageModel::setRequestId(const QString &id)
{
    setRequest(CameraPhotoRequest::find(id));
}

void CameraPageModel::setRequest(CameraPhotoRequest *request)
{
    m_request = request;
    emit requestChanged();
}

void CameraPageModel::setState(CameraPageState state)
{
    if (state == m_state)
        return;
    m_state = state;
    emit stateChanged();
    // shownImage() chooses by state, so a new state can mean another picture even when no frame
    // arrived.
    emit imageChanged();
}

void CameraPageModel::setWorking(bool working)
{
    if (working == m_working)
        return;
    m_working = working;
    emit workingChanged();
}

bool CameraPageModel::unavailable() const
{
    return m_state == CameraPageState::noCamera || m_state == CameraPageState::refused
        || m_state == CameraPageState::busy || m_state == CameraPageState::failed;
}

// A missing or refused camera gets no retry, and tryAgain() does nothing in those states.
bool CameraPageModel::canTryAgain() const
{
    return m_state == CameraPageState::busy || m_state == CameraPageState::failed;
}

bool CameraPageModel::canOpenSettings() const
{
#if defined(Q_OS_MACOS)
    return m_state == CameraPageState::refused;
#else
    // This desktop has no settings page to open for the camera (openAppSettings opens nothing).
    return false;
#endif
}

QImage CameraPageModel::shownImage() const
{
    if (m_state == CameraPageState::review)
        return m_picture;
    // The last live frame stays on screen while the still is being taken. In the remaining states
    // the image is null and the view draws nothing.
    if (m_state == CameraPageState::live || m_state == CameraPageState::capturing)
        return m_frame;
    return {};
}

QString CameraPageModel::hint() const
{
    switch (m_state) {
    case CameraPageState::starting: return l10nText("Starting the camera…", "ကင်မရာ ဖွင့်နေပါတယ်…");
    case CameraPageState::live:
        return l10nText("Fit the page in the frame, then take the photo.", "စာမျက်နှာကို ဘောင်ထဲ ဝင်အောင်ထားပြီး ဓာတ်ပုံရိုက်ပါ။");
    case CameraPageState::capturing: return l10nText("Hold still…", "မလှုပ်ဘဲ ခဏ ကိုင်ထားပါ…");
    case CameraPageState::review:
        return l10nText("Check that the text is sharp, then use the photo.", "စာသား ပြတ်ပြတ်သားသား ပေါ်မပေါ် စစ်ပြီး ဒီပုံကို သုံးပါ။");
    default: return {};
    }
}

QString CameraPageModel::problemTitle() const
{
    switch (m_state) {
    case CameraPageState::noCamera: return l10nText("No camera found", "ကင်မရာ မတွေ့ပါ");
    case CameraPageState::refused:
        return l10nText("Camera access is off. Turn it on in Settings to take a photo.",
                        "ကင်မရာ ခွင့်ပြုချက် ပိတ်ထားပါတယ်။ ဓာတ်ပုံရိုက်ဖို့ Settings မှာ ဖွင့်ပေးပါ။");
    case CameraPageState::busy: return l10nText("The camera is in use by another app", "ကင်မရာကို တခြား app က သုံးနေပါတယ်");
    case CameraPageState::failed: return l10nText("The camera couldn't start", "ကင်မရာ ဖွင့်လို့ မရပါ");
    // After a failed still the page is back in its live state, so only this flag tells that the
    // last attempt went wrong.
    default: return m_pictureFailed ? l10nText("The photo couldn't be taken", "ဓာတ်ပုံ ရိုက်လို့ မရပါ") : QString();
    }
}

QString CameraPageModel::problemBody() const
{
    switch (m_state) {
    case CameraPageState::noCamera:
        return l10nText("Connect a camera, or choose a photo file instead.", "ကင်မရာ တပ်ပါ၊ ဒါမှမဟုတ် ဓာတ်ပုံဖိုင် ရွေးပါ။");
    case CameraPageState::refused: return l10nText("Or choose a photo file instead.", "ဒါမှမဟုတ် ဓာတ်ပုံဖိုင် ရွေးပါ။");
    case CameraPageState::busy: return l10nText("Close that app, then try again.", "အဲဒီ app ကို ပိတ်ပြီး ထပ်စမ်းကြည့်ပါ။");
    case CameraPageState::failed:
        return l10nText("Try again, or choose a photo file instead.", "ထပ်စမ်းကြည့်ပါ၊ ဒါမှမဟုတ် ဓာတ်ပုံဖိုင် ရွေးပါ။");
    default: return m_pictureFailed ? l10nText("Please try again.", "ထပ်စမ်းကြည့်ပါ။") : QString();
    }
}

// Takes the camera's status over as the page's state, except during capture and review, which end
// only through the still's result or the user's choice.
void CameraPageModel::followCamera()
{
    if (!m_source || m_state == CameraPageState::review || m_state == CameraPageState::capturing)
        return;
    const CameraPageState next = stateForCamera(m_source->status());
    // The old frame is dropped before the state changes, so that a camera that comes back does not
    // first show a picture from before the break.
    if (next != CameraPageState::live)
        m_frame = QImage();
    setState(next);
}

void CameraPageModel::takeFrame(const QImage &frame)
{
    // Frames that come during review or while the camera is unavailable are ignored.
    if (m_state != CameraPageState::live && m_state != CameraPageState::capturing)
        return;
    m_frame = frame;
    emit imageChanged();
}

void CameraPageModel::takePicture(const QImage &picture)
{
    // A still that arrives when none is awaited is dropped.
    if (m_state != CameraPageState::capturing)
        return;
    if (picture.isNull()) {
        pictureNotTaken(QStringLiteral("an empty still"));
        return;
    }
    // Stored before the state changes, because setState() announces the image and the view then
    // reads m_picture.
    m_picture = picture;
    setState(CameraPageState::review);
}

void CameraPageModel::pictureNotTaken(const QString &reason)
{
    if (m_state != CameraPageState::capturing)
        return;
    logLine(kTag, QStringLiteral("no still: ") + reason);
    // Set before backToCamera(), whose stateChanged makes the view read the problem texts again.
    m_pictureFailed = true;
    backToCamera();
}

void CameraPageModel::backToCamera()
{
    // Live for a moment, so that the camera's own status decides what shows next.
    m_state = CameraPageState::live;
    // Announced here directly: if the camera is still live, followCamera() finds the state
    // unchanged and emits nothing, and the view would stay on the capture or the still.
    emit stateChanged();
    emit imageChanged();
    followCamera();
}

void CameraPageModel::shutter()
{
    if (m_state != CameraPageState::live || m_working || !m_source)
        return;
    m_pictureFailed = false;
    // The state has to be capturing before the source is asked, since takePicture() and
    // pictureNotTaken() ignore answers in any other state.
    setState(CameraPageState::capturing);
    m_source->takePicture();
}

void CameraPageModel::retake()
{
    if (m_state != CameraPageState::review || m_working)
        return;
    // Lets go of the rejected still; the next one comes only through another shutter press.
    m_picture = QImage();
    backToCamera();
}

void CameraPageModel::usePhoto()
{
    if (m_state != CameraPageState::review || m_working || m_closed)
        return;
    useRun(m_picture);
}

// The picture is passed by value, so the coroutine keeps its own copy even if the model goes while
// the conversion runs.
QCoro::Task<void> CameraPageModel::useRun(QImage picture)
{
    QPointer<CameraPageModel> self(this);
    setWorking(true);
    // The worker captures only the picture and never touches the model, which belongs to the GUI
    // thread.
    auto making = QtConcurrent::run([picture] { return photoFromPicture(picture); });
    const PhotoReadResult result = co_await std::move(making);
    // The model may have been destroyed during the wait; from here on its members may be used only
    // if it still exists.
    if (!self)
        co_return;
    setWorking(false);
    if (const auto *failure = std::get_if<PhotoReadFailure>(&result)) {
        logLine(kTag, QStringLiteral("the still is not a page"));
        // The page stays in review, and with the working flag cleared the user can retake the
        // photo or try the same one again.
        emit pickFailed(failure->title, failure->body);
        co_return;
    }
    finish({std::get<CapturedPhoto>(result)});
}

void CameraPageModel::tryAgain()
{
    if (!canTryAgain() || !m_source)
        return;
    // A full stop and start, so that the camera is opened anew; followCamera() then picks up the
    // status even if no signal came.
    m_source->stop();
    m_source->start();
    followCamera();
}

void CameraPageModel::openSettings()
{
    openAppSettings();
}

// Asks for no particular state, so a file can be chosen when there is no camera, when access is
// refused or when the camera failed.
void CameraPageModel::chooseFile()
{
    if (m_working || m_closed)
        return;
    chooseRun();
}

QCoro::Task<void> CameraPageModel::chooseRun()
{
    QPointer<CameraPageModel> self(this);
    setWorking(true);
    try {
        PhotoPicker *picker = filePickerHook() ? filePickerHook()(qmlEngine(this)) : nullptr;
        // Thrown inside the try, so a missing picker reaches the user through the same message
        // path as other failures.
        if (!picker)
            throw std::runtime_error("no photo picker");
        auto picking = picker->pick(PhotoSource::camera, 1);
        const QStringList paths = co_await std::move(picking);
        if (!self)
            co_return;
        // Keeps at most one path: three picked files give one photo, and an empty pick gives an
        // empty list.
        auto reading = readPickedPhotos(paths.mid(0, 1));
        const CapturedPhotos photos = co_await std::move(reading);
        if (!self)
            co_return;
        setWorking(false);
        // With no photo the page stays open in the state it had, and the camera goes on.
        if (!photos.isEmpty())
            finish(photos);
    } catch (const PhotoPickError &error) {
        logLine(kTag, QStringLiteral("a picked file is not a page"));
        // The exception can arrive after the model is gone; then it is only logged.
        if (self) {
            setWorking(false);
            emit pickFailed(error.title, error.body);
        }
    } catch (...) {
        logLine(kTag, QStringLiteral("pick failed"));
        if (self) {
            setWorking(false);
            // Other exceptions carry no texts for the user, so captureError() derives them from
            // the one being handled, which is why this runs inside the catch block.
            const CaptureError shown = captureError(std::current_exception(), CaptureSource::photo);
            emit pickFailed(shown.title, shown.body);
        }
    }
}

// The photos go to the request before close() sends its own empty answer.
void CameraPageModel::finish(const CapturedPhotos &photos)
{
    if (m_request)
        m_request->answer(photos);
    close();
}

void CameraPageModel::close()
{
    if (m_closed)
        return;
    // Set before anything is answered or emitted, so that a handler that calls close() again
    // returns at once and the route is not popped twice.
    m_closed = true;
    if (m_request)
        m_request->answer({});
    if (m_source)
        m_source->stop();
    emit closeRequested();
    QQmlEngine *engine = qmlEngine(this);
    ProviderScope *scope = engine ? ProviderScope::ofEngine(engine) : nullptr;
    // Without a scope there is no router, and closeRequested alone tells the view to go.
    if (!scope)
        return;
    Router &router = scope->read(appRouterProvider).router();
    // Pops only while the camera page is the current location, so that a page opened over it or
    // instead of it is not removed.
    if (router.location() == QLatin1String(kCameraPageRoute))
        router.pop();
}

} // namespace corvella
