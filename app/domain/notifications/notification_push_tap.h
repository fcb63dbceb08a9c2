#pragma once

#include "core/push/push_tap_seam.h"

#include <QPointer>

namespace corvella {

class ProviderScope;

// The text shown for a notification's title or body: the server's text as plain text, unchanged.
QString notificationDisplayText(const QString &text);

// A tapped push of the notification feed: marks its notification read when the plan says so, then opens the
// feed or the link as planned.
class NotificationPushTap final : public PushTapSeam
{
public:
    explicit NotificationPushTap(ProviderScope &scope);

    void open(QPointer<QObject> context, const PushTap &tap) override;
    QString displayText(const QString &text) const override { return notificationDisplayText(text); }

private:
    QPointer<ProviderScope> m_scope;
};

// The push service's taps go through the plan above.
void installNotificationPushTap(ProviderScope &scope);

} // namespace corvella
