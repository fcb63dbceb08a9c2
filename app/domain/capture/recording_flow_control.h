#pragma once

#include "providers/provider_scope.h"

#include <QCoroTask>
#include <QObject>

namespace corvella {

// The guarded start and the finish of a recording, for the shell's record button, its record slot, the
// "record" command and every start request. start() answers whether a recording started, so that the shell
// can open its recorder on narrow windows. The stand-in starts the recording session at once and logs a
// failure, and finishes nothing; the recorder installs its record flow with its checks and dialogs instead.
class RecordingFlowControl : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    virtual QCoro::Task<bool> start() = 0;
    // Finishes the running recording without asking the user anything.
    virtual QCoro::Task<> finishWithoutAsking() = 0;
};

extern const Provider<RecordingFlowControl> recordingFlowControlProvider;

} // namespace corvella
