#pragma once

#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QString>

#include <functional>

namespace corvella {

class ProviderScope;
class SnackBarMessenger;

// Every short message about a to-do: one at a time at the bottom of the screen, each replacing the one on
// show at once (never queued behind it), with an icon whose colour tells its kind and at most one action.
// Callers take the messenger before any wait, so that the message still shows when their view has gone; a
// messenger that has gone by then drops it. Messages with an action hide once their time is up like the
// others: an undo offered past the to-do's delete window would no longer undo anything.
class TodoFeedback : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static constexpr int kSuccessMs = 4000;
    static constexpr int kErrorMs = 4000;
    static constexpr int kNoticeMs = 6000;
    // Inside the five seconds a delete waits before it is sent.
    static constexpr int kUndoMs = 4500;

    using Messenger = QPointer<SnackBarMessenger>;
    using Action = std::function<void()>;

    explicit TodoFeedback(QObject *parent = nullptr) : QObject(parent) {}

    static void success(const Messenger &messenger, const QString &message);
    static void error(const Messenger &messenger, const QString &message);
    static void notice(const Messenger &messenger, const QString &message, const QString &actionLabel, Action action);
    static void undo(const Messenger &messenger, const QString &message, Action undo, const QString &actionLabel);
    // "Marked done" with "Undo", which calls the hook (ending the ticked row's linger), then unticks the to-do
    // if the list still holds it done; a failure shows as an error on the same messenger.
    static void offerUntick(ProviderScope *scope, const Messenger &messenger, const QString &taskId, Action hook);

    // The same for views, with the messenger found from an item of the screen.
    Q_INVOKABLE static void showSuccess(QQuickItem *context, const QString &message);
    Q_INVOKABLE static void showError(QQuickItem *context, const QString &message);
    Q_INVOKABLE static void showNotice(QQuickItem *context, const QString &message, const QString &actionLabel,
                                       const QJSValue &action);
    Q_INVOKABLE static void showUndo(QQuickItem *context, const QString &message, const QJSValue &undo,
                                     const QString &actionLabel);
    Q_INVOKABLE static void offerUntickFrom(QQuickItem *context, const QString &taskId, const QJSValue &hook);
};

} // namespace corvella
