/*
 * Follows the transcription job of one note and turns it into the steps, headline, bar and time
 * left that the banner binds to. Progress comes from the app's own import when that import is for
 * this note, else from the last job row read by fetchColdJob. The ticker, the import's changes, a
 * new note and a language change all lead to refresh, which signals only what changed. Services
 * must be in place before start does anything: componentComplete finds them in the scope unless
 * the constructor was given them. cancelJob works on copies, because it may outlive this object.
 */
#include "features/notes/import_banner/import_status_banner_state.h"

#include "backend_client/backend_client.h"
#include "core/app_listeners/upload_services.h"
#include "core/errors/error_helpers.h"
#include "core/l10n/app_localizations.h"
#include "core/l10n/current_app_locale.h"
#include "core/models/import_eta.h"
#include "core/session/session_providers.h"
#include "core/widgets/snack_bar_messenger.h"
#include "core/widgets/app_toast.h"
#include "features/notes/detail/note_detail_screen_state.h"
#include "features/notes/import_banner/import_banner_estimate.h"
#include "features/notes/player_bar/transcribe_seams.h"
#include "domain/notes/state/notes_providers.h"
#include "domain/transcription/jobs/transcription_jobs_client.h"
#include "logging/log.h"
#include "providers/provider_scope.h"

#include <QQuickWindow>

#include <algorithm>

namespace corvella {

namespace {

const QString kTag = QStringLiteral("ImportStatusBanner");

// The jobs table, the notes list and the toasts of the banner's scope, while it is there.
class AppImportBannerCalls final : public ImportBannerCalls
{
public:
    explicit AppImportBannerCalls(ProviderScope &scope)
        : m_at(&scope)
    {
    }

    QCoro::Task<std::optional<TranscriptionJobRow>> newestJob(QString noteId) override
    {
        return newestIn(m_at, std::move(noteId));
    }
    QCoro::Task<> cancelJob(QString jobId) override { return cancelIn(m_at, std::move(jobId)); }
    QCoro::Task<> refreshNotes() override { return refreshIn(m_at); }
    void showError(QQuickItem *near, QString message) override
    {
        // The view may have gone while the cancel was running; the message is then dropped.
        if (near)
            AppToast::error(near, message);
    }

private:
    // Coroutines of their own: a cancel's calls may outlive the scope they read.
    static QCoro::Task<std::optional<TranscriptionJobRow>> newestIn(QPointer<ProviderScope> at, QString noteId)
    {
        if (!at)
            co_return std::nullopt;
        // The client is a local of the coroutine, so it lives until the awaited read has ended.
        TranscriptionJobsClient jobs(at->read(supabaseClientProvider));
        auto reading = jobs.newestJobOfNote(noteId);
        co_return co_await std::move(reading);
    }
    static QCoro::Task<> cancelIn(QPointer<ProviderScope> at, QString jobId)
    {
        if (!at)
            co_return;
        TranscriptionJobsClient jobs(at->read(supabaseClientProvider));
        auto cancelling = jobs.cancel(jobId);
        co_await std::move(cancelling);
    }
    static QCoro::Task<> refreshIn(QPointer<ProviderScope> at)
    {
        if (!at)
            co_return;
        auto refreshing = at->read(notesProvider).refreshNotes();
        co_await std::move(refreshing);
    }

