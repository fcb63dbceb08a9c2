#pragma once

#include "domain/transcription/voice_memo/voice_memo_transcribe_route.h"

#include <QObject>
#include <QPointer>

#include <exception>
#include <memory>

namespace corvella {

class VoiceMemoRunContext;

// The inline route of a short recording: checked, enhanced, sent whole in one request, refined, and written
// into the note by the app itself.
class InlineVoiceMemoRoute : public QObject, public VoiceMemoTranscribeRoute
{
public:
    explicit InlineVoiceMemoRoute(VoiceMemoRunContext &context, QObject *parent = nullptr);
    ~InlineVoiceMemoRoute() override;

    QCoro::Task<> transcribe(VoiceMemoRouteRequest request) override;

private:
    struct Run;
    // The audio that is sent and whether the server is told it is quiet.
    struct Audio
    {
        QString path;
        bool lowVolume = false;
    };

    // Leaves the run's steps for its ending once the route or the run is gone.
    static void throwIfStopped(const QPointer<InlineVoiceMemoRoute> &self, quint64 run);

    QCoro::Task<Audio> prepareReadyFile(std::shared_ptr<Run> run);
    // Checks the recording for speech and enhances it; a silent recording ends the run in its own error.
    QCoro::Task<Audio> prepareRecording(std::shared_ptr<Run> run);
    // The transcript of the audio; a transcript without words ends the run in its own error.
    QCoro::Task<QString> transcribeAudio(std::shared_ptr<Run> run, Audio audio);
    // Refines the transcript and writes both, with a title when the note still has the app's own.
    QCoro::Task<> writeNote(std::shared_ptr<Run> run, QString transcript);
    QCoro::Task<> endFailed(std::shared_ptr<Run> run, std::exception_ptr failure);
    // A failure that may be the network's is told as a blocked network once triage says so.
    QCoro::Task<> upgradeErrorIfBlocked(std::exception_ptr error, quint64 run);

    VoiceMemoRunContext &m_context;
};

} // namespace corvella
