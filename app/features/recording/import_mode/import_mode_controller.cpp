/*
 * Takes an import from the card to the opened note. Entering shows the card, or expands the
 * recorder on work already under way; starting settles language, style and mode and hands them to
 * the import source; the accepted note is then opened through the environment. The guest limit is
 * checked both on entering and on starting. Flags are set before the changed signal goes out, so
 * that listeners read a consistent state.
 */
#include "features/recording/import_mode/import_mode_controller.h"

#include "core/recording_strip/recording_state.h"
#include "domain/transcription/recording/transcription_notifier.h"
#include "logging/log.h"

namespace corvella {

namespace {

const QString kTag = QStringLiteral("ImportMode");

} // namespace

ImportModeController::ImportModeController(ImportModeParts parts, std::shared_ptr<ImportModeEnvironment> environment,
                                           ImportModeView *view, QObject *parent)
    : PanelImportMode(parent)
    , m_parts(parts)
    , m_environment(std::move(environment))
    , m_view(view)
    , m_imports(parts.imports)
{
    // importActive is worked out from the source's state on each read, so a change there has to be
    // announced as a change here.
    if (m_imports)
        connect(m_imports, &RecorderImportSource::stateChanged, this, &ImportModeController::changed);
}

bool ImportModeController::isImportActive() const
{
    // A transcription takes precedence: while one is not idle, even an uploading import counts as
    // inactive. Picking and extracting are inactive too, whereas completed and failed imports stay
    // active until the source's step changes.
    if (m_parts.transcription && m_parts.transcription->state().step != TranscriptionStep::idle)
        return false;
    if (!m_imports)
        return false;
    switch (m_imports->state().step) {
    case PanelImportStep::validating:
    case PanelImportStep::uploading:
    case PanelImportStep::processing:
    case PanelImportStep::completed:
    case PanelImportStep::error:
        return true;
    default:
        return false;
    }
}

std::optional<int> ImportModeController::reachedGuestLimit() const
{
    return m_environment->reachedGuestLimit();
}

void ImportModeController::showLimit(int limit)
{
    // Having no view counts as mounted, so the limit then goes out as a signal; a view that exists
    // but is unmounted gets neither.
    if (!viewMounted())
        return;
    if (m_view)
        m_view->showLimitReached(limit);
    else
        emit limitReached(limit);
}

void ImportModeController::setExpanded(bool expanded)
{
    // Stored first so that the view and listeners read the new value. It does not emit changed;
    // callers do that once their other flags are set.
    m_expanded = expanded;
    if (m_view)
        m_view->setExpanded(expanded);
    emit expansionRequested(expanded);
}

void ImportModeController::captureSettings()
{
    // A snapshot taken as the card opens. Starting the import reads the current selection again
    // instead of using these values.
    m_capturedStyle = m_environment->captureStyle();
    if (!m_capturedStyle)
        m_capturedStyle = CapturedStyle{std::nullopt, QStringLiteral("Keep Original")};
    const QString language = m_environment->selectedLanguage();
    m_capturedLanguage = language.isEmpty() ? QStringLiteral("ORIGINAL") : language;
}

void ImportModeController::enterImportMode()
{
    if (const auto limit = reachedGuestLimit()) {
        showLimit(*limit);
        return;
    }
    // A missing part counts as idle, so it never keeps the card from opening.
    const bool recordingIdle = !m_parts.recording || m_parts.recording->state().status == RecordingStatus::idle;
    const bool transcriptionIdle =
        !m_parts.transcription || m_parts.transcription->state().step == TranscriptionStep::idle;
    if (recordingIdle && transcriptionIdle && !isImportActive()) {
        captureSettings();
        m_importMode = true;
        setExpanded(true);
        emit changed();
        return;
    }
    // Something is under way: the recorder shows it instead of the import card.
    m_userMinimised = false;
    m_importMode = false;
    setExpanded(true);
    emit changed();
}

void ImportModeController::exitImportMode()
{
    if (m_imports)
        m_imports->reset();
    m_importMode = false;
    m_capturedStyle.reset();
    m_capturedLanguage = QStringLiteral("NONE");
    setExpanded(false);
    emit changed();
}

void ImportModeController::leaveImportMode()
{
    // Unlike exitImportMode, this keeps the source, the captured settings and the expansion, so an
    // import just started runs on in the open recorder.
    m_importMode = false;
    emit changed();
}

QCoro::Task<> ImportModeController::startImportTranscription()
{
    // One picker at a time: a second press while it is up would start a second import.
    if (m_picking || !m_imports)
        co_return;
    if (const auto limit = reachedGuestLimit()) {
        m_imports->clearFile();
        leaveImportMode();
        showLimit(*limit);
        co_return;
    }
    const double duration = m_imports->state().durationSeconds.value_or(0.0);
    const int summaryFrom = m_environment->appConfig().summaryDefaultMinSeconds;
    // A threshold of zero or less turns this branch off, and an unknown duration counts as 0
    // seconds. With a threshold of 600, a file of 600 seconds is summarised without asking, while
    // one of 599.5 goes on to the picker.
    if (summaryFrom > 0 && duration >= summaryFrom) {
        // Long recordings are summarised as they are, in their own language.
        m_imports->startImport(QStringLiteral("ORIGINAL"), std::nullopt, QStringLiteral("summary"));
        m_autoOpened = true;
        leaveImportMode();
        co_return;
    }

    QString language = m_environment->selectedLanguage();
    if (language.isEmpty())
        language = QStringLiteral("ORIGINAL");
    std::optional<QString> style = m_environment->selectedStyleId();
    if (!style)
        style = m_environment->profileDefaultStyleId();

    // The controller may be destroyed while the picker is open, so after the wait no member may be
    // touched until this pointer has been checked.
    QPointer<ImportModeController> self(this);
    std::optional<RefinementChoices> choice;
    m_picking = true;
    if (m_parts.picker) {
        try {
            auto picked = m_parts.picker->pickForTranscription(language, style);
            choice = co_await std::move(picked);
        } catch (const std::exception &error) {
            // The choice stays empty after a failure, which is then handled like a picker closed
            // without choosing.
            logLine(kTag, QStringLiteral("the style picker failed: %1").arg(QString::fromUtf8(error.what())));
        }
    } else {
        choice = RefinementChoices{style, language};
    }
    if (!self)
        co_return;
    // Cleared before the early return below, so that the button works again after a cancelled or
    // failed pick.
    m_picking = false;
    // Closed without a choice: the card stays open.
    if (!choice || !viewMounted() || !m_imports)
        co_return;
    m_imports->startImport(choice->language, choice->styleId, QStringLiteral("simple"));
    m_autoOpened = true;
    leaveImportMode();
}

void ImportModeController::startTranscription()
{
    // The pointer is a parameter, not a capture: parameters are kept in the coroutine's frame,
    // while captures would die with this temporary lambda at the first suspension.
    [](QPointer<ImportModeController> self) -> QCoro::Task<> {
        try {
            if (self)
                co_await self->startImportTranscription();
        } catch (const std::exception &error) {
            logLine(kTag, QStringLiteral("starting the import failed: %1").arg(QString::fromUtf8(error.what())));
        }
    }(this);
}

void ImportModeController::openAcceptedImportNote(const QString &noteId)
{
    // Recorded before any signal goes out, so listeners already find the note marked as opened.
    m_openedImportNoteId = noteId;
    // Sharing ownership of the environment keeps it alive until the refresh ends, even if the
    // controller goes first.
    [](std::shared_ptr<ImportModeEnvironment> environment) -> QCoro::Task<> {
        try {
            auto refreshing = environment->refreshNotes();
            co_await std::move(refreshing);
        } catch (const std::exception &error) {
            logLine(kTag, QStringLiteral("refreshing the notes failed: %1").arg(QString::fromUtf8(error.what())));
        }
    }(m_environment);
    m_userMinimised = true;
    setExpanded(false);
    emit changed();
    if (m_environment->activeNoteId() == noteId)
        return;
    const QString route = QStringLiteral("/note/") + noteId;
    auto open = [environment = m_environment, route] { environment->openRoute(route); };
    // Navigation waits until the collapse has had a frame. Without a view it is queued on this
    // object, and Qt drops the call if the controller is destroyed before it runs.
    if (m_view)
        m_view->afterNextFrame(std::move(open));
    else
        QMetaObject::invokeMethod(this, std::move(open), Qt::QueuedConnection);
}

void ImportModeController::clearAutoOpened()
{
    if (!m_autoOpened)
        return;
    m_autoOpened = false;
    emit changed();
}

} // namespace corvella
