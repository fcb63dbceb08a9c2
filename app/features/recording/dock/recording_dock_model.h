#pragma once

#include "core/providers/scope_attached_object.h"
#include "core/recording_strip/recording_state.h"
#include "features/recording/dock/dock_rules.h"
#include "features/recording/panel/panel_mode.h"
#include "features/recording/recorder_panel/panel_contents.h"
#include "domain/transcription/recording/transcription_state.h"

#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace corvella {

class ActiveNoteIdNotifier;
class RecordingPanelController;

// Everything the dock reads of the panel at one moment.
struct DockInputs
{
    PanelMode mode = PanelMode::idle;
    bool importMode = false;
    bool expanded = false;
    RecordingState recording;
    TranscriptionState transcription;
    PanelImport import;
    std::optional<QString> openNoteId;
};

// A stand-in state from a map (for the screen renderer's previews): "mode" ("recording", "processing", ...),
// "importMode", "expanded", "status" ("recording" or "paused"), "elapsed" (seconds), "stalled", "callPaused",
// "silenceAutoPaused", "lowVolume", "silenceSeconds", "amplitude" (dBFS), "step" ("transcribing", ...),
// "completedChunks", "totalChunks", "importStep" ("uploading", "processing", ...), "etaFraction",
// "etaLabel", "importNoteId", "openNoteId".
DockInputs dockInputsFromMap(const QVariantMap &map);

// What the recording dock of wide windows shows, from the recorder panel's controller, and what its controls
// do. It keeps the dock's own state: the inline discard question, which is dropped whenever the recording view
// ends, however it ends, so that the next take never opens on it.
//
// QML: `RecordingDockModel { controller: panelController; width: dock.width }`
class RecordingDockModel : public ScopeAttachedObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject *controller READ controllerObject WRITE setControllerObject NOTIFY controllerChanged)
    // The dock's available width in logical pixels.
    Q_PROPERTY(double width READ width WRITE setWidth NOTIFY changed)
    // A state to show without a controller; see dockInputsFromMap.
    Q_PROPERTY(QVariantMap staged READ staged WRITE setStaged NOTIFY changed)
    // The dock takes space: not idle, and not a made note outside import mode.
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    Q_PROPERTY(bool liveEdge READ liveEdge NOTIFY changed)
    // "none", "import", "recorder", "processing" or "error".
    Q_PROPERTY(QString details READ details NOTIFY changed)
    // "status", "discard" or "recording".
    Q_PROPERTY(QString barKind READ barKind NOTIFY changed)
    Q_PROPERTY(bool confirmingDiscard READ confirmingDiscard NOTIFY changed)
    Q_PROPERTY(bool expanded READ expanded NOTIFY changed)
    Q_PROPERTY(QString toggleText READ toggleText NOTIFY changed)
    Q_PROPERTY(QVariantMap bar READ bar NOTIFY changed)
    Q_PROPERTY(QVariantMap statusBar READ statusBar NOTIFY changed)

public:
    explicit RecordingDockModel(QObject *parent = nullptr);

    QObject *controllerObject() const;
    void setControllerObject(QObject *controller);
    // For tests that give the controller and the open note's id themselves.
    void setOpenNoteId(std::function<std::optional<QString>()> openNoteId);

    double width() const { return m_width; }
    void setWidth(double width);
    QVariantMap staged() const { return m_staged; }
    void setStaged(const QVariantMap &staged);

    DockInputs inputs() const;
    bool shown() const;
    bool liveEdge() const;
    QString details() const;
    QString barKind() const;
    bool confirmingDiscard() const { return m_confirmingDiscard; }
    bool expanded() const { return inputs().expanded; }
    QString toggleText() const;
    QVariantMap bar() const;
    QVariantMap statusBar() const;

    // The bar's Discard: asks inline instead of in a dialog.
    Q_INVOKABLE void askDiscard();
    // Keep: back to the recording bar, the take untouched.
    Q_INVOKABLE void keepRecording();
    // The inline question's Discard: throws the take away at once.
    Q_INVOKABLE void discardNow();
    // Resumes a paused take, else pauses a recording one (even with a stalled microphone).
    Q_INVOKABLE void pressPauseResume();
    Q_INVOKABLE void pressFinish();
    // The details toggle: closes open details, else opens them.
    Q_INVOKABLE void toggleDetails();
    // Import mode's close button.
    Q_INVOKABLE void closeImport();
    // A key reaching the focused recording bar; true when it is consumed.
    Q_INVOKABLE bool handleKey(int qtKey, bool keyDown, bool autoRepeat);

signals:
    void controllerChanged();
    void changed();

protected:
    void attachTo(ProviderScope &scope) override;

private:
    DockSituation situation(const DockInputs &inputs) const;
    // Drops the discard question once the recording view is over.
    void followRecordingView();

    QPointer<RecordingPanelController> m_controller;
    QList<QMetaObject::Connection> m_connections;
    std::function<std::optional<QString>()> m_openNoteId;
    QPointer<ActiveNoteIdNotifier> m_activeNote;
    std::function<int()> m_summaryMinSeconds;
    double m_width = 0;
    QVariantMap m_staged;
    bool m_confirmingDiscard = false;
};

} // namespace corvella
