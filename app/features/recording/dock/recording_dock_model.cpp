/*
 * Joins the recording panel's controller, or a staged map in its place, to the dock's rules and
 * hands the results to the view as names and maps. Each read collects fresh DockInputs through
 * inputs(), turns them into a DockSituation and asks the rule functions, so no result is cached
 * and a changed signal is enough to bring the view up to date. The model itself holds the width,
 * the source of the open note and the pending discard question. Button and key handlers pass the
 * user's actions on to the controller or its recording notifier.
 */
#include "features/recording/dock/recording_dock_model.h"

#include "core/l10n/current_app_locale.h"
#include "core/l10n/script_helpers.h"
#include "core/services/app_config_service.h"
#include "core/session/session_providers.h"
#include "features/recording/dock/dock_status_bar.h"
#include "features/recording/panel/panel_background_work.h"
#include "features/recording/panel/panel_texts.h"
#include "features/recording/panel/recording_panel_controller.h"
#include "features/recording/recorder_panel/panel_look.h"
#include "domain/capture/recording_notifier.h"
#include "features/recording/tips/recording_tips_texts.h"
#include "providers/provider_scope.h"

namespace corvella {

namespace {

using panel_work::awaitLogged;
using panel_work::runDetached;

// Finds the name's position in the table and casts it to the enum: "processing" stands at index 2
// of kModeNames and becomes PanelMode(2). A missing or unknown name gives the fallback.
template<class Enum, std::size_t N>
Enum enumFromName(const QVariant &value, const char *const (&names)[N], Enum fallback)
{
    const QString name = value.toString();
    for (std::size_t i = 0; i < N; ++i)
        if (name == QLatin1String(names[i]))
            return Enum(i);
    return fallback;
}

// The order of these tables must match the order in which the enums declare their values, since
// the index is the value. A value added in the middle of an enum needs its name at the same place
// here.
const char *const kModeNames[] = {"idle", "recording", "processing", "completed", "error"};
const char *const kStepNames[] = {"idle", "transcribing", "refining", "completed", "error"};
const char *const kImportStepNames[] = {"idle",      "picking",    "extracting", "validating",
                                        "uploading", "processing", "completed",  "error"};

// A missing key and an empty text both mean no value, so an empty note id never counts as a note.
std::optional<QString> optionalText(const QVariant &value)
{
    const QString text = value.toString();
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

// Only a missing key gives no value; a 0 in the map stays 0.
std::optional<int> optionalInt(const QVariant &value)
{
    return value.isValid() ? std::optional<int>(value.toInt()) : std::nullopt;
}

// The switch has no default, so a compiler can warn when a new mark is left out; until it is
// named, such a mark would read as "dot".
QString markName(DockMark mark)
{
    switch (mark) {
    case DockMark::pause:
        return QStringLiteral("pause");
    case DockMark::phone:
        return QStringLiteral("phone");
    case DockMark::warning:
        return QStringLiteral("warning");
    case DockMark::liveDot:
        break;
    }
    return QStringLiteral("dot");
}

QString messageSlotName(DockMessageSlot slot)
{
    switch (slot) {
    case DockMessageSlot::narrow:
        return QStringLiteral("narrow");
    case DockMessageSlot::full:
        return QStringLiteral("full");
    case DockMessageSlot::none:
        break;
    }
    return QStringLiteral("none");
}

// The importFile kind is called "import" here, not by its enum name.
QString statusKindName(DockStatusKind kind)
{
    switch (kind) {
    case DockStatusKind::attention:
        return QStringLiteral("attention");
    case DockStatusKind::processing:
        return QStringLiteral("processing");
    case DockStatusKind::importFile:
        break;
    }
    return QStringLiteral("import");
}

} // namespace

// Builds the inputs from a map in which every key is optional: flags default to false, numbers
// mostly to 0, texts to empty.
DockInputs dockInputsFromMap(const QVariantMap &map)
{
    DockInputs inputs;
    inputs.mode = enumFromName(map.value(QStringLiteral("mode")), kModeNames, PanelMode::idle);
    inputs.importMode = map.value(QStringLiteral("importMode")).toBool();
    inputs.expanded = map.value(QStringLiteral("expanded")).toBool();

    RecordingState &recording = inputs.recording;
    const QString status = map.value(QStringLiteral("status")).toString();
    // The status word wins when it is "paused" or "recording"; for anything else the mode decides.
    // A map with only the mode "recording" thus describes a running take, and adding the status
    // "paused" pauses it.
    recording.status = status == u"paused"_qs      ? RecordingStatus::paused
                       : status == u"recording"_qs ? RecordingStatus::recording
                       : inputs.mode == PanelMode::recording ? RecordingStatus::recording
                                                             : RecordingStatus::idle;
    recording.elapsed = std::chrono::seconds(map.value(QStringLiteral("elapsed")).toInt());
    recording.captureStalled = map.value(QStringLiteral("stalled")).toBool();
    recording.callPaused = map.value(QStringLiteral("callPaused")).toBool();
    recording.silenceAutoPaused = map.value(QStringLiteral("silenceAutoPaused")).toBool();
    recording.lowVolumeDetected = map.value(QStringLiteral("lowVolume")).toBool();
    // Read as a double so that parts of a second survive: 2.5 becomes 2500 ms.
    recording.silenceDuration = std::chrono::milliseconds(
        qint64(map.value(QStringLiteral("silenceSeconds")).toDouble() * 1000));
    recording.amplitude = map.value(QStringLiteral("amplitude"), -160.0).toDouble();

    TranscriptionState &transcription = inputs.transcription;
    transcription.step = enumFromName(map.value(QStringLiteral("step")), kStepNames, TranscriptionStep::idle);
    transcription.completedChunks = optionalInt(map.value(QStringLiteral("completedChunks")));
    transcription.totalChunks = optionalInt(map.value(QStringLiteral("totalChunks")));

    PanelImport &import = inputs.import;
    import.step = enumFromName(map.value(QStringLiteral("importStep")), kImportStepNames, PanelImportStep::idle);
    // Without this check a missing key would set the fraction to 0.0 instead of leaving it without
    // a value.
    if (map.contains(QStringLiteral("etaFraction")))
        import.etaFraction = map.value(QStringLiteral("etaFraction")).toDouble();
    import.etaLabel = map.value(QStringLiteral("etaLabel")).toString();
    import.noteId = optionalText(map.value(QStringLiteral("importNoteId")));
    inputs.openNoteId = optionalText(map.value(QStringLiteral("openNoteId")));
    return inputs;
}

RecordingDockModel::RecordingDockModel(QObject *parent)
    : ScopeAttachedObject(parent)
{
    // The texts are made anew on each read, so announcing a change is all a new language needs.
    connect(CurrentAppLocaleSignal::instance(), &CurrentAppLocaleSignal::changed, this, &RecordingDockModel::changed);
}

// Takes the open note from the scope unless a source is already set. A function given to
// setOpenNoteId() earlier therefore stays, and so does the source of a first attach; in both cases
// only the summary reader is renewed and changed is not emitted.
void RecordingDockModel::attachTo(ProviderScope &scope)
{
    m_summaryMinSeconds = summaryMinSecondsReader(scope);
    if (m_openNoteId)
        return;
    m_activeNote = &scope.read(activeNoteIdProvider);
    connect(m_activeNote, &ActiveNoteIdNotifier::valueChanged, this, &RecordingDockModel::changed);
    // The stored function may outlive the notifier; the guarded pointer then turns to null and the
    // answer is that no note is open.
    QPointer<ActiveNoteIdNotifier> activeNote = m_activeNote;
    m_openNoteId = [activeNote]() -> std::optional<QString> {
        return activeNote ? activeNote->value() : std::nullopt;
    };
    emit changed();
}

QObject *RecordingDockModel::controllerObject() const
{
    return m_controller;
}

// Moves the model to another controller. An object of a different type casts to null and so
// detaches the model, which then reads the staged map.
void RecordingDockModel::setControllerObject(QObject *object)
{
    auto *controller = qobject_cast<RecordingPanelController *>(object);
    if (m_controller == controller)
        return;
    // Without this the previous controller would go on triggering changes here after it was
    // replaced.
    for (const QMetaObject::Connection &connection : std::as_const(m_connections))
        disconnect(connection);
    m_connections.clear();
    m_controller = controller;
    if (controller) {
        // Both signals go through the same steps. The discard question is settled before changed
        // is emitted, so whoever reads barKind() in response does not see a question that has just
        // lapsed.
        for (auto signal : {&RecordingPanelController::changed, &RecordingPanelController::expandedChanged}) {
            m_connections << connect(controller, signal, this, [this] {
                followRecordingView();
                emit changed();
            });
        }
    }
    // The new source may show no recording, which ends a question asked under the old one.
    followRecordingView();
    emit controllerChanged();
    emit changed();
}

// Replaces whatever source was there, including the one from attachTo(). An empty function means
// no open note is known, and leaves room for a later attachTo() to set its own.
void RecordingDockModel::setOpenNoteId(std::function<std::optional<QString>()> openNoteId)
{
    m_openNoteId = std::move(openNoteId);
    emit changed();
}

void RecordingDockModel::setWidth(double width)
{
    // The comparison is relative, so differences from rounding cause no update; against 0 only an
    // exact 0 counts as equal.
    if (qFuzzyCompare(m_width, width))
        return;
    m_width = width;
    emit changed();
}

// The map has an effect only while no controller is set, though it is stored and announced either
// way.
void RecordingDockModel::setStaged(const QVariantMap &staged)
{
    if (m_staged == staged)
        return;
    m_staged = staged;
    followRecordingView();
    emit changed();
}

// The two sources are not mixed: with a controller the staged map is ignored entirely, and without
// one even the open note comes from the map, not from m_openNoteId.
DockInputs RecordingDockModel::inputs() const
{
    if (!m_controller)
        return dockInputsFromMap(m_staged);
    DockInputs inputs;
    inputs.mode = m_controller->mode();
    inputs.importMode = m_controller->importMode();
    inputs.expanded = m_controller->expanded();
    inputs.recording = m_controller->recordingState();
    inputs.transcription = m_controller->transcriptionState();
    // The time is taken on every call, so two reads of the same import can be given different
    // moments.
    inputs.import = panelImportOf(m_controller->importSource(), QDateTime::currentDateTimeUtc());
    if (m_openNoteId)
        inputs.openNoteId = m_openNoteId();
    return inputs;
}

DockSituation RecordingDockModel::situation(const DockInputs &inputs) const
{
    DockSituation situation;
    situation.mode = inputs.mode;
    situation.importMode = inputs.importMode;
    situation.expanded = inputs.expanded;
    // The same limit as in dockRecordingBar(), so the details close at exactly the width where the
    // bar becomes one row and loses its toggle: 819 still has both, 820 has neither.
    situation.oneRow = m_width >= kDockOneRowWidth;
    situation.status = inputs.recording.status;
    situation.captureStalled = inputs.recording.captureStalled;
    return situation;
}

// Drops a pending discard question once no recording is in view. It emits nothing itself, so
// callers run it before their own changed signal. A new width needs no call, because
// dockRecordingView() does not depend on it.
void RecordingDockModel::followRecordingView()
{
    // A finish from the menu, the silence rule's stop or a failed start all end the view without Keep or
    // Discard; the question must not greet the next take.
    if (m_confirmingDiscard && !dockRecordingView(situation(inputs())))
        m_confirmingDiscard = false;
}

bool RecordingDockModel::shown() const
{
    return dockShown(situation(inputs()));
}

bool RecordingDockModel::liveEdge() const
{
    return dockLiveEdge(situation(inputs()));
}

QString RecordingDockModel::details() const
{
    switch (dockDetails(situation(inputs()))) {
    case DockDetails::import:
        return QStringLiteral("import");
    case DockDetails::recorder:
        return QStringLiteral("recorder");
    case DockDetails::processing:
        return QStringLiteral("processing");
    case DockDetails::error:
        return QStringLiteral("error");
    case DockDetails::none:
        break;
    }
    return QStringLiteral("none");
}

QString RecordingDockModel::barKind() const
{
    // The question shows only within the recording view; outside it the kind is "status" whatever
    // the flag says.
    switch (dockBarKind(situation(inputs()), m_confirmingDiscard)) {
    case DockBarKind::discard:
        return QStringLiteral("discard");
    case DockBarKind::recording:
        return QStringLiteral("recording");
    case DockBarKind::status:
        break;
    }
    return QStringLiteral("status");
}

QString RecordingDockModel::toggleText() const
{
    return dockToggleText(expanded());
}

QVariantMap RecordingDockModel::bar() const
{
    // Computed whatever the mode is, so these values describe something on screen only while
    // barKind() is "recording" or "discard".
    const DockRecordingBar bar = dockRecordingBar(m_width, inputs().recording);
    // A bar without a message gets a default one, so the map has the same keys each time. The slot
    // can be "narrow" with no message to show.
    const RecorderMessage message = bar.message.value_or(RecorderMessage{});
    const PanelConfirm discard = discardRecordingConfirm();
    return {
        {QStringLiteral("oneRow"), bar.oneRow},
        {QStringLiteral("statusWord"), bar.statusWord},
        {QStringLiteral("statusWordShown"), bar.statusWordShown},
        {QStringLiteral("statusWordMaxWidth"), bar.statusWordMaxWidth},
        {QStringLiteral("statusTone"), int(bar.statusTone)},
        {QStringLiteral("mark"), markName(bar.mark)},
        {QStringLiteral("clock"), bar.clock},
        {QStringLiteral("clockLabel"), bar.clockLabel},
        {QStringLiteral("clockNeutral"), bar.clockNeutral},
        {QStringLiteral("waveShown"), bar.waveShown},
        {QStringLiteral("waveWidth"), bar.waveWidth},
        {QStringLiteral("waveLevel"), bar.waveLevel},
        {QStringLiteral("waveDimmed"), bar.waveDimmed},
        {QStringLiteral("waveQuiet"), bar.waveQuiet},
        {QStringLiteral("chipShown"), bar.chipShown},
        {QStringLiteral("chipText"), dockChipText()},
        {QStringLiteral("messageSlot"), messageSlotName(bar.messageSlot)},
        {QStringLiteral("messageText"), message.text},
        {QStringLiteral("messageGlyph"), panelGlyph(message.icon)},
        {QStringLiteral("messageTone"), int(message.tone)},
        {QStringLiteral("messageLineHeight"), hasMyanmar(message.text) ? 1.4 : 1.2},
        {QStringLiteral("labelledButtons"), bar.labelledButtons},
        {QStringLiteral("paused"), bar.paused},
        {QStringLiteral("pauseEnabled"), bar.pauseEnabled},
        {QStringLiteral("toggleShown"), bar.toggleShown},
        {QStringLiteral("tipsText"), recording_tips_texts::tipsTitle()},
        {QStringLiteral("discardTitle"), discard.title},
        {QStringLiteral("discardMessage"), discard.message},
        {QStringLiteral("discardLabel"), discard.confirmLabel},
        {QStringLiteral("keepLabel"), discard.cancelLabel},
    };
}

QVariantMap RecordingDockModel::statusBar() const
{
    const DockInputs in = inputs();
    // Only an import's line needs the configuration, which may not be loaded while nothing runs.
    const bool importLine = in.mode == PanelMode::processing && in.import.active(in.transcription.step);
    // importLine repeats the condition under which dockStatusBar() uses this number. If one
    // changes, the other must too, or an import's line would be written with the default instead
    // of the configured value.
    const int summaryMinSeconds = importLine && m_summaryMinSeconds ? m_summaryMinSeconds()
                                                                    : AppConfig::defaults().summaryDefaultMinSeconds;
    const DockStatusBar bar = dockStatusBar(in.mode, in.importMode, in.transcription, in.import, in.openNoteId,
                                            summaryMinSeconds);
    return {
        {QStringLiteral("kind"), statusKindName(bar.kind)},
        {QStringLiteral("text"), bar.text},
        {QStringLiteral("lineHeight"), hasMyanmar(bar.text) ? 1.4 : 1.2},
        {QStringLiteral("value"), bar.value ? QVariant(*bar.value) : QVariant()},
        {QStringLiteral("viewShown"), bar.viewShown},
        {QStringLiteral("viewRoute"), bar.viewRoute},
        {QStringLiteral("viewText"), viewNoteAction()},
        {QStringLiteral("toggleShown"), bar.toggleShown},
        {QStringLiteral("closeShown"), bar.closeShown},
    };
}

// Opens the question in place of the recording bar. It does nothing if the question is already
// open or no recording is in view.
void RecordingDockModel::askDiscard()
{
    if (m_confirmingDiscard || !dockRecordingView(situation(inputs())))
        return;
    m_confirmingDiscard = true;
    emit changed();
}

void RecordingDockModel::keepRecording()
{
    if (!m_confirmingDiscard)
        return;
    m_confirmingDiscard = false;
    emit changed();
}

// Works only after askDiscard(), so a stray call cannot throw a take away.
void RecordingDockModel::discardNow()
{
    if (!m_confirmingDiscard)
        return;
    // Cleared before the discard starts, so a second press stops at the check above. With staged
    // inputs only the question closes.
    m_confirmingDiscard = false;
    emit changed();
    if (m_controller)
        runDetached(awaitLogged(m_controller->discardRecording(), QStringLiteral("discard failed: ")));
}

// Chooses by the notifier's status at the moment of the press, not by what the view last showed.
// Any status other than paused or recording is left alone, as is a model without a controller.
void RecordingDockModel::pressPauseResume()
{
    RecordingNotifier *recording = m_controller ? m_controller->recordingNotifier() : nullptr;
    if (!recording)
        return;
    // Unlike the card's pill, the dock pauses a take whose microphone stalled: pausing is how the user stops
    // the clock while finding out why.
    const RecordingStatus status = recording->state().status;
    if (status == RecordingStatus::paused)
        runDetached(awaitLogged(recording->resumeRecording(), QStringLiteral("resume failed: ")));
    else if (status == RecordingStatus::recording)
        runDetached(awaitLogged(recording->pauseRecording(), QStringLiteral("pause failed: ")));
}

void RecordingDockModel::pressFinish()
{
    if (m_controller)
        m_controller->pressFinish();
}

// Acts on the controller alone; a staged map's expanded flag does not change.
void RecordingDockModel::toggleDetails()
{
    if (!m_controller)
        return;
    if (m_controller->expanded())
        m_controller->minimise();
    else
        m_controller->openFromLiveButton();
}

void RecordingDockModel::closeImport()
{
    if (m_controller)
        m_controller->minimise();
}

// Returns true when the key is used up and must not travel further. The status comes from
// inputs(), so with staged inputs Space is still consumed although there is no notifier to act on.
bool RecordingDockModel::handleKey(int qtKey, bool keyDown, bool autoRepeat)
{
    switch (dockKeyAction(qtKey, keyDown, autoRepeat, inputs().recording.status)) {
    case DockKeyAction::passOn:
        return false;
    case DockKeyAction::pause:
    case DockKeyAction::resume:
        // One call serves both actions, since pressPauseResume() reads the status again and picks
        // the direction itself.
        pressPauseResume();
        return true;
    case DockKeyAction::consume:
        return true;
    }
    return false;
}

} // namespace corvella