    // Turns null when the scope is destroyed; a call begun after that ends without doing anything,
    // and newestJob then reports no row.
    QPointer<ProviderScope> m_at;
};

// The calls are owned through a shared pointer, so a copy of the services keeps them alive,
// whereas the import is only watched and turns null when its notifier goes.
ImportBannerServices servicesOf(ProviderScope &scope)
{
    ImportBannerServices services;
    services.calls = std::make_shared<AppImportBannerCalls>(scope);
    services.import = &scope.read(audioImportProvider);
    services.now = [] { return QDateTime::currentDateTimeUtc(); };
    return services;
}

} // namespace

ImportStatusBannerState::ImportStatusBannerState(QObject *parent)
    : QObject(parent)
{
    m_ticker.setInterval(kTick);
    connect(&m_ticker, &QTimer::timeout, this, &ImportStatusBannerState::tick);
    // The steps, headline and time left are translated when they are read, so a language change
    // has to compare them anew.
    connect(CurrentAppLocaleSignal::instance(), &CurrentAppLocaleSignal::changed, this, &ImportStatusBannerState::refresh);
}

ImportStatusBannerState::ImportStatusBannerState(ImportBannerServices services, QObject *parent)
    : ImportStatusBannerState(parent)
{
    // The delegated constructor has already set up the ticker and the language connection; with
    // services marked as present, componentComplete skips the scope.
    m_services = std::move(services);
    m_hasServices = true;
}

void ImportStatusBannerState::componentComplete()
{
    if (!m_hasServices)
        attachScope();
    // Does nothing if attachScope found no services, so the banner then stays still instead of
    // failing.
    start();
}

void ImportStatusBannerState::attachScope()
{
    ProviderScope *scope = ProviderScope::of(this);
    if (!scope) {
        logLine(kTag, QStringLiteral("the banner has no provider scope; it follows no job"));
        return;
    }
    try {
        m_services = servicesOf(*scope);
        // Set before the hint is read: if only the hint's provider throws, the banner still has
        // its services and can start.
        m_hasServices = true;
        m_notifyHint = scope->read(transcriptionNotifyHintProvider).component();
        emit notifyHintChanged();
    } catch (const std::exception &error) {
        logLine(kTag, QStringLiteral("the banner's services are unavailable: ") + safeErrorText(error));
    }
}

void ImportStatusBannerState::start()
{
    // Guards against a second start, which would connect the import twice and so refresh twice for
    // each change.
    if (m_started || !m_hasServices)
        return;
    m_started = true;
    if (m_services.import)
        m_importConnection = connect(m_services.import, &AudioImportNotifier::stateChanged, this, &ImportStatusBannerState::refresh);
    // Dropping a QCoro task does not stop its coroutine, and fetchColdJob checks for itself
    // whether the banner is still there. The note should be set before this point; without one
    // this read is skipped, and the next comes at the tenth counted tick.
    [[maybe_unused]] auto fetching = fetchColdJob();
    m_ticker.start();
}

void ImportStatusBannerState::setNoteValue(const QVariant &value)
{
    // A value that holds no note, such as undefined from QML, is ignored and the earlier note
    // stays.
    if (value.canConvert<Note>())
        setNote(value.value<Note>());
}

void ImportStatusBannerState::setNote(const Note &note)
{
    m_note = note;
    emit noteChanged();
    refresh();
}

void ImportStatusBannerState::refresh()
{
    // Each group remembers its last values, so calling this every second does not make the views
    // read unchanged properties again. A value added to what the banner shows must join the group
    // whose signal its property names, or the views will miss its changes.
    if (m_stepsGroup.changedTo({summaryMode(), refining(), steps(), currentStep()}))
        emit stepsChanged();
    if (m_headlineGroup.changedTo({failed(), headline()}))
        emit headlineChanged();
    if (m_progressGroup.changedTo({fractionValue(), remaining()}))
        emit progressChanged();
}

void ImportStatusBannerState::setPage(NoteDetailScreenState *page)
{
    if (m_page == page)
        return;
    m_page = page;
    emit pageChanged();
}

void ImportStatusBannerState::setContext(QQuickItem *context)
{
    if (m_context == context)
        return;
    m_context = context;
    emit contextChanged();
}

AudioImportState ImportStatusBannerState::importState() const
{
    // Without an import the default state stands in, so callers need no null check of their own.
    return m_services.import ? m_services.import->state() : AudioImportState{};
}

ImportStatusBannerState::Progress ImportStatusBannerState::progress() const
{
    Progress p;
    const AudioImportState import = importState();
    // An import counts as live only when it is for this very note and has started; an import of
    // another note leaves the banner on the job row.
    p.live = m_note && import.noteId == m_note->id() && import.startedAt.has_value();
    if (p.live) {
        p.jobStatus = import.jobStatus.value_or(QString());
        p.completed = import.completedChunks.value_or(0);
        p.total = import.totalChunks.value_or(0);
    } else {
        // Before the first row is read these fall back to an empty status and 0 of 0 parts, which
        // headline words as a job in one part.
        p.jobStatus = m_jobStatus.value_or(QString());
        p.completed = m_completedChunks.value_or(0);
        p.total = m_totalChunks.value_or(0);
    }
    return p;
}

bool ImportStatusBannerState::failed() const
{
    return m_note && m_note->transcriptionStatus() == QStringLiteral("failed");
}

bool ImportStatusBannerState::summaryMode() const
{
    return m_note && m_note->transcriptionMode() == QStringLiteral("summary");
}

bool ImportStatusBannerState::refining() const
{
    return progress().jobStatus == QStringLiteral("refining");
}

QStringList ImportStatusBannerState::steps() const
{
    return {l10nText(QStringLiteral("Upload"), QStringLiteral("တင်ပို့"), "import banner"),
            l10nText(QStringLiteral("Transcript"), QStringLiteral("စာသား")),
            summaryMode() ? l10nText(QStringLiteral("Summary"), QStringLiteral("အနှစ်ချုပ်"))
                          : l10nText(QStringLiteral("Refine"), QStringLiteral("သပ်ရပ်အောင်ပြင်"), "import banner")};
}

std::optional<double> ImportStatusBannerState::fraction() const
{
    // While refining there is no measure of progress, so the bar moves without end; remaining()
    // has the same condition, so bar and text go together.
    if (!m_note || failed() || refining())
        return std::nullopt;
    const Progress p = progress();
    const QDateTime now = m_services.now ? m_services.now() : QDateTime::currentDateTimeUtc();
    if (p.live) {
        const ImportEtaSnapshot snapshot = import_eta::snapshot(importState(), now);
        if (snapshot.source == ImportEtaSource::none)
            return std::nullopt;
        // The snapshot's percent runs on a scale of 100 and the bar's on 0 to 1, so 40 becomes
        // 0.4.
        return std::clamp(snapshot.percent / 100, 0.0, 1.0);
    }
    // The note's creation stands in for the job's start. With 300 s of audio and a note made 60 s
    // ago, 110 s are expected, so with no parts done the bar is at about 0.40 and the text says
    // ~50s remaining.
    const double elapsed = double(m_note->createdAt().toDateTime().msecsTo(now)) / 1000;
    return import_banner::coldEstimate(m_note->audioDurationSeconds(), elapsed, p.completed, p.total).fraction;
}

QVariant ImportStatusBannerState::fractionValue() const
{
    const std::optional<double> value = fraction();
    return value ? QVariant(*value) : QVariant();
}

QString ImportStatusBannerState::remaining() const
{
    if (!m_note || failed() || refining())
        return {};
    const Progress p = progress();
    const QDateTime now = m_services.now ? m_services.now() : QDateTime::currentDateTimeUtc();
    if (p.live) {
        const ImportEtaSnapshot snapshot = import_eta::snapshot(importState(), now);
        return snapshot.source == ImportEtaSource::none ? QString() : snapshot.label.value_or(QString());
    }
    const double elapsed = double(m_note->createdAt().toDateTime().msecsTo(now)) / 1000;
    return import_banner::coldEstimate(m_note->audioDurationSeconds(), elapsed, p.completed, p.total).label.value_or(QString());
}

QString ImportStatusBannerState::headline() const
{
    const Progress p = progress();
    return import_banner::headline(refining(), summaryMode(), p.completed, p.total);
}

void ImportStatusBannerState::tick()
{
    // The timer itself keeps running in the other statuses, so counting goes on from where it
    // stopped if the note is processing again.
    if (!m_note || m_note->transcriptionStatus() != QStringLiteral("processing"))
        return;
    ++m_tickCount;
    // Falls on ticks 10, 20 and so on; the read at the start is separate from this count.
    if (m_tickCount % kFetchEveryTicks == 0) {
        [[maybe_unused]] auto fetching = fetchColdJob();
    }
    refresh();
}

QCoro::Task<> ImportStatusBannerState::fetchColdJob()
{
    if (!m_note || !m_services.calls)
        co_return;
    // The banner may be destroyed while the read is under way; members may be touched after the
    // await only if this pointer still holds.
    QPointer<ImportStatusBannerState> self(this);
    try {
        auto reading = m_services.calls->newestJob(m_note->id());
        const std::optional<TranscriptionJobRow> row = co_await std::move(reading);
        // Without a row the values of the last read stay.
        if (!self || !row)
            co_return;
        m_jobStatus = row->status;
        m_completedChunks = row->completedChunks;
        m_totalChunks = row->totalChunks;
        refresh();
    } catch (...) {
        // The previous values stay; the next read may succeed.
        logLine(kTag, QStringLiteral("reading the job failed: ") + safeErrorText(std::current_exception()));
    }
}

void ImportStatusBannerState::setCancelling(bool cancelling)
{
    if (m_cancelling == cancelling)
        return;
    m_cancelling = cancelling;
    emit cancellingChanged();
}

QCoro::Task<> ImportStatusBannerState::cancelJob()
{
    // The flag is set before the first await, so a second press cannot get past this check while a
    // cancel runs.
    if (m_cancelling || !m_note)
        co_return;
    setCancelling(true);
    QPointer<ImportStatusBannerState> self(this);
    // What the cancel needs is taken first: the banner goes away with the page it leaves.
    const ImportBannerServices services = m_services;
    const QString noteId = m_note->id();
    const AudioImportState import = importState();
    // The window's content item rather than the banner's own view, since that view may go with the
    // page and the message has to appear after it.
    QPointer<QQuickItem> messages = m_context && m_context->window() ? m_context->window()->contentItem() : nullptr;
    // Leaving comes before any call to the server, so the user does not wait; from here on only
    // the local copies are used, and self is checked before this object is touched.
    if (m_page)
        m_page->leaveNote();
    if (!services.calls)
        co_return;
    try {
        std::optional<QString> jobId;
        // The import's job id counts only if the import is for this note; otherwise, or when it
        // has no id yet, the newest row is asked for one.
        if (import.noteId == noteId)
            jobId = import.jobId;
        if (!jobId) {
            auto reading = services.calls->newestJob(noteId);
            const std::optional<TranscriptionJobRow> row = co_await std::move(reading);
            if (row && !row->id.isEmpty())
                jobId = row->id;
        }
        if (jobId) {
            // A job of this app's own import is stopped through its notifier, any other by its id
            // on the server. With no id at all nothing is cancelled, yet the notes are still
            // refreshed.
            if (import.jobId && *jobId == *import.jobId && services.import) {
                services.import->cancelImport();
            } else {
                auto cancelling = services.calls->cancelJob(*jobId);
                co_await std::move(cancelling);
            }
        }
        auto refreshing = services.calls->refreshNotes();
        co_await std::move(refreshing);
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        logLine(kTag, QStringLiteral("cancel failed: ") + safeErrorText(failure));
        const QString message = friendlyErrorMessage(failure);
        services.calls->showError(messages, message);
        // A failure frees the button for another try, if the banner is still there.
        if (self)
            setCancelling(false);
    }
}

void ImportStatusBannerState::cancel()
{
    [[maybe_unused]] auto cancelling = cancelJob();
}

} // namespace corvella
