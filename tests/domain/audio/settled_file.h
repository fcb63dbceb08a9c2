#pragma once

#include <QElapsedTimer>
#include <QFileInfo>
#include <QString>
#include <QTest>

namespace corvella::test {

// Waits until a file being written has not grown for a second: an encoder fed faster than real time has caught
// up. A shorter quiet spell is not enough on a loaded machine, where the encoder may pause between writes and
// then still hold seconds of audio when the take is cut.
inline bool waitUntilSettled(const QString &path, int timeoutMs = 60'000)
{
    qint64 length = -1;
    QElapsedTimer unchanged;
    return QTest::qWaitFor(
        [&] {
            const qint64 now = QFileInfo(path).size();
            if (now <= 0 || now != length) {
                length = now;
                unchanged.start();
                return false;
            }
            return unchanged.elapsed() >= 1000;
        },
        timeoutMs);
}

} // namespace corvella::test
