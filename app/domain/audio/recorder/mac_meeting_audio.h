#pragma once

#include "providers/provider.h"

#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

namespace corvella {

// What a finished meeting capture left: the file, and how late it started after the microphone.
struct MeetingCapture
{
    int offsetMs = 0;
    QString path;
};

// The recorder's side of the computer's own audio (the other end of a call), captured by the desktop beside
// the microphone. Until the desktop bridge captures it, this default captures nothing: start, pause and resume
// do nothing, stop answers nothing and mixing keeps the microphone file. None of it ever fails towards the
// recorder: failures are logged and the take goes on with the microphone alone.
class MacMeetingAudio
{
public:
    virtual ~MacMeetingAudio() = default;

    // Starts capturing into a new file in folder.
    virtual QCoro::Task<void> start(QString folder);
    virtual QCoro::Task<std::optional<MeetingCapture>> stop();
    virtual QCoro::Task<void> pause();
    virtual QCoro::Task<void> resume();
    // Mixes the capture into the microphone file; answers the file to use: a mixed file, or micPath itself
    // when nothing was mixed.
    virtual QCoro::Task<QString> mixInto(QString micPath, MeetingCapture capture);
    // Whether the capture the last stop ended had heard sound; false from the start of a stop until its answer.
    virtual bool lastStopHeard() const { return false; }
    // Whether the running capture has heard at least a second of sound so far; false when unknown.
    virtual QCoro::Task<bool> heardSoFar();
};

extern const Provider<MacMeetingAudio> macMeetingAudioProvider;

} // namespace corvella
