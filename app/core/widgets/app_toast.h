#pragma once

#include "core/widgets/snack_bar_messenger.h"
#include "core/errors/network_verdict.h"

#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QTimer>
#include <QVariantMap>

#include <deque>
#include <functional>

#include <QQuickItem>

namespace corvella {

// Toasts for views: `AppToast.error(item, "...")`, `AppToast.requireOnline(item)`,
// `AppToast.showUndoSnackBar(item, message, label, () => undo(), subtitle)`.
class AppToast : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    enum Kind { Error, Success, Offline, Blocked, Undo, Action };
    Q_ENUM(Kind)

    explicit AppToast(QObject *parent = nullptr) : QObject(parent) {}

    Q_INVOKABLE static void error(QQuickItem *context, const QString &message);
    Q_INVOKABLE static void success(QQuickItem *context, const QString &message);
    Q_INVOKABLE static void offline(QQuickItem *context, const QString &message = {});
    Q_INVOKABLE static void blocked(QQuickItem *context);
    // True when the current verdict is online; otherwise shows the offline or VPN toast and answers false.
    Q_INVOKABLE static bool requireOnline(QQuickItem *context);
    Q_INVOKABLE static void showUndoSnackBar(QQuickItem *context, const QString &message, const QString &actionLabel,
                                             const QJSValue &undo, const QString &subtitle = {});

    // The status the guard reads: the app's network status (no connection, else the triage verdict) in the
    // item's provider scope; the process-wide verdict where there is no scope; a test's status when set.
    static NetworkStatus currentStatus(QQuickItem *context);
    // For tests: "online", "offline" or "blocked"; an empty name goes back to the real status.
    Q_INVOKABLE static void overrideStatusForTesting(const QString &name);
};

} // namespace corvella
