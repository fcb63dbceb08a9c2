#pragma once

#include "core/providers/scope_attached_object.h"
#include "features/recording/mic_prime/mic_privacy_prime_gate.h"
#include "features/recording/record_flow/record_flow_dialogs.h"

#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>

#include <QCoroTask>

#include <functional>
#include <optional>

namespace corvella {

class MicCheckRecorder;
class RecordingNotifier;
class RecordingPanelController;
class TranscriptionNotifier;

// Windows at least this wide show the recording in the dock; narrower ones expand the recorder panel.
inline constexpr double kRecordFlowDockMinWidth = 600;

// What the flow works with; none of it is owned. Unset functions do nothing and answer none or true.
struct RecordFlowServices
{
    RecordingNotifier *recording = nullptr;
    TranscriptionNotifier *transcription = nullptr;
    RecordingPanelController *panel = nullptr;
    MicCheckRecorder *micCheck = nullptr;
    // The guest note limit when the signed-in guest has reached it.
    std::function<std::optional<int>()> reachedGuestLimit;
    std::function<void(int limit)> showLimitReached;
    // The one-time privacy sheet: true when the microphone may start.
    std::function<QCoro::Task<bool>()> maybeShowPrivacyPrime;
    // Whether the shell is still shown.
    std::function<bool()> mounted;
    // Shows the prompt without waiting for it; answers come back through dialogAnswered.
    std::function<void(RecordFlowDialog dialog)> showDialog;
    std::function<bool()> openMicSettings;
};

// Whether the recorder holds work that is not saved: a recording or chunk session whose save failed, the
// question whether to discard, or a take offered for recovery. A new recording would hide it.
bool recorderHoldsUnsavedWork(const RecordingPanelController *panel, const TranscriptionNotifier *transcription);

// Every way of starting a recording from the shell ends here: the record button, the wide layout's record
// slot, the record command and the start requests. One run at a time: it checks the guest note limit, brings
// unsaved work forward instead of starting, stops a transcription that still runs, shows the one-time privacy
// sheet, takes the microphone back from a running check, starts the recording and, on narrow windows, expands
// the recorder. A start that fails shows one of two prompts.
//
// The shell owns it and hands it "expand the recorder" and the window width. In QML it takes its services from
// the app's providers; give it the privacy sheet's gate:
// `RecordFlow { windowWidth: window.width; expandRecorder: () => shell.expanded = true; primeGate: host.gate
//   onDialogWanted: (options, kind) => ConfirmDialog.show(shell, options).then(ok => dialogAnswered(kind, ok))
//   onLimitReached: limit => GuestLimit.showLimitReachedDialog(shell, limit) }`
class RecordFlow : public ScopeAttachedObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double windowWidth READ windowWidth WRITE setWindowWidth NOTIFY windowWidthChanged)
    Q_PROPERTY(QJSValue expandRecorder READ expandRecorderValue WRITE setExpandRecorderValue NOTIFY
                   expandRecorderChanged)
    Q_PROPERTY(corvella::MicPrivacyPrimeGate *primeGate READ primeGate WRITE setPrimeGate NOTIFY primeGateChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    explicit RecordFlow(QObject *parent = nullptr);
    explicit RecordFlow(RecordFlowServices services, QObject *parent = nullptr);
    ~RecordFlow() override;

    double windowWidth() const { return m_windowWidth; }
    void setWindowWidth(double width);
    void setExpandRecorder(std::function<void()> expand) { m_expand = std::move(expand); }
    QJSValue expandRecorderValue() const { return m_expandValue; }
    void setExpandRecorderValue(const QJSValue &expand);
    MicPrivacyPrimeGate *primeGate() const { return m_primeGate; }
    void setPrimeGate(MicPrivacyPrimeGate *gate);
    // A record flow runs.
    bool busy() const { return m_busy; }

    // A record tap: does nothing while a flow runs. Failures reach the caller.
    QCoro::Task<> onRecordTap();
    // The same, started without waiting; a failure is logged.
    Q_INVOKABLE void recordTap();
    // The prompt of a failed start closed; confirmed is true when its confirm button was pressed.
    Q_INVOKABLE void dialogAnswered(int kind, bool confirmed);

signals:
    void windowWidthChanged();
    void expandRecorderChanged();
    void primeGateChanged();
    void busyChanged();
    // The prompt of a failed start, as options of the shared confirm prompt; kind is RecordFlowDialog::Kind.
    void dialogWanted(const QVariantMap &options, int kind);
    // A guest at the note limit asked to record.
    void limitReached(int limit);

protected:
    void attachTo(ProviderScope &scope) override;

private:
    QCoro::Task<> startRecordingFlow();
    void setBusy(bool busy);
    void expand();
    bool mounted() const;
    void showDialog(const RecordFlowDialog &dialog);

    RecordFlowServices m_services;
    QPointer<RecordingNotifier> m_recording;
    QPointer<TranscriptionNotifier> m_transcription;
    QPointer<RecordingPanelController> m_panel;
    QPointer<MicCheckRecorder> m_micCheck;
    QPointer<MicPrivacyPrimeGate> m_primeGate;
    std::function<void()> m_expand;
    QJSValue m_expandValue;
    double m_windowWidth = 0;
    bool m_busy = false;
};

} // namespace corvella
