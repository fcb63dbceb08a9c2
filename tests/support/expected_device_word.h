#pragma once

#include <QString>

namespace corvella::test {

// The word shown texts use for this computer on the platform the test runs on, written out rather than asked
// of the app, so that a test notices when the app names the wrong kind of device.
inline QString expectedDeviceWord(bool burmese = false)
{
#ifdef Q_OS_MACOS
    Q_UNUSED(burmese)
    return QStringLiteral("Mac");
#else
    return burmese ? QStringLiteral("ကွန်ပျူတာ") : QStringLiteral("computer");
#endif
}

} // namespace corvella::test
