#pragma once

#include <QPointer>

#include <QCoroTask>

namespace corvella {

class HostChannel;

// The permission rows' actions, shared by the Recording pane and the set-up sheet. Neither uses the host's
// answer beyond what it needs: the reading that follows each action shows the outcome.

// The microphone: the system's question, or its privacy pane once the microphone was refused.
QCoro::Task<> askHostForMicrophone(QPointer<HostChannel> shell, bool refused);
// Meeting audio: the system's question, then its privacy pane for audio capture unless allowed.
QCoro::Task<> askHostForMeetingAudio(QPointer<HostChannel> shell);

} // namespace corvella
