#pragma once

#include "providers/provider.h"

#include <QByteArray>
#include <QStringList>

#include <QCoroTask>

#include <optional>

namespace corvella {

// Lays the part files a long take was cut into end to end as one recording. The app's joins them with FFmpeg;
// tests give one that needs no encoder.
class TakePartsJoiner
{
public:
    virtual ~TakePartsJoiner();

    // None when the parts could not be joined; their files stay as they were.
    virtual QCoro::Task<std::optional<QByteArray>> join(QStringList paths) = 0;
};

// The chunk joiner of the audio store behind the interface.
extern const Provider<TakePartsJoiner> takePartsJoinerProvider;

} // namespace corvella
