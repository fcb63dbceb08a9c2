#pragma once

#include <QCoroTask>
#include <QString>

#include <chrono>
#include <optional>

namespace corvella {

// A file's length as the media framework reads it, in seconds: its whole milliseconds over 1000. None when the
// framework cannot open the file, reports no positive length, or takes longer than `limit`, and at once where
// the framework lacks what Qt's player needs.
QCoro::Task<std::optional<double>> mediaPlayerLength(QString path, std::chrono::milliseconds limit);

} // namespace corvella
