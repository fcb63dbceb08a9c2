#pragma once

#include <QString>

#include <QCoroTask>

namespace corvella {

// Hands a saved recording on: makes its playback copy and uploads it in the background.
class VoiceMemoUpload
{
public:
    virtual ~VoiceMemoUpload() = default;

    virtual QCoro::Task<> start(QString noteId, QString rawPath, double seconds) = 0;
};

} // namespace corvella
