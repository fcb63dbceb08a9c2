#pragma once

#include "features/recording/tips/mic_check_recorder.h"
#include "providers/provider.h"

#include <QObject>
#include <QPointer>

#include <QCoroTask>

namespace corvella {

class AudioService;

// The check over the app's recorder: a take without meeting audio, whose file the stop deletes.
class AudioServiceMicCheckRecorder : public MicCheckRecorder
{
    Q_OBJECT
public:
    explicit AudioServiceMicCheckRecorder(AudioService *service, QObject *parent = nullptr);

protected:
    QCoro::Task<void> startCapture() override;
    QCoro::Task<void> stopCapture() override;

private:
    QPointer<AudioService> m_service;
};

} // namespace corvella
