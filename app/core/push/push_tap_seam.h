#pragma once

#include "providers/provider.h"

#include <QObject>
#include <QPointer>
#include <QString>

namespace corvella {

// A tapped push or foreground bar, with where the app stands when it is handled.
struct PushTap
{
    // The in-app notification row the push is about; may be empty.
    QString notificationId;
    // A content link; may be empty.
    QString link;
    // The community hub is a tab (`community_enabled` and `community_as_tab`).
    bool hubOn = false;
    bool canPop = false;
    // The notifications page is on top.
    bool onFeed = false;
};

// What a push tap opens, how it marks its notification read, and how a notification's text is shown: the
// in-app notifications install their own; the default opens the link and shows texts unchanged.
class PushTapSeam
{
public:
    virtual ~PushTapSeam() = default;
    // Carries out the tap on the root navigator's view (context); nothing once that is gone.
    virtual void open(QPointer<QObject> context, const PushTap &tap) = 0;
    // The text to show for a notification's title or body.
    virtual QString displayText(const QString &text) const = 0;
};

extern const Provider<PushTapSeam> pushTapSeamProvider;

} // namespace corvella
