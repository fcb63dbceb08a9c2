#pragma once

#include <QCoroTask>
#include <QString>

#include <optional>

namespace corvella {

// The two ways of reading a chosen file's length, the media player's first.
class ImportLengthReads
{
public:
    virtual ~ImportLengthReads() = default;

    // A file's length in seconds from the media player; none when it gives none within its time.
    virtual QCoro::Task<std::optional<double>> playerLength(QString path) = 0;
    // A file's length in seconds from FFprobe; none when it gives none within its time.
    virtual QCoro::Task<std::optional<double>> probeLength(QString path) = 0;
};

} // namespace corvella
