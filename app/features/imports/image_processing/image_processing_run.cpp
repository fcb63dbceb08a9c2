/*
 * Makes a note from captured photos in steps: prepare the pages, read their text, refine it, find
 * a title, save the note, then ask the screen to leave for it. Each run carries a generation
 * number, and cancel, retry and destruction raise the current one. After every wait the run
 * compares its own number with the current one and stops if they differ, so a late reply cannot
 * change a newer run. Requests already sent are not aborted; only their results are ignored. Three
 * timers feed the elapsed time, messages and tips meanwhile.
 */
#include "features/imports/image_processing/image_processing_run.h"

#include "core/l10n/app_localizations.h"
#include "features/imports/import_entry.h"
#include "logging/log.h"

namespace corvella {
namespace {

const QString kTag = QStringLiteral("capture:photo");

CaptureError signedOut()
{
    return {l10nText("Not logged in", "အကောင့် ဝင်မထားပါ"),
            l10nText("Sign in again, then try again.", "အကောင့် ပြန်ဝင်ပြီး ထပ်စမ်းကြည့်ပါ။"), CaptureErrorKind::signedOut};
}

CaptureError noText()
{
    return {l10nText("No text found in the photo", "ဓာတ်ပုံထဲမှာ စာသား မတွေ့ပါ"),
            l10nText("Use a sharper photo, and check the page is the right way up.",
                     "ပိုကြည်တဲ့ ဓာတ်ပုံကို သုံးပြီး စာမျက်နှာ ဇောက်ထိုး မဖြစ်နေတာ သေချာပါစေ။"),
            CaptureErrorKind::noContent};
}

// The server's title for the note, else its first words; a failed title is no failure of the note.
QCoro::Task<QString> titleFor(std::shared_ptr<PhotoNoteBackend> backend, QString refinedText)
{
    QString title;
    try {
        auto titling = backend->title(refinedText);
        title = co_await std::move(titling);
    } catch (...) {
        logLine(kTag, QStringLiteral("title failed; using the first words"));
    }
    // A title of nothing but spaces counts as missing, just like a failed request. Only the title
    // request is caught here, so the rest of the run goes on to save the note.
    co_return title.trimmed().isEmpty() ? fallbackTitle(refinedText) : title;
}

NoteFields photoNoteFields(const QString &userId, const QString &title, const ImageBatchResult &batch,
                           const RefineResult &refined, const QString &language, const std::optional<QString> &styleId)
{
    NoteFields fields;
    fields.userId = userId;
    fields.title = title;
    fields.originalText = batch.text;
    // An empty refinement falls back to the text as read, so a note is not saved without its body.
    fields.refinedText = refined.text.isEmpty() ? batch.text : refined.text;
    fields.language = language;
    // The style the backend reports wins over the one asked for, which is kept only when the reply
    // names none.
    fields.styleId = refined.styleId ? refined.styleId : styleId;
    fields.styleName = refined.styleName;
    fields.createdAt = Timestamp::now();
    // Copied rather than read again, so a new note has equal creation and update times.
    fields.updatedAt = fields.createdAt;
    return fields;
}

} // namespace

ImageProcessingRun::ImageProcessingRun(ImageProcessingServices services, CapturedPhotos photos, QString language,
                                       std::optional<QString> styleId, QObject *parent)
    : QObject(parent)
    , m_services(std::move(services))
    , m_photos(std::move(photos))
    , m_language(std::move(language))
    , m_styleId(std::move(styleId))
    , m_batchId(newScanBatchId())
    , m_started(QDateTime::currentDateTimeUtc())
{
    m_elapsedTimer.setInterval(1000);
    m_messageTimer.setInterval(2500);
    m_tipTimer.setInterval(5000);
    connect(&m_elapsedTimer, &QTimer::timeout, this, [this] {
        // Measured from the clock rather than counted per tick, so late or missed ticks do not
        // make the time drift.
        m_elapsedSeconds = m_started.secsTo(QDateTime::currentDateTimeUtc());
        emit ticked();
    });
    connect(&m_messageTimer, &QTimer::timeout, this, [this] {
        ++m_messageCounter;
        emit ticked();
    });
    connect(&m_tipTimer, &QTimer::timeout, this, [this] {
        // The index wraps round to stay within the tips, while the message counter above just
        // keeps growing.
        m_tipIndex = (m_tipIndex + 1) % kImageTipCount;
        emit ticked();
    });
}

ImageProcessingRun::~ImageProcessingRun()
{
    // Replies still on their way find the run gone by its generation and drop what they bring.
    ++m_generation;
}

bool ImageProcessingRun::timersActive() const
{
    return m_elapsedTimer.isActive() || m_messageTimer.isActive() || m_tipTimer.isActive();
}

void ImageProcessingRun::start()
{
    m_elapsedTimer.start();
    m_messageTimer.start();
    m_tipTimer.start();
    run(++m_generation);
}

// Raising the generation makes a run that is waiting drop its reply. The empty location tells the
// screen to leave without opening a note.
void ImageProcessingRun::cancel()
{
    m_cancelled = true;
    ++m_generation;
    m_elapsedTimer.stop();
    m_messageTimer.stop();
    m_tipTimer.stop();
    emit leaveRequested(QString());
}

// Accepted only from the error step, so a second tap cannot start a run beside one in progress.
// The photos, language and style are reused, but the pages go out under a new batch id and the
// count of failed pages starts again.
void ImageProcessingRun::retry()
{
    if (m_step != ImageStep::error)
        return;
    m_cancelled = false;
    m_error.reset();
    m_batchId = newScanBatchId();
    m_pagesFailed = 0;
    setStep(ImageStep::reading);
    run(++m_generation);
}

// For example, a run started as generation 5 is unwanted once cancel makes it 6, even if a later
// retry clears m_cancelled and runs as 7.
bool ImageProcessingRun::stillWanted(quint64 generation) const
{
    return !m_cancelled && generation == m_generation;
}

void ImageProcessingRun::setStep(ImageStep step)
{
    m_step = step;
    emit changed();
}

void ImageProcessingRun::fail(CaptureError error)
{
    m_error = std::move(error);
    setStep(ImageStep::error);
}

QCoro::Task<void> ImageProcessingRun::run(quint64 generation)
{
    QPointer<ImageProcessingRun> self(this);
    // A missing backend is treated like a missing user. This check runs before the first wait, so
    // the signed-out error is already set when start() or retry() returns.
    const std::optional<QString> userId = m_services.backend ? m_services.backend->userId() : std::nullopt;
    if (!userId || userId->isEmpty()) {
        fail(signedOut());
        co_return;
    }
    if (m_cancelled)
        co_return;
    // Everything the run needs after a wait is copied, since the screen may be gone by then.
    const ImageProcessingServices services = m_services;
    const CapturedPhotos photos = m_photos;
    const QString language = m_language;
    const std::optional<QString> styleId = m_styleId;
    const QString batchId = m_batchId;
    // The QPointer is tested first, because the run may have been destroyed during the wait and
    // its members could not be read then.
    const auto wanted = [&self, generation] { return self && self->stillWanted(generation); };
    try {
        auto preparing = services.backend->preparePages(photos);
        QList<ImagePage> pages = co_await std::move(preparing);
        if (!wanted())
            co_return;
        auto reading = services.backend->readText(batchId, language, std::move(pages));
        const ImageBatchResult batch = co_await std::move(reading);
        if (!wanted())
            co_return;
        // Blank text ends the run before refining, so no note is created from pages without words.
        if (batch.text.trimmed().isEmpty()) {
            self->fail(noText());
            co_return;
        }
        // Some unreadable pages do not stop the run; the number is kept for the notice at the end.
        if (batch.pagesFailed > 0)
            self->m_pagesFailed = batch.pagesFailed;
        self->setStep(ImageStep::refining);

        auto refining = services.backend->refine(language, styleId, batch.text);
        const RefineResult refined = co_await std::move(refining);
        if (!wanted())
            co_return;
        self->setStep(ImageStep::saving);
        const QString refinedText = refined.text.isEmpty() ? batch.text : refined.text;

        auto titling = titleFor(services.backend, refinedText);
        const QString title = co_await std::move(titling);
        if (!wanted())
            co_return;
        auto creating = services.backend->createNote(Note(photoNoteFields(*userId, title, batch, refined, language, styleId)));
        const Note created = co_await std::move(creating);
        // A cancel confirmed while the note was being saved keeps the note as it is and opens nothing.
        if (!wanted())
            co_return;
        self->complete(services, created.id(), refinedText, int(photos.size()));
    } catch (...) {
        // A failure that arrives after a cancel or from an older run is dropped without a log line
        // or an error on the screen.
        if (!wanted())
            co_return;
        logLine(kTag, QStringLiteral("photo note failed"));
        self->fail(captureError(std::current_exception(), CaptureSource::photo));
    }
}

void ImageProcessingRun::complete(const ImageProcessingServices &services, const QString &noteId,
                                  const QString &refinedText, int pageCount)
{
    // Without an id there is nothing to mark or embed, so the follow-up is skipped and the screen
    // leaves with an empty location.
    if (!noteId.isEmpty()) {
        if (services.followUp) {
            services.followUp->markPhotoNote(noteId);
            services.followUp->trackCreated();
            services.followUp->embed(noteId, refinedText);
        }
    }
    m_elapsedTimer.stop();
    m_messageTimer.stop();
    m_tipTimer.stop();
    setStep(ImageStep::completed);
    // Sent before leaveRequested, while the screen is still there to pass it on. With 2 of 5 pages
    // failed, the text is built from 2 and 5.
    if (m_pagesFailed > 0)
        emit notice(partialReadText(m_pagesFailed, pageCount));
    emit leaveRequested(noteId.isEmpty() ? QString() : importedNoteLocation(noteId));
}

} // namespace corvella
