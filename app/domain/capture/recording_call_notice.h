#pragma once

#include <QCoroTask>

namespace corvella {

class LocalNotifications;

// The notice a phone call leaves while it holds a recording. The desktop never posts it, but a stop or discard
// still withdraws it, so that a notice from an earlier version of the app cannot outlive its recording.
class RecordingCallNotice
{
public:
    static constexpr int kNotificationId = 7302;

    // Cancels the notice. A failure is logged and swallowed.
    static QCoro::Task<> clear(LocalNotifications *notifications);
};

} // namespace corvella
