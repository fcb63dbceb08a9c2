#pragma once

// Joins a take's parts by laying their files end to end, without an encoder; fails while failures are left.

#include "domain/capture/take_parts_joiner.h"

#include <QFile>

namespace corvella::test {

class LaidEndToEndJoiner final : public TakePartsJoiner
{
public:
    explicit LaidEndToEndJoiner(int failures = 0)
        : failures(failures)
    {
    }

    QCoro::Task<std::optional<QByteArray>> join(QStringList paths) override
    {
        if (failures > 0) {
            --failures;
            co_return std::nullopt;
        }
        QByteArray joined;
        for (const QString &path : paths) {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                co_return std::nullopt;
            joined += file.readAll();
        }
        co_return joined;
    }

    int failures = 0;
};

} // namespace corvella::test
