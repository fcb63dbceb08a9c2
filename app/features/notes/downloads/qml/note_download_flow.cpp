/*
 * Connects the download sheet to NoteDownloads. The note and the provider scope may arrive in
 * either order, and whichever comes second starts the lookup for a local recording, which can add
 * audio to the offered formats. A run then passes the chosen format on, mirrors the fetch state
 * into a property, shows a toast on failure and ends with finished. The coroutines keep a QPointer
 * to this object, since the view may destroy it while they wait.
 */
#include "note_download_flow.h"

#include "core/l10n/app_localizations.h"
#include "core/l10n/current_app_locale.h"
#include "core/widgets/snack_bar_messenger.h"
#include "core/widgets/app_toast.h"
#include "features/notes/downloads/note_downloads.h"
#include "providers/provider_scope.h"

namespace corvella {

namespace {

QString formatTitle(DownloadFormat format)
{
    switch (format) {
    case DownloadFormat::pdf: return l10nText(QStringLiteral("PDF"), QStringLiteral("PDF"));
    case DownloadFormat::markdown: return l10nText(QStringLiteral("Markdown"), QStringLiteral("Markdown"));
    case DownloadFormat::text: return l10nText(QStringLiteral("Plain text"), QStringLiteral("ရိုးရိုးစာသား"));
    case DownloadFormat::word: return l10nText(QStringLiteral("Word document"), QStringLiteral("Word စာရွက်စာတမ်း"));
    case DownloadFormat::audio: return l10nText(QStringLiteral("Audio"), QStringLiteral("အသံဖိုင်"));
    }
    return {};
}

QString formatGlyph(DownloadFormat format)
{
    switch (format) {
    case DownloadFormat::pdf: return QStringLiteral("⎙");
    case DownloadFormat::markdown: return QStringLiteral("</>");
    case DownloadFormat::text: return QStringLiteral("≡");
    case DownloadFormat::word: return QStringLiteral("¶");
    case DownloadFormat::audio: return QStringLiteral("∿");
    }
    return {};
}

} // namespace

NoteDownloadFlow::NoteDownloadFlow(QObject *parent)
    : QObject(parent)
{
    // Format titles are built on each read, so emitting changed is enough to make bindings fetch
    // them in the new language.
    connect(CurrentAppLocaleSignal::instance(), &CurrentAppLocaleSignal::changed, this, &NoteDownloadFlow::changed);
}

QVariant NoteDownloadFlow::note() const
{
    return m_note ? QVariant::fromValue(*m_note) : QVariant();
}

// The cloud path answers at once, so the formats are announced before the slower store lookup; a
// recording found there triggers a second changed. Resetting m_hasAudio here keeps the previous
// note's answer from carrying over.
void NoteDownloadFlow::setNote(const QVariant &note)
{
    m_note = noteFromVariant(note);
    m_hasAudio = m_note && m_note->audioStoragePath() && !m_note->audioStoragePath()->isEmpty();
    emit changed();
    if (m_scope)
        QCoro::connect(readAudio(), this, [] { });
}

QVariantList NoteDownloadFlow::formats() const
{
    QVariantList list;
    if (!m_note)
        return list;
    // The rows are derived from the note and m_hasAudio on every call; nothing is cached, so a
    // changed signal must follow any change to either.
    for (DownloadFormat format : offeredDownloadFormats(noteHasDownloadText(*m_note), m_hasAudio)) {
        list << QVariantMap{{QStringLiteral("name"), downloadFormatName(format)},
                            {QStringLiteral("title"), formatTitle(format)},
                            {QStringLiteral("extension"), downloadExtension(format)},
                            {QStringLiteral("glyph"), formatGlyph(format)}};
    }
    return list;
}

void NoteDownloadFlow::attachTo(QQuickItem *item)
{
    m_scope = ProviderScope::of(item);
    if (m_scope && m_note)
        QCoro::connect(readAudio(), this, [] { });
}

QCoro::Task<> NoteDownloadFlow::readAudio()
{
    // Skips the lookup when audio is already known, so repeated calls from setNote and attachTo
    // cost nothing then.
    if (!m_scope || !m_note || m_hasAudio)
        co_return;
    QPointer<NoteDownloadFlow> self(this);
    QCoro::Task<bool> asking = m_scope->read(noteDownloadsProvider).hasAudio(*m_note);
    const bool hasAudio = co_await std::move(asking);
    // The object may be gone after the wait, so self is tested before any member is touched. A
    // negative answer changes nothing and emits nothing.
    if (!self || !hasAudio)
        co_return;
    m_hasAudio = true;
    emit changed();
}

void NoteDownloadFlow::download(QQuickItem *context, const QString &format)
{
    // run takes its arguments by value: the format string and a guarded item pointer are kept in
    // the coroutine frame, because the references given here end with this call.
    QCoro::connect(run(context, format), this, [] { });
}

QCoro::Task<> NoteDownloadFlow::run(QPointer<QQuickItem> context, QString format)
{
    const std::optional<DownloadFormat> chosen = downloadFormatNamed(format);
    // An unknown format name or a missing scope or note still emits finished, so a view waiting
    // for it is released.
    if (!m_scope || !m_note || !chosen) {
        emit finished();
        co_return;
    }
    QPointer<NoteDownloadFlow> self(this);
    QCoro::Task<DownloadOutcome> downloading = m_scope->read(noteDownloadsProvider)
                                                   .download(context.data(), *m_note, *chosen,
                                                             [context] { return AppToast::requireOnline(context.data()); },
                                                             [self](bool on) {
                                                                 // The callback can run after the sheet has closed,
                                                                 // hence the guard before the flag is written.
                                                                 if (!self)
                                                                     return;
                                                                 self->m_fetching = on;
                                                                 emit self->changed();
                                                             });
    const DownloadOutcome outcome = co_await std::move(downloading);
    // Only a failure is shown here. The offline toast comes from the requireOnline callback, and a
    // dismissed or saved outcome needs no message. The item may have gone meanwhile, and then the
    // toast is skipped.
    if (outcome.kind == DownloadOutcome::Kind::failed && context)
        AppToast::error(context.data(), outcome.message);
    if (self)
        emit finished();
}

} // namespace corvella
