#pragma once

#include "providers/provider.h"

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>

namespace corvella {

class MicRecorder;

// What the voice sheet records with and where its clip is heard: the app's microphone through the capture
// layer and the backend's transcription. A view test puts its own in, so the sheet can be shown and closed
// without a real input starting.
class ChatVoiceParts
{
public:
    virtual ~ChatVoiceParts() = default;

    // A recorder of the sheet's own, released when the sheet goes.
    virtual std::unique_ptr<MicRecorder> makeRecorder() = 0;
    // The transcript of the clip's bytes over its seconds, sent under the key; throws on failure.
    virtual QCoro::Task<QString> transcribe(QByteArray bytes, double seconds, QString key) = 0;
};

extern const Provider<ChatVoiceParts> chatVoicePartsProvider;

} // namespace corvella
