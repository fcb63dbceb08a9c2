#include "features/recording/import_mode/import_mode_controller.h"

#include "core/recording_strip/recording_state.h"
#include "domain/transcription/recording/transcription_notifier.h"
#include "logging/log.h"

namespace corvella {

namespace {

const QString kTag = QStringLiteral("ImportMode");

} // namespace

ImportModeController::ImportModeController(ImportModeServices services, QObject *parent)
    : PanelImportMode(parent)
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
    return m_services.reachedGuestLimit ? m_services.reachedGuestLimit() : std::nullopt;
}

void ImportModeController::showLimit(int limit)
{
    const bool mounted = !m_services.mounted || m_services.mounted();
    if (!mounted)
        return;
    if (m_services.showLimitReached)
        m_services.showLimitReached(limit);
    else
        emit limitReached(limit);
}

void ImportModeController::setExpanded(bool expanded)
{
    m_expanded = expanded;
    if (m_services.setExpanded)
        m_services.setExpanded(expanded);
    emit expansionRequested(expanded);
}

void ImportModeController::captureSettings()
{
    m_capturedStyle = m_services.captureStyle ? m_services.captureStyle() : std::nullopt;
    if (!m_capturedStyle)
        m_capturedStyle = CapturedStyle{std::nullopt, QStringLiteral("Keep Original")};
    const QString language = m_services.selectedLanguage ? m_services.selectedLanguage() : QString();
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
    const int summaryFrom = (m_services.appConfig ? m_services.appConfig() : AppConfig{}).summaryDefaultMinSeconds;
    if (summaryFrom > 0 && duration >= summaryFrom) {
        // Long recordings are summarised as they are, in their own language.
        m_imports->startImport(QStringLiteral("ORIGINAL"), std::nullopt, QStringLiteral("summary"));
        m_autoOpened = true;
        leaveImportMode();
        co_return;
    }

    QString language = m_services.selectedLanguage ? m_services.selectedLanguage() : QString();
    if (language.isEmpty())
        language = QStringLiteral("ORIGINAL");
    std::optional<QString> style = m_services.selectedStyleId ? m_services.selectedStyleId() : std::nullopt;
    if (!style && m_services.profileDefaultStyleId)
        style = m_services.profileDefaultStyleId();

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
    if (!choice || (m_services.mounted && !m_services.mounted()) || !m_imports)
        co_return;
    m_imports->startImport(choice->language, choice->styleId, QStringLiteral("simple"));
    m_autoOpened = true;
    leaveImportMode();
}

void ImportModeController::startTranscription()
{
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
    m_openedImportNoteId = noteId;
    if (m_services.refreshNotes) {
        [](std::function<QCoro::Task<bool>()> refresh) -> QCoro::Task<> {
            try {
                auto refreshing = refresh();
                co_await std::move(refreshing);
            } catch (const std::exception &error) {
                logLine(kTag, QStringLiteral("refreshing the notes failed: %1").arg(QString::fromUtf8(error.what())));
            }
        }(m_services.refreshNotes);
    }
    m_userMinimised = true;
    setExpanded(false);
    emit changed();
    const std::optional<QString> open = m_services.activeNoteId ? m_services.activeNoteId() : std::nullopt;
    if (open == noteId || !m_services.openRoute)
        return;
    const QString route = QStringLiteral("/note/") + noteId;
    auto openRoute = m_services.openRoute;
    if (m_services.afterNextFrame)
        m_services.afterNextFrame([openRoute, route] { openRoute(route); });
    else
        QMetaObject::invokeMethod(this, [openRoute, route] { openRoute(route); }, Qt::QueuedConnection);
}

void ImportModeController::clearAutoOpened()
{
    if (!m_autoOpened)
        return;
    m_autoOpened = false;
    emit changed();
}

} // namespace corvella
