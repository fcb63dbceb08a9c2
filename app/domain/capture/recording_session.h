#pragma once

#include "core/sign_out/sign_out_hooks.h"

#include <QPointer>

namespace corvella {

class ProviderScope;
class RecordingNotifier;
class RecordingStateNotifier;

// Puts the app's recording session behind recordingStateProvider, so the strip, the shell and every view that
// reads the recording state see the real session, and lets sign-out wait while a recording runs. Called once
// when the app's provider scope is made.
void installRecordingSession(ProviderScope &scope);

// The session's operations. Throws std::logic_error when the session was not installed in this scope.
RecordingNotifier &recordingNotifier(ProviderScope &scope);

// Busy while the recording state is anything but idle.
class SessionRecordingActivity : public RecordingActivity
{
    Q_OBJECT
public:
    explicit SessionRecordingActivity(RecordingStateNotifier &recording, QObject *parent = nullptr);
    bool busy() const override { return m_busy; }

private:
    QPointer<RecordingStateNotifier> m_recording;
    bool m_busy = false;
};

} // namespace corvella
