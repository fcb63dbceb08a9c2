#pragma once

#include "providers/provider_scope.h"

#include <QObject>
#include <QUrl>

namespace corvella {

// The blocks the notifications side of the app puts on the notification preferences page: the banner that
// says notifications are off on this computer (shown also while the permission can still be asked for), and
// the weekly recording reminders. Each is the address of a QML component; empty takes no space. This default
// has neither, until the desktop's notification permission and the reminders are built.
class NotificationPageBlocks : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    virtual QUrl permissionBanner() const { return {}; }
    virtual QUrl recordingReminders() const { return {}; }
};

extern const Provider<NotificationPageBlocks> notificationPageBlocksProvider;

} // namespace corvella
