#pragma once

#include <QEasingCurve>
#include <QObject>
#include <QPointer>
#include <QPropertyAnimation>
#include <QQmlEngine>
#include <QQuickItem>

namespace corvella {

// Keeps a chat thread (a ListView or other Flickable that grows downwards) at its newest message: one jump to
// the bottom when the thread first shows messages (tried over up to six frames while delegates settle), a
// 250 ms glide after a question is sent, 140 ms glides while the answer streams, no following once the user
// scrolls back toward older messages, and following again when a scroll ends within 100 px of the bottom.
class ChatScrollFollow : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *flickable READ flickable WRITE setFlickable NOTIFY flickableChanged)
    Q_PROPERTY(bool followStream READ followStream WRITE setFollowStream NOTIFY followChanged)
    Q_PROPERTY(bool didInitialJump READ didInitialJump WRITE setDidInitialJump NOTIFY followChanged)
    // How many jump attempts the last initial jump made (for tests).
    Q_PROPERTY(int jumpAttempts READ jumpAttempts NOTIFY followChanged)
public:
    static constexpr int kMaxJumpAttempts = 6;
    static constexpr double kResumeDistance = 100;

    explicit ChatScrollFollow(QObject *parent = nullptr);

    QQuickItem *flickable() const { return m_flickable; }
    void setFlickable(QQuickItem *flickable);
    bool followStream() const { return m_followStream; }
    void setFollowStream(bool follow);
    bool didInitialJump() const { return m_didInitialJump; }
    void setDidInitialJump(bool done);
    int jumpAttempts() const { return m_attempts; }

    Q_INVOKABLE void scrollToBottomSmooth();
    Q_INVOKABLE void followStreamTick();
    Q_INVOKABLE void jumpToBottomOnce(bool hasMessages);
    // The thread's scroll notifications: the user moved toward older messages, and a scroll ended.
    Q_INVOKABLE void userScrolledTowardStart();
    Q_INVOKABLE void scrollEnded();
    Q_INVOKABLE double distanceToBottom() const;

signals:
    void flickableChanged();
    void followChanged();

private:
    double bottom() const;
    void afterFrame(std::function<void()> step);
    void glide(int durationMs, QEasingCurve::Type curve);
    void jumpStep();

    QPointer<QQuickItem> m_flickable;
    QPointer<QPropertyAnimation> m_animation;
    bool m_followStream = true;
    bool m_didInitialJump = false;
    int m_attempts = 0;
};

} // namespace corvella
