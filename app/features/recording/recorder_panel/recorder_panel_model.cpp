/*
 * Presents the recorder panel to its views: it reads the attached controller's state, passes it
 * through the content and row functions, and returns maps, strings and numbers ready to bind.
 * Values are worked out on each read rather than stored, and the changed signal tells the views to
 * read again after a controller, locale or reduced motion change. Two things arrive separately,
 * the scope through attachTo and the controller through setControllerObject, and the getters have
 * fallbacks for the time before either is there. User actions go the other way, from the view
 * through this model to the controller or the transcription run.
 */
#include "features/recording/recorder_panel/recorder_panel_model.h"

#include "core/l10n/current_app_locale.h"
#include "core/l10n/script_helpers.h"
#include "core/motion/motion_preference.h"
#include "core/services/app_config_service.h"
#include "features/recording/recorder_panel/panel_contents.h"
#include "features/recording/recorder_panel/panel_look.h"
#include "features/recording/recorder_panel/panel_status_rows.h"
#include "features/recording/recorder_panel/recorder_message.h"
#include "domain/capture/elapsed_clock.h"
#include "domain/transcription/recording/transcription_notifier.h"
#include "core/shell_slots/transcription_notify_hint_slot.h"
#include "providers/provider_scope.h"

namespace corvella {

namespace {

// Flattens a row for the views. The tone travels as an int, so PanelTone and PanelLook's Tone must
// keep the same order or the colours would shift. Mini bar and header share this map; header rows
// have no trailing text, so their accessible label is the status text alone.
QVariantMap rowMap(const PanelStatusRow &row)
{
    return {
        {QStringLiteral("icon"), row.icon},
        {QStringLiteral("glyph"), panelGlyph(row.icon)},
        {QStringLiteral("pulsingDot"), row.pulsingDot},
        {QStringLiteral("text"), row.text},
        {QStringLiteral("trailing"), row.trailing},
        {QStringLiteral("tone"), int(row.tone)},
        {QStringLiteral("miniWave"), row.miniWave},
        {QStringLiteral("closeOrDiscard"), row.closeOrDiscard},
        {QStringLiteral("accessibleLabel"), miniBarAccessibleLabel(row)},
        // Burmese script needs taller lines than the same status in English.
        {QStringLiteral("lineHeight"), hasMyanmar(row.text) ? 1.45 : 1.3},
    };
}

} // namespace

RecorderPanelModel::RecorderPanelModel(QObject *parent)
    : ScopeAttachedObject(parent)
{
    // The texts are made in the current locale at the moment of reading, so a language switch
    // needs nothing more than a prompt to read them again.
    connect(CurrentAppLocaleSignal::instance(), &CurrentAppLocaleSignal::changed, this, &RecorderPanelModel::changed);
}

void RecorderPanelModel::attachTo(ProviderScope &scope)
{
    m_motion = &scope.read(motionPreferenceProvider);
    connect(m_motion, &MotionPreference::reducedChanged, this, &RecorderPanelModel::changed);
    // Read when a progress body is shown, not before: the configuration needs the loaded environment.
    m_summaryMinSeconds = summaryMinSecondsReader(scope);
    // The hint's component is fetched once here and kept, and processing() hands it out when an
    // import asks for the hint.
    m_notifyHintComponent = scope.read(transcriptionNotifyHintProvider).component();
    emit changed();
}

void RecorderPanelModel::setControllerObject(QObject *object)
{
    // The cast gives null for an object of another type as well as for null itself, so either one
    // detaches the present controller.
    RecordingPanelController *controller = qobject_cast<RecordingPanelController *>(object);
    // Setting the same controller again must stop here, otherwise its signals would be dropped and
    // reconnected and the views refreshed for nothing.
    if (m_controller == controller)
        return;
    // The old controller may live on after the switch; without this step its signals would keep
    // refreshing the views of the new one.
    for (const QMetaObject::Connection &connection : std::as_const(m_connections))
        disconnect(connection);
    m_connections.clear();
    m_controller = controller;
    if (controller) {
        // All three signals feed the single changed signal, so a processing tick makes the views
        // read every value again, including the rotating message and the import's estimate.
        m_connections << connect(controller, &RecordingPanelController::changed, this, &RecorderPanelModel::changed)
                      << connect(controller, &RecordingPanelController::expandedChanged, this,
                                 &RecorderPanelModel::changed)
                      << connect(controller, &RecordingPanelController::processingTick, this,
                                 &RecorderPanelModel::changed);
    }
    emit controllerChanged();
    emit changed();
}

RecordingState RecorderPanelModel::recording() const
{
    // Without a controller a default state is returned, so the getters built on it need no null
    // check of their own.
    return m_controller ? m_controller->recordingState() : RecordingState{};
}

TranscriptionState RecorderPanelModel::transcription() const
{
    return m_controller ? m_controller->transcriptionState() : TranscriptionState{};
}

PanelImport RecorderPanelModel::import() const
{
    // The time is taken at each read, so the estimate is as fresh as the last changed signal. A
    // null source comes back as an idle import.
    return panelImportOf(m_controller ? m_controller->importSource() : nullptr, QDateTime::currentDateTimeUtc());
}

int RecorderPanelModel::summaryMinSeconds() const
{
    // The reader is empty until attachTo has run, and calling an empty std::function throws, hence
    // the built-in default up to then.
    return m_summaryMinSeconds ? m_summaryMinSeconds() : AppConfig::defaults().summaryDefaultMinSeconds;
}

int RecorderPanelModel::mode() const
{
    return m_controller ? m_controller->modeIndex() : int(PanelMode::idle);
}

QString RecorderPanelModel::modeName() const
{
    // The mode is used as an index without a range check, so it must stay between 0 and 4 and
    // PanelMode must keep this order. A new mode needs a name here as well.
    static const char *const names[] = {"idle", "recording", "processing", "completed", "error"};
    return QString::fromLatin1(names[mode()]);
}

QString RecorderPanelModel::layout() const
{
    if (!m_controller)
        return QStringLiteral("none");
    // Import mode skips this branch and so gets a frame even while idle. Outside it, an idle panel
    // shows nothing unless a take is still being finished, which gives "saving".
    if (PanelMode(mode()) == PanelMode::idle && !m_controller->importMode())
        return m_controller->finishing() ? QStringLiteral("saving") : QStringLiteral("none");
    // A wide window takes the dock whether or not the panel is expanded; that flag matters just
    // for choosing card or mini in a narrow one.
    if (m_controller->wideWindow())
        return QStringLiteral("dock");
    return m_controller->expanded() ? QStringLiteral("card") : QStringLiteral("mini");
}

QString RecorderPanelModel::content() const
{
    // Names the body the view should load. Empty stands for none, which covers a missing
    // controller, import mode, idle and completed.
    if (!m_controller || m_controller->importMode())
        return QString();
    switch (PanelMode(mode())) {
    case PanelMode::recording:
        return QStringLiteral("recorder");
    case PanelMode::processing:
        return QStringLiteral("processing");
    case PanelMode::error:
        return QStringLiteral("error");
    default:
        return QString();
    }
}

QVariantMap RecorderPanelModel::miniBar() const
{
    return rowMap(miniBarRow(PanelMode(mode()), recording(), transcription()));
}

QVariantMap RecorderPanelModel::header() const
{
    return rowMap(headerRow(PanelMode(mode()), m_controller && m_controller->importMode(), recording()));
}

QVariantMap RecorderPanelModel::body() const
{
    const RecordingState state = recording();
    const bool paused = state.status == RecordingStatus::paused;
    const RecorderWave wave = recorderWave(state);
    // includeSaved keeps its default of true, so a message comes back for every state and the
    // empty fallback merely completes the unwrapping.
    const RecorderMessage message = recorderMessage(state).value_or(RecorderMessage{});
    return {
        {QStringLiteral("clock"), formatElapsedClock(state.elapsed)},
        {QStringLiteral("clockLabel"), recorderClockLabel(state)},
        {QStringLiteral("paused"), paused},
        {QStringLiteral("messageGlyph"), panelGlyph(message.icon)},
        // The shield of the call-paused and saved messages is always in the success tone.
        {QStringLiteral("messageIconTone"), int(message.icon == QLatin1String("shield") ? PanelTone::success : message.tone)},
        {QStringLiteral("messageTone"), int(message.tone)},
        {QStringLiteral("messageText"), message.text},
        {QStringLiteral("messageLineHeight"), hasMyanmar(message.text) ? 1.45 : 1.25},
        {QStringLiteral("waveLevel"), wave.level},
        {QStringLiteral("waveActive"), wave.active},
        {QStringLiteral("waveDimmed"), wave.dimmed},
        {QStringLiteral("waveQuiet"), wave.quiet},
        {QStringLiteral("pauseEnabled"), wave.pauseEnabled},
    };
}

QVariantMap RecorderPanelModel::processing() const
{
    // Leaving early keeps the import estimate and the configured length from being read outside
    // processing, which the late configuration read relies on.
    if (PanelMode(mode()) != PanelMode::processing)
        return {};
    const ProcessingContent content =
        processingContent(transcription(), import(), m_controller ? m_controller->messageCounter() : 0,
                          summaryMinSeconds());
    // A missing fraction becomes an invalid QVariant, which QML sees as undefined; the view can
    // tell this endless bar from a real share of 0.
    return {
        {QStringLiteral("steps"), content.steps},
        {QStringLiteral("currentStep"), content.currentStep},
        {QStringLiteral("fraction"), content.fraction ? QVariant(*content.fraction) : QVariant()},
        {QStringLiteral("trailing"), content.trailing},
        {QStringLiteral("detail"), content.detail},
        {QStringLiteral("notifyHint"), content.notifyHint ? m_notifyHintComponent : QString()},
    };
}

QVariantMap RecorderPanelModel::error() const
{
    // Without a controller the hold stays at its defaults: no title, no held recording and no
    // discard question.
    ErrorHold hold;
    if (m_controller) {
        hold.errorTitle = m_controller->errorTitle();
        hold.holdsRecording = m_controller->holdsRecording();
        hold.heldSeconds = m_controller->heldSeconds();
        hold.discardQuestion = m_controller->discardQuestion();
    }
    const ErrorContent content = errorContent(transcription(), import(), hold);
    QVariantList buttons;
    // The action goes out as an int and comes back through runErrorAction, which casts it to
    // ErrorAction again. The buttons keep the order errorContent gave them.
    for (const ErrorButton &button : content.buttons)
        buttons << QVariantMap{{QStringLiteral("action"), int(button.action)},
                               {QStringLiteral("label"), button.label},
                               {QStringLiteral("glyph"), panelGlyph(button.icon)},
                               {QStringLiteral("style"), button.style}};
    return {
        {QStringLiteral("title"), content.title},
        {QStringLiteral("message"), content.message},
        {QStringLiteral("lineHeight"), hasMyanmar(content.message) ? 1.5 : 1.35},
        {QStringLiteral("amber"), content.amber},
        {QStringLiteral("buttons"), buttons},
    };
}

QString RecorderPanelModel::savingText() const
{
    return preparingYourNoteText();
}

bool RecorderPanelModel::reducedMotion() const
{
    // Before attachTo there is no preference object, and motion then counts as not reduced.
    return m_motion ? m_motion->reduced() : false;
}

bool RecorderPanelModel::animationsOn() const
{
    // Idle turns animations off too, so nothing has to run while the panel has no state to show.
    return PanelMode(mode()) != PanelMode::idle && !reducedMotion();
}

QVariantList RecorderPanelModel::miniWaveHeights(double phase) const
{
    // The amplitude is read once, so all five bars of a frame share one level and differ only by
    // their index.
    const double levelDb = recording().amplitude;
    QVariantList heights;
    for (int i = 0; i < 5; ++i)
        heights << miniWaveBarHeight(i, phase, levelDb);
    return heights;
}

void RecorderPanelModel::closeMiniBar()
{
    if (!m_controller)
        return;
    // A finished note is dismissed directly, while other modes take the error route. Mini bar rows
    // carry the close button in the completed and error modes alone.
    if (PanelMode(mode()) == PanelMode::completed)
        m_controller->pressDismiss();
    else
        m_controller->pressDismissFromError();
}

void RecorderPanelModel::runErrorAction(int action)
{
    if (!m_controller)
        return;
    // There is no default case, so a number outside ErrorAction passes through without doing
    // anything.
    switch (ErrorAction(action)) {
    case ErrorAction::dismiss:
        m_controller->pressDismissFromError();
        return;
    case ErrorAction::discardAtOnce:
        m_controller->pressDismiss();
        return;
    // Retry and Keep differ in label, not in effect: both hand over to the controller's retry.
    case ErrorAction::retry:
    case ErrorAction::keep:
        m_controller->pressRetry();
        return;
    case ErrorAction::retryFailed:
        // The run can be absent, in which case the press has no effect; the same holds for saving
        // with gaps below.
        if (TranscriptionNotifier *run = m_controller->transcriptionNotifier())
            run->requestRetryFailedChunks();
        return;
    case ErrorAction::saveWithGaps:
        if (TranscriptionNotifier *run = m_controller->transcriptionNotifier())
            run->requestFinalizePartial();
        return;
    case ErrorAction::retryImport:
        m_controller->pressRetryImport();
        return;
    case ErrorAction::recoverImport:
        // The view opens the recovery sheet, whose choices go to the import itself.
        emit recoveryWanted();
        return;
    }
}

} // namespace corvella
