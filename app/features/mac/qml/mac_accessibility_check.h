#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QTimer>
#include <QVariant>

#include <chrono>

namespace corvella {

class HostChannel;

// The Accessibility guide's watch for the permission: once a second it asks the host for its settings,
// without waiting for the previous answer, until one says the app may post key events. Then it is done,
// and a moment later asks its dialog to close. Answers that come after that, after stop(), or that say
// nothing are ignored.
class MacAccessibilityCheck : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(bool done READ done NOTIFY doneChanged)
    Q_PROPERTY(bool checking READ checking NOTIFY checkingChanged)

public:
    struct Timings
    {
        std::chrono::milliseconds tick{1000};
        std::chrono::milliseconds closeAfterDone{1400};
    };

    explicit MacAccessibilityCheck(QObject *parent = nullptr);
    MacAccessibilityCheck(HostChannel &shell, Timings timings, QObject *parent = nullptr);

    bool done() const { return m_done; }
    bool checking() const { return m_timer.isActive(); }

    // Starts the checks (a view's check starts by itself once complete).
    void start();
    // The guide closed for another reason: no more checks.
    Q_INVOKABLE void stop();
    // "Open Settings": the host opens its Accessibility pane; the guide stays to notice the permission.
    Q_INVOKABLE void openSettings();
    // The permission is on but the host still cannot type: it starts a new copy of itself.
    Q_INVOKABLE void restartApp();

    void classBegin() override {}
    void componentComplete() override { start(); }

signals:
    void doneChanged();
    void checkingChanged();
    void closeRequested();

private:
    void ask();
    void take(const QVariant &answer);
    void send(const QString &method, const QVariant &argument);

    QPointer<HostChannel> m_shell;
    Timings m_timings;
    QTimer m_timer;
    bool m_done = false;
    bool m_stopped = false;
};

} // namespace corvella
