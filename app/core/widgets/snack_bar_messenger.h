#pragma once

#include "core/errors/network_verdict.h"

#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTimer>
#include <QVariantMap>

#include <deque>
#include <functional>

class QQuickItem;

namespace corvella {

// One bar for the messenger: a toast (icon and one line), an undo offer, or an offer that stays (a message
// with one action, shown until its action is tapped or another bar takes its place).
struct SnackBarEntry
{
    enum class Kind { error, success, offline, blocked, undo, action };

    Kind kind = Kind::error;
    QString message;
    QString subtitle;
    QString actionLabel;
    std::function<void()> action;
    int durationMs = 4000;
    // The icon an offer with an action shows before its message: "success", "error", "notice", or none.
    QString icon;
    // Stays past its time until its action is tapped or another bar replaces it.
    bool persistent = false;
};

// The bars of one window, shown one at a time at the bottom. Toasts queue behind the bar on show; an undo
// offer hides the bar on show and takes its place at once (an undo it replaces can no longer run). A bar
// closes when its time is up, unless it is persistent; the action runs only on a tap while its offer lasts.
// Any new bar replaces a persistent one at once, so that nothing queues behind a bar that has no end.
class SnackBarMessenger : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The item the bars belong to: toasts asked for from inside it (or from anywhere in its window) land here.
    Q_PROPERTY(QQuickItem *host READ host WRITE setHost NOTIFY hostChanged)
    Q_PROPERTY(bool showing READ showing NOTIFY currentChanged)
    Q_PROPERTY(QVariantMap current READ currentMap NOTIFY currentChanged)
    Q_PROPERTY(int queued READ queued NOTIFY currentChanged)

public:
    static constexpr int kToastMs = 4000;
    static constexpr int kUndoMs = 6000;

    explicit SnackBarMessenger(QObject *parent = nullptr);
    ~SnackBarMessenger() override;

    // The messenger of the nearest host above the item, else the one of the item's window; null when none.
    static SnackBarMessenger *find(QQuickItem *item);

    QQuickItem *host() const { return m_host; }
    void setHost(QQuickItem *host);

    bool showing() const { return m_current.has_value(); }
    const std::optional<SnackBarEntry> &current() const { return m_current; }
    QVariantMap currentMap() const;
    int queued() const { return int(m_queue.size()); }

    void showToast(SnackBarEntry entry);
    void showUndo(SnackBarEntry entry);
    // Shows the entry at once in place of the bar on show, whatever it was; nothing is queued.
    void showInstead(SnackBarEntry entry);
    // An offer that stays: hides the bar on show and takes its place at once, as an undo offer does.
    void showPersistent(SnackBarEntry entry);

    // The undo offer's action was tapped: runs it while the offer lasts, then hides the bar.
    Q_INVOKABLE void tapAction();
    // Closes the bar on show now; the next queued one follows.
    Q_INVOKABLE void hideCurrent();
    // Closes the bar when its time is up. Driven by a timer; tests call it after moving their clock.
    void checkExpiry();
    // Milliseconds of the bar on show that are still left, for the draining strip.
    Q_INVOKABLE int remainingMs() const;

    // For tests: a clock in milliseconds instead of the monotonic one.
    void setClock(std::function<qint64()> now);

signals:
    void hostChanged();
    void currentChanged();

private:
    void present(SnackBarEntry entry);
    void showNext();

    QPointer<QQuickItem> m_host;
    std::optional<SnackBarEntry> m_current;
    std::deque<SnackBarEntry> m_queue;
    qint64 m_shownAt = 0;
    quint64 m_serial = 0;
    std::function<qint64()> m_now;
    QTimer m_timer;
};

// What an action that needs the backend may do under a verdict: go ahead, or show the toast of that kind.
struct OnlineGuard
{
    bool allowed = true;
    SnackBarEntry::Kind toast = SnackBarEntry::Kind::offline;
};
OnlineGuard onlineGuard(NetworkStatus status);

// The toast entries with their fixed parts and texts.
SnackBarEntry toastEntry(SnackBarEntry::Kind kind, const QString &message = {});
// The undo action label shows in upper case (scripts without case stay as they are).
QString undoActionText(const QString &label);

} // namespace corvella
