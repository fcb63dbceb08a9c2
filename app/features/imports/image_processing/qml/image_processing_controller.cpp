/*
 * Gives QML one object for the processing screen: it takes the photos and options, starts a run
 * over them and turns the run's state into texts and flags. Until start() has made a run, the
 * getters answer as if reading had just begun. The run's signals are passed on as changed and
 * ticked, which tell the screen to read the getters again. Leaving goes through one flag, so the
 * screen navigates away once, whoever asks first. Services and navigation sit behind replaceable
 * functions shared by all controllers in the process.
 */
#include "features/imports/image_processing/qml/image_processing_controller.h"

#include "core/l10n/app_localizations.h"
#include "core/l10n/current_app_locale.h"
#include "core/router/app_router.h"
#include "core/widgets/snack_bar_messenger.h"
#include "features/imports/image_processing/image_processing_services.h"
#include "providers/provider_scope.h"

namespace corvella {
namespace {

// The function-local static is built on first use, and the reference lets setServicesFactory()
// replace it. Without a scope the services are empty, which a run treats as signed out.
ImageProcessingController::ServicesFactory &servicesFactory()
{
    static ImageProcessingController::ServicesFactory factory = [](ProviderScope *scope) {
        return scope ? imageProcessingServices(*scope) : ImageProcessingServices{};
    };
    return factory;
}

// Without a scope there is no router to reach, so the default does nothing.
ImageProcessingController::Leave &leaveHook()
{
    static ImageProcessingController::Leave leave = [](ProviderScope *scope, const QString &location) {
        if (scope)
            leavePhotoScreens(scope->read(appRouterProvider).router(), location);
    };
    return leave;
}

ImageProcessingController::EditPhotos &editHook()
{
    static ImageProcessingController::EditPhotos edit = [](ProviderScope *scope, const QVariantMap &arguments) {
        if (scope)
            replacePhotoPage(scope->read(appRouterProvider).router(), QStringLiteral("/photo/preview"), arguments);
    };
    return edit;
}

} // namespace

void ImageProcessingController::setServicesFactory(ServicesFactory factory)
{
    // Affects runs started from now on; a run that exists keeps the services it was given.
    servicesFactory() = std::move(factory);
}

void ImageProcessingController::setLeave(Leave leave)
{
    leaveHook() = std::move(leave);
}

void ImageProcessingController::setEditPhotos(EditPhotos edit)
{
    editHook() = std::move(edit);
}

ImageProcessingController::ImageProcessingController(QObject *parent)
    : QObject(parent)
{
    // The getters translate on each read, so a language change only has to make the screen read
    // them again. Both signals are sent to cover the texts tied to either one. With this as
    // context, the connection ends with the controller.
    connect(CurrentAppLocaleSignal::instance(), &CurrentAppLocaleSignal::changed, this, [this] {
        emit changed();
        emit ticked();
    });
}

ImageProcessingController::~ImageProcessingController() = default;

QVariant ImageProcessingController::photos() const
{
    return QVariant::fromValue(m_photos);
}

void ImageProcessingController::setPhotos(const QVariant &photos)
{
    // A variant of another type gives an empty list, and start() then leaves the screen at once. A
    // run already started keeps the photos it was given.
    m_photos = photos.value<CapturedPhotos>();
    emit inputChanged();
}

ProviderScope *ImageProcessingController::scope() const
{
    // The engine is null for a controller that was not created in QML, and the scope is null with
    // it.
    QQmlEngine *engine = qmlEngine(this);
    return engine ? ProviderScope::ofEngine(engine) : nullptr;
}

void ImageProcessingController::start()
{
    // One run per controller: a second call does nothing, even after the run has failed. Another
    // attempt goes through retry().
    if (m_run)
        return;
    if (m_photos.isEmpty()) {
        // Reached without pages (a typed location): nothing to read.
        leave(QString());
        return;
    }
    // An empty style id is passed on as no style at all.
    m_run = std::make_unique<ImageProcessingRun>(servicesFactory()(scope()), m_photos, m_language,
                                                 m_styleId.isEmpty() ? std::nullopt : std::optional<QString>(m_styleId));
    // Connected before the run starts, as a signal sent during its start() would otherwise be
    // lost.
    connect(m_run.get(), &ImageProcessingRun::changed, this, &ImageProcessingController::changed);
    connect(m_run.get(), &ImageProcessingRun::ticked, this, &ImageProcessingController::ticked);
    connect(m_run.get(), &ImageProcessingRun::leaveRequested, this, &ImageProcessingController::leave);
    connect(m_run.get(), &ImageProcessingRun::notice, this, [this](const QString &text) {
        // Without a context or a messenger the notice is dropped; the note is saved by then, so
        // nothing else depends on it.
        if (SnackBarMessenger *messenger = m_context ? SnackBarMessenger::find(m_context) : nullptr) {
            SnackBarEntry entry;
            entry.kind = SnackBarEntry::Kind::success;
            entry.message = text;
            messenger->showToast(entry);
        }
    });
    m_run->start();
    // The getters now answer from the run and no longer from their defaults, so the screen has to
    // read them once more.
    emit changed();
}

void ImageProcessingController::cancel()
{
    if (m_run)
        m_run->cancel();
}

void ImageProcessingController::retry()
{
    if (m_run)
        m_run->retry();
}

void ImageProcessingController::editPhotos()
{
    if (m_left)
        return;
    // Set before the hook runs, so a second tap or a leaveRequested from the run during the page
    // change does not navigate again.
    m_left = true;
    // Hands over the same photos and choices, so the preview page can open with what this screen
    // was given.
    if (editHook())
        editHook()(scope(), QVariantMap{{QStringLiteral("photos"), photos()},
                                        {QStringLiteral("source"), m_source},
                                        {QStringLiteral("language"), m_language},
                                        {QStringLiteral("styleId"), m_styleId}});
}

void ImageProcessingController::goBack()
{
    leave(QString());
}

void ImageProcessingController::leave(const QString &location)
{
    if (m_left)
        return;
    // Shares the flag with editPhotos(): if the user has gone to edit the photos, a note finished
    // later does not pull them away. The flag is never reset, so a controller serves one visit.
    m_left = true;
    if (leaveHook())
        leaveHook()(scope(), location);
}

QString ImageProcessingController::stepName() const
{
    // These names are fixed keys and stay untranslated, unlike headline().
    switch (m_run ? m_run->step() : ImageStep::reading) {
    case ImageStep::reading: return QStringLiteral("reading");
    case ImageStep::refining: return QStringLiteral("refining");
    case ImageStep::saving: return QStringLiteral("saving");
    case ImageStep::completed: return QStringLiteral("completed");
    case ImageStep::error: return QStringLiteral("error");
    }
    return QString();
}

int ImageProcessingController::stepNumber() const
{
    return imageStepNumber(m_run ? m_run->step() : ImageStep::reading);
}

QString ImageProcessingController::stepCounter() const
{
    return imageStepCounter(m_run ? m_run->step() : ImageStep::reading);
}

QString ImageProcessingController::headline() const
{
    // Counts the controller's own photos, so the number is right before a run exists too.
    return imageStepHeadline(m_run ? m_run->step() : ImageStep::reading, int(m_photos.size()));
}

QString ImageProcessingController::message() const
{
    // Counter 0 picks the first reading line until the run starts counting.
    return imageStepMessage(m_run ? m_run->step() : ImageStep::reading, m_run ? m_run->messageCounter() : 0);
}

QString ImageProcessingController::tip() const
{
    return imageTip(tipIndex());
}

int ImageProcessingController::tipIndex() const
{
    return m_run ? m_run->tipIndex() : 0;
}

QString ImageProcessingController::elapsed() const
{
    return elapsedText(m_run ? m_run->elapsedSeconds() : 0);
}

QString ImageProcessingController::errorTitle() const
{
    const QString title = m_run && m_run->error() ? m_run->error()->title : QString();
    // The general text serves both when there is no error and when the error came without a title;
    // errorBody() does the same.
    return title.isEmpty() ? l10nText("Something went wrong", "တစ်ခုခု မှားယွင်းသွားပါတယ်", "photo processing") : title;
}

QString ImageProcessingController::errorBody() const
{
    const QString body = m_run && m_run->error() ? m_run->error()->body : QString();
    return body.isEmpty() ? l10nText("An unknown error occurred.", "အကြောင်းရင်းမသိတဲ့ ပြဿနာတစ်ခု ဖြစ်သွားပါတယ်။", "photo processing") : body;
}

bool ImageProcessingController::noContent() const
{
    return m_run && m_run->error() && m_run->error()->kind == CaptureErrorKind::noContent;
}

bool ImageProcessingController::offersRetry() const
{
    // False while there is no error, so Retry can show only at a failure whose kind allows it.
    return m_run && m_run->error() && errorOffersRetry(m_run->error()->kind);
}

QVariantMap ImageProcessingController::cancelPrompt() const
{
    // confirmLabel belongs to the choice that stops the run, and cancelLabel to the one that
    // closes the question and lets it go on.
    return {{QStringLiteral("title"), l10nText("Cancel Processing?", "လုပ်ဆောင်နေတာ ရပ်လိုက်မလား", "photo processing")},
            {QStringLiteral("message"), l10nText("Your image is still being processed. Are you sure you want to cancel?",
                                                 "သင့်ပုံကို လုပ်ဆောင်နေဆဲပါ။ တကယ် ရပ်လိုက်မှာလား။")},
            {QStringLiteral("confirmLabel"), l10nText("Yes, Cancel", "ရပ်လိုက်မယ်", "photo processing")},
            {QStringLiteral("cancelLabel"), l10nText("Cancel", "မလုပ်တော့ပါ")}};
}

} // namespace corvella
