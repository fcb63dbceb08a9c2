#pragma once

#include "domain/transcription/voice_memo/voice_memo_transcribe_route.h"

#include <QObject>
#include <QPointer>

#include <exception>
#include <memory>

namespace corvella {

class VoiceMemoJobFollowing;
class VoiceMemoRunContext;

// The job route: the server transcribes the note's cloud copy, or an MP3 made from the recording and uploaded
// for it, in a job of its own, which the following then takes to its end.
class JobVoiceMemoRoute : public QObject, public VoiceMemoTranscribeRoute
{
public:
    JobVoiceMemoRoute(VoiceMemoRunContext &context, VoiceMemoJobFollowing &following, QObject *parent = nullptr);
    ~JobVoiceMemoRoute() override;

    QCoro::Task<> transcribe(VoiceMemoRouteRequest request) override;

private:
    struct Upload;

    static void throwIfStopped(const QPointer<JobVoiceMemoRoute> &self, quint64 run);

    QCoro::Task<> fromCloud(VoiceMemoRouteRequest request);
    QCoro::Task<> viaUpload(VoiceMemoRouteRequest request);
    // The MP3 the job reads: the ready file as it is, or one made from the recording. A silent recording ends
    // the run in its own error.
    QCoro::Task<QString> prepareMp3(std::shared_ptr<Upload> upload);
    QCoro::Task<QString> makeMp3(std::shared_ptr<Upload> upload);
    // Uploads the MP3 as the note's retry copy and submits the job on it.
    QCoro::Task<> uploadAndSubmit(std::shared_ptr<Upload> upload, QString mp3);
    QCoro::Task<> endFailed(std::shared_ptr<Upload> upload, std::exception_ptr failure);
    void onPrepareProgress(double fraction);

    VoiceMemoRunContext &m_context;
    VoiceMemoJobFollowing &m_following;
    int m_lastPreparePercent = -1;
};

} // namespace corvella
