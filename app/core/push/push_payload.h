#pragma once

#include "push/push_messaging_client.h"

#include <QJsonObject>
#include <QString>

#include <optional>

namespace corvella {

// The notification type of a link without one: its path's first segment ("/note/abc" is "note"), "home" for
// a link without segments. A link that does not parse is split as it stands.
QString pushTypeFromLink(const QString &link);

// What a tap on a recording reminder does: nothing (signed out), go to Home, or offer Home above the page
// on show (something can be popped).
enum class ReminderTapAction { none, goHome, offerHome };
ReminderTapAction reminderTapAction(bool signedIn, bool canPop);

// A row of `push_messages` as a remote message. Texts that are not texts are left out; none without a row id
// or message id.
std::optional<RemoteMessage> remoteMessageFromPushRow(const QJsonObject &row);

// The payload of the desktop notification that stands for a push while the window is in the background: the
// push's "id", "link" and "type" (so that any reader of local payloads routes it) and the message itself.
QString deliveredPushPayload(const RemoteMessage &message);
// The push a tapped desktop notification stood for; none for any other payload.
std::optional<RemoteMessage> deliveredPushFromPayload(const QJsonObject &payload);

} // namespace corvella
