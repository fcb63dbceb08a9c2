/*
 * Turns one note into a file and reports how that went as a DownloadOutcome. download() picks one
 * of three coroutines: text formats and the PDF are built in memory and handed to the share target
 * as bytes, while audio is copied from a recording file that is looked up locally first and
 * fetched when absent. Each ends alike: a returned path means saved and sends the analytics event,
 * no path means dismissed, and a caught exception is logged and becomes a failed outcome with a
 * message. The provider at the end wires in the dependencies, which are held as plain pointers and
 * callbacks.
 */
#include "features/notes/downloads/note_downloads.h"

#include "analytics/analytics_client.h"
#include "core/errors/error_helpers.h"
#include "core/l10n/app_localizations.h"
#include "core/providers/platform_providers.h"
#include "core/utils/pdf_export.h"
#include "domain/audio/store/local_audio_providers.h"
#include "domain/audio/voice_memo/voice_memo_service.h"
#include "domain/notes/models/note_export.h"
#include "logging/log.h"
#include "providers/provider_scope.h"
#include "share_target/share_target.h"

#include <QFile>

namespace corvella {

namespace {

const QString kTag = QStringLiteral("downloads");

// Maps the share target's answer to an outcome. No path gives the default DownloadOutcome, whose
// kind is dismissed, so backing out is not reported as an error.
DownloadOutcome saved(const std::optional<QString> &path)
{
    if (!path)
        return {};
    return DownloadOutcome{DownloadOutcome::Kind::saved, *path, {}};
}

DownloadOutcome failed(const QString &message)
{
    return DownloadOutcome{DownloadOutcome::Kind::failed, {}, message};
}

QString pdfFailedText()
{
    return l10nText(QStringLiteral("Couldn't make the PDF. Try again."), QStringLiteral("PDF မလုပ်နိုင်ပါ။ ထပ်ကြိုးစားပါ။"));
}

} // namespace

NoteDownloads::NoteDownloads(Dependencies dependencies)
    : m_deps(std::move(dependencies))
{
}

// Checks the cloud path first because that needs no lookup; the local store is asked when the note
// carries no path or an empty one.
QCoro::Task<bool> NoteDownloads::hasAudio(Note note)
{
    if (note.audioStoragePath() && !note.audioStoragePath()->isEmpty())
        co_return true;
    if (!m_deps.localAudio)
        co_return false;
    try {
        QCoro::Task<std::optional<LocalAudioEntry>> looking = m_deps.localAudio(note.id());
        co_return (co_await std::move(looking)).has_value();
    } catch (...) {
        // An unreadable store counts as no audio, so the caller gets a plain false instead of an
        // exception.
        logLine(kTag, QStringLiteral("local audio unreadable: ") + safeErrorText(std::current_exception()));
        co_return false;
    }
}

// This is not a coroutine itself: it returns the chosen helper's task. The arguments are moved
// into the helper's by-value parameters, which live in that coroutine's frame and so stay valid
// after this function has returned.
QCoro::Task<DownloadOutcome> NoteDownloads::download(QPointer<QObject> context, Note note, DownloadFormat format,
                                                     std::function<bool()> requireOnline,
                                                     std::function<void(bool)> fetching)
{
    switch (format) {
    case DownloadFormat::pdf:
        return downloadPdf(std::move(context), std::move(note));
    case DownloadFormat::audio:
        return downloadAudio(std::move(context), std::move(note), std::move(requireOnline), std::move(fetching));
    // The three text formats share one path below the switch, and the format is passed along
    // because it decides both content and extension.
    case DownloadFormat::markdown:
    case DownloadFormat::text:
    case DownloadFormat::word:
        break;
    }
    return downloadText(std::move(context), std::move(note), format);
}

QCoro::Task<DownloadOutcome> NoteDownloads::downloadText(QPointer<QObject> context, Note note, DownloadFormat format)
{
    const QString title = downloadTitle(note);
    const QString body = NoteExport::shareableText(note);
    // Word is the fallback branch here, so a new text format needs its own case or it would be
    // written as a Word document.
    const QString content = format == DownloadFormat::markdown ? markdownExport(title, body)
        : format == DownloadFormat::text                       ? plainTextExport(title, body)
                                                               : wordDocument(title, body);
    try {
        QCoro::Task<std::optional<QString>> saving =
            m_deps.target->saveBytes(context, downloadFileStem(note) + downloadExtension(format), content.toUtf8());
        const std::optional<QString> path = co_await std::move(saving);
        // The event is tied to a returned path, so a dismissed save is not counted as an export.
        if (path)
            track(format);
        co_return saved(path);
    } catch (const std::exception &error) {
        logLine(kTag, QStringLiteral("export failed: ") + safeErrorText(error));
        co_return failed(friendlyErrorMessage(error));
    }
}

QCoro::Task<DownloadOutcome> NoteDownloads::downloadPdf(QPointer<QObject> context, Note note)
{
    const QString title = downloadTitle(note);
    try {
        QCoro::Task<QByteArray> making = textPdfInBackground(pdfSourceText(title, NoteExport::shareableText(note)));
        // The bytes are complete before the target is asked to save, so a failed rendering ends in
        // the handler below without reaching the save step.
        const QByteArray bytes = co_await std::move(making);
        // The PDF takes its file name from the title through its own helper, not from the stem and
        // extension the other formats use.
        QCoro::Task<std::optional<QString>> saving = m_deps.target->saveBytes(context, pdfSuggestedFileName(title), bytes);
        const std::optional<QString> path = co_await std::move(saving);
        if (path)
            track(DownloadFormat::pdf);
        co_return saved(path);
    } catch (...) {
        logLine(kTag, QStringLiteral("PDF export failed: ") + safeErrorText(std::current_exception()));
        // Whatever was thrown, in rendering or in saving, the user gets the same fixed PDF text;
        // the detail goes to the log.
        co_return failed(pdfFailedText());
    }
}

// Works in two stages with separate handlers: first find an entry, locally or by fetching, then
// copy its file out. Errors in the first stage are shown as missing audio, errors in the second
// with their own friendly message.
QCoro::Task<DownloadOutcome> NoteDownloads::downloadAudio(QPointer<QObject> context, Note note,
                                                          std::function<bool()> requireOnline,
                                                          std::function<void(bool)> fetching)
{
    const QString missing = l10nText(QStringLiteral("Couldn't find the audio for this note."),
                                     QStringLiteral("ဒီမှတ်စုရဲ့ အသံဖိုင်ကို ရှာမတွေ့ပါဘူး။"));
    std::optional<LocalAudioEntry> entry;
    try {
        if (m_deps.localAudio) {
            QCoro::Task<std::optional<LocalAudioEntry>> looking = m_deps.localAudio(note.id());
            entry = co_await std::move(looking);
        }
        // The online check comes after the local lookup, so a recording already on this device can
        // be saved while offline. An empty requireOnline skips the check and goes straight to
        // fetching.
        if (!entry) {
            if (requireOnline && !requireOnline())
                co_return DownloadOutcome{DownloadOutcome::Kind::offline, {}, {}};
            if (fetching)
                fetching(true);
            // The exception is parked so that fetching(false) runs after success and failure
            // alike; without that, a failed fetch would leave the caller's busy state on. It is
            // then rethrown into the outer handler.
            std::exception_ptr failure;
            try {
                if (m_deps.fetchAudio) {
                    QCoro::Task<std::optional<LocalAudioEntry>> fetchingAudio = m_deps.fetchAudio(note.id());
                    entry = co_await std::move(fetchingAudio);
                }
            } catch (...) {
                failure = std::current_exception();
            }
            if (fetching)
                fetching(false);
            if (failure)
                std::rethrow_exception(failure);
        }
    } catch (...) {
        logLine(kTag, QStringLiteral("audio lookup failed: ") + safeErrorText(std::current_exception()));
        co_return failed(missing);
    }
    // Still empty when the fetch found nothing or no fetchAudio was supplied.
    if (!entry)
        co_return failed(missing);
    // The trimmed copy is what the user kept; a recording whose copy went missing falls back to the whole.
    const QString trimmed = entry->trimmedFilePath();
    const QString source = entry->isTrimmed() && QFile::exists(trimmed) ? trimmed : entry->filePath;
    // An entry does not prove that its file still exists, so this is checked before the target is
    // asked to save a copy.
    if (!QFile::exists(source))
        co_return failed(missing);
    try {
        QCoro::Task<std::optional<QString>> saving =
            m_deps.target->saveCopyOf(context, downloadFileStem(note) + downloadExtension(DownloadFormat::audio), source);
        const std::optional<QString> path = co_await std::move(saving);
        if (path)
            track(DownloadFormat::audio);
        co_return saved(path);
    } catch (const std::exception &error) {
        logLine(kTag, QStringLiteral("audio export failed: ") + safeErrorText(error));
        co_return failed(friendlyErrorMessage(error));
    }
}

// Starts the event and returns without waiting, so sending it does not delay the outcome. Without
// an analytics client it does nothing.
void NoteDownloads::track(DownloadFormat format)
{
    if (!m_deps.analytics)
        return;
    QCoro::Task<> sending =
        m_deps.analytics->logEvent(QStringLiteral("note_exported"), {{QStringLiteral("format"), downloadFormatName(format)}});
    QCoro::connect(std::move(sending), m_deps.target, [] { });
}

// The extern declaration in the header gives this const object external linkage. The lambdas
// capture the store and the voice memo service as raw pointers, so both must outlive the
// NoteDownloads built here.
const Provider<NoteDownloads> noteDownloadsProvider{"noteDownloadsProvider", [](ProviderScope &scope) {
    NoteDownloads::Dependencies deps;
    deps.target = &scope.read(shareTargetProvider);
    deps.analytics = &scope.read(analyticsClientProvider);
    LocalAudioStore *store = &scope.read(localAudioStoreProvider);
    deps.localAudio = [store](QString noteId) { return store->get(std::move(noteId)); };
    VoiceMemoService *voiceMemos = &scope.read(voiceMemoServiceProvider);
    deps.fetchAudio = [voiceMemos](QString noteId) { return voiceMemos->ensureLocalAudio(std::move(noteId)); };
    return std::make_unique<NoteDownloads>(std::move(deps));
}};

} // namespace corvella
