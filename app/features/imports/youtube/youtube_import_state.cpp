/*
 * Runs the YouTube import screen: it judges the link as it is edited, sends it, and decides where
 * the reply goes. Edits, pastes and the initial link all pass through setText, which keeps the
 * text, the touched flag and the last error in step. importNow is a coroutine that can outlive the
 * screen, so it copies what it needs before waiting and afterwards reaches the screen only through
 * a guarded pointer. attach must supply the dependencies first; without an import function a
 * submit is refused.
 */
#include "features/imports/youtube/youtube_import_state.h"

#include "core/api/import_api.h"
#include "core/api/api_providers.h"
#include "core/errors/error_helpers.h"
#include "core/l10n/app_localizations.h"
#include "core/router/app_router.h"
#include "features/imports/youtube/youtube_link.h"
#include "providers/provider_scope.h"

#include <QClipboard>
#include <QGuiApplication>

namespace corvella {

YouTubeImportScreenState::YouTubeImportScreenState(QObject *parent)
    : ScopeAttachedObject(parent)
{
}

YouTubeImportScreenState::~YouTubeImportScreenState() = default;

void YouTubeImportScreenState::attach(Deps deps)
{
    m_deps = std::move(deps);
    if (!m_initialLink.trimmed().isEmpty()) {
        // Set before the text, so that an unusable link handed to the screen is reported straight
        // away and not only after the field loses focus.
        m_touched = true;
        replaceText(extractYouTubeLink(m_initialLink));
    }
}

void YouTubeImportScreenState::attachTo(ProviderScope &scope)
{
    // The app's services are read when they are used, not here: the screen may open before they can be made.
    QPointer<ProviderScope> scoped = &scope;
    // The targets function looks the screen item up when it is called, so it needs a guard against
    // this object being gone by then.
    QPointer<YouTubeImportScreenState> self = this;
    attach(Deps{
        [scoped](QString videoUrl) -> QCoro::Task<YouTubeImportResult> {
            // Thrown inside the task, this surfaces at the co_await in importNow and is handled
            // there like any failed import.
            if (!scoped)
                throw std::runtime_error("the app is closing");
            auto importing = scoped->read(importApiProvider).importYouTube(std::move(videoUrl));
            co_return co_await std::move(importing);
        },
        appImportScreenTargetsFor(scope, [self]() -> QQuickItem * { return self ? self->m_screen.data() : nullptr; }),
        appImportTracker(scope),
        appScreenCloser(scope),
        [] { return QGuiApplication::clipboard()->text(); },
    });
}

bool YouTubeImportScreenState::valid() const
{
    return looksLikeYouTube(m_text);
}

// Blank text is never called invalid, so an untouched or cleared field shows no warning.
bool YouTubeImportScreenState::showInvalid() const
{
    return m_touched && !m_text.trimmed().isEmpty() && !valid();
}

QString YouTubeImportScreenState::fieldHint()
{
    return QStringLiteral("https://www.%1/watch?v=\u2026").arg(QLatin1String(kYouTubeWebDomain));
}

const CaptureError &YouTubeImportScreenState::notAVideoLink() const
{
    // The same title and link hint as the backend's refusal of a link; made once, since making it logs.
    if (!m_notAVideoLink) {
        ClassifiedError refusal;
        refusal.kind = ErrorKind::function;
        refusal.typeName = QStringLiteral("VideoLinkRefusal");
        refusal.functionStatus = 400;
        m_notAVideoLink = captureError(refusal, CaptureSource::youtube);
    }
    return *m_notAVideoLink;
}

// A failed run's error wins over the invalid-link text. The latter is returned even when nothing
// is wrong, so views must go by showCallout to decide whether to show it.
QString YouTubeImportScreenState::calloutTitle() const
{
    return m_error ? m_error->title : notAVideoLink().title;
}

QString YouTubeImportScreenState::calloutBody() const
{
    return m_error ? m_error->body : notAVideoLink().body;
}

void YouTubeImportScreenState::replaceText(const QString &text)
{
    setText(text);
    // Sent after the text is set, so the caret moves within the new text, and sent even when
    // setText found the text unchanged.
    emit textReplaced();
}

void YouTubeImportScreenState::setText(const QString &text)
{
    if (text == m_text)
        return;
    // The 11-character limit below ignores surrounding spaces: "hello" waits for the focus to
    // leave, "hello world" is judged at once. The touched flag is never cleared, so later short
    // edits are judged immediately too.
    m_text = text;
    // Short text is still being typed: it is judged when the field loses focus or the user submits.
    if (m_text.trimmed().size() >= 11)
        m_touched = true;
    // The error belonged to the previous text, so an edit dismisses it.
    if (!m_wait.waiting)
        m_error.reset();
    emit textChanged();
    emit changed();
}

void YouTubeImportScreenState::focusLost()
{
    if (m_text.trimmed().isEmpty() || m_touched)
        return;
    m_touched = true;
    emit changed();
}

void YouTubeImportScreenState::paste()
{
    if (!fieldEnabled() || !m_deps.clipboardText)
        return;
    const QString clipboard = m_deps.clipboardText();
    if (clipboard.isEmpty())
        return;
    m_touched = true;
    replaceText(extractYouTubeLink(clipboard));
    // Needed when the pasted link equals the current text: setText then returns early without a
    // signal, though the touched flag may have changed.
    emit changed();
}

void YouTubeImportScreenState::importLink()
{
    // Dropping a QCoro task does not stop its coroutine; a failed request is handled inside
    // importNow.
    [[maybe_unused]] auto importing = importNow();
}

QCoro::Task<> YouTubeImportScreenState::importNow()
{
    if (m_wait.locked() || !valid() || !m_deps.importYouTube) {
        // A refused submit still counts as touching the field, so a short invalid link now shows
        // its callout.
        m_touched = true;
        emit changed();
        co_return;
    }
    emit unfocusRequested();
    // Everything the end of the run needs is taken now: the screen may be gone by then.
    const ImportScreenTargets targets = m_deps.targets ? m_deps.targets() : ImportScreenTargets();
    // An empty function stands in for a missing tracker, so the calls below need no check.
    const auto track = m_deps.track ? m_deps.track : [](const QString &, const QVariantMap &) {};
    // The copy keeps the function object alive during the wait. The one made in attachTo is a
    // coroutine lambda whose captures live in that object, and m_deps goes away with the screen.
    const auto importYouTube = m_deps.importYouTube;
    const LateImportTexts texts = lateImportTexts();

    const int attempt = m_wait.start();
    m_error.reset();
    emit changed();
    track(QStringLiteral("youtube_import_started"), {});

    QPointer<YouTubeImportScreenState> self = this;
    try {
        // Members may still be read here, before the first suspension; after the co_await only
        // locals and self may be used.
        auto sending = importYouTube(extractYouTubeLink(m_text));
        const YouTubeImportResult result = co_await std::move(sending);
        track(QStringLiteral("youtube_import_completed"), {});
        track(QStringLiteral("note_created"), {{QStringLiteral("source"), QStringLiteral("youtube_import")}});
        if (self && self->m_wait.isCurrent(attempt)) {
            if (targets.openNote)
                targets.openNote(result.noteId, result.note, std::nullopt, std::nullopt);
        } else {
            // The wait was stopped but the screen is still there: the link has become a note, so
            // the field is emptied and the note is announced.
            if (self)
                self->replaceText(QString());
            if (targets.announceLate)
                targets.announceLate(texts.created, result.noteId, result.note, texts.view);
        }
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        track(QStringLiteral("youtube_import_failed"), {{QStringLiteral("error_type"), classifyError(failure).typeName}});
        if (!self) {
            if (targets.announceLateFailure)
                targets.announceLateFailure(texts.failed);
        } else {
            // With the screen alive the failure is shown on it, even if the user had stopped
            // waiting.
            self->m_wait.waiting = false;
            self->m_error = captureError(failure, CaptureSource::youtube);
        }
    }
    // Success and failure meet here. The pointer is tested again because the calls above may have
    // closed the screen.
    if (self) {
        self->m_wait.end();
        emit self->changed();
    }
}

void YouTubeImportScreenState::cancelWait()
{
    // The running importNow learns of this only when its reply arrives and its attempt is no
    // longer current.
    m_wait.stop();
    emit changed();
}

void YouTubeImportScreenState::close()
{
    if (m_deps.close)
        m_deps.close();
}

} // namespace corvella
