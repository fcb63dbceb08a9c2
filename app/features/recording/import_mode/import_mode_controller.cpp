#include "features/recording/import_mode/import_mode_controller.h"

#include "core/recording_strip/recording_state.h"
#include "domain/transcription/recording/transcription_notifier.h"
#include "logging/log.h"

namespace corvella {

namespace {

const QString kTag = QStringLiteral("[ImportMode]");

} // namespace

ImportModeController::ImportModeController(ImportModeServices services, QObject *parent)
    : QObject(parent)
    , m_services(std::move(services))
    , m_imports(m_services.imports)
{
    if (m_imports)
        connect(m_imports, &RecorderImportSource::stateChanged, this, &ImportModeController::changed);
}

bool ImportModeController::isImportActive() const
{
    if (m_services.transcription && m_services.transcription->state().step != TranscriptionStep::idle)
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
    return m_services.app->reachedGuestLimit();
}

void ImportModeController::showLimit(int limit)
{
    if (!viewShown())
        return;
    if (m_services.view)
        m_services.view->showLimitReached(limit);
    else
        emit limitReached(limit);
}

void ImportModeController::setExpanded(bool expanded)
{
    m_expanded = expanded;
    if (m_services.view)
        m_services.view->setExpanded(expanded);
}

void ImportModeController::captureSettings()
{
    m_capturedStyle = m_services.app->captureStyle();
    if (!m_capturedStyle)
        m_capturedStyle = CapturedStyle{std::nullopt, QStringLiteral("Keep Original")};
    const QString language = m_services.app->selectedLanguage();
    m_capturedLanguage = language.isEmpty() ? QStringLiteral("ORIGINAL") : language;
}

void ImportModeController::enterImportMode()
{
    if (const auto limit = reachedGuestLimit()) {
        showLimit(*limit);
        return;
    }
    const bool recordingIdle = !m_services.recording || m_services.recording->state().status == RecordingStatus::idle;
    const bool transcriptionIdle =
        !m_services.transcription || m_services.transcription->state().step == TranscriptionStep::idle;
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
    const int summaryFrom = m_services.app->appConfig().summaryDefaultMinSeconds;
    if (summaryFrom > 0 && duration >= summaryFrom) {
        // Long recordings are summarised as they are, in their own language.
        m_imports->startImport(QStringLiteral("ORIGINAL"), std::nullopt, QStringLiteral("summary"));
        m_autoOpened = true;
        leaveImportMode();
        co_return;
    }

    QString language = m_services.app->selectedLanguage();
    if (language.isEmpty())
        language = QStringLiteral("ORIGINAL");
    std::optional<QString> style = m_services.app->selectedStyleId();
    if (!style)
        style = m_services.app->profileDefaultStyleId();

    QPointer<ImportModeController> self(this);
    std::optional<RefinementChoices> choice;
    m_picking = true;
    if (m_services.picker) {
        try {
            auto picked = m_services.picker->pickForTranscription(language, style);
            choice = co_await std::move(picked);
        } catch (const std::exception &error) {
            logLine(kTag, QStringLiteral("the style picker failed: %1").arg(QString::fromUtf8(error.what())));
        }
    } else {
        choice = RefinementChoices{style, language};
    }
    if (!self)
        co_return;
    m_picking = false;
    // Closed without a choice: the card stays open.
    if (!choice || !viewShown() || !m_imports)
        co_return;
    m_imports->startImport(choice->language, choice->styleId, QStringLiteral("simple"));
    m_autoOpened = true;
    leaveImportMode();
}

void ImportModeController::openAcceptedImportNote(const QString &noteId)
{
    m_openedImportNoteId = noteId;
    [](std::shared_ptr<ImportModeContext> app) -> QCoro::Task<> {
        try {
            auto refreshing = app->refreshNotes();
            co_await std::move(refreshing);
        } catch (const std::exception &error) {
            logLine(kTag, QStringLiteral("refreshing the notes failed: %1").arg(QString::fromUtf8(error.what())));
        }
    }(m_services.app);
    m_userMinimised = true;
    setExpanded(false);
    emit changed();
    if (m_services.app->activeNoteId() == noteId)
        return;
    const QString route = QStringLiteral("/note/") + noteId;
    // The context is shared: the note opens even when the recorder went away before the next frame.
    auto open = [app = m_services.app, route] { app->openRoute(route); };
    if (m_services.view)
        m_services.view->afterNextFrame(std::move(open));
    else
        QMetaObject::invokeMethod(this, std::move(open), Qt::QueuedConnection);
}

bool ImportModeController::viewShown() const
{
    return !m_services.view || m_services.view->mounted();
}

void ImportModeController::clearAutoOpened()
{
    if (!m_autoOpened)
        return;
    m_autoOpened = false;
    emit changed();
}

} // namespace corvella
