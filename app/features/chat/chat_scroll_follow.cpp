/*
 * Moves a Flickable to its end, by animated glides or by a short series of direct jumps. Every
 * move first waits for a frame through afterFrame, so that bottom() reads a content height that
 * has had a chance to settle. The follow flag gates the streaming glides: scrolling back clears it
 * and a scroll ending near the bottom sets it. The Flickable is reached through its properties by
 * name and may vanish between steps, so each step checks it again.
 */
#include "features/chat/chat_scroll_follow.h"

#include <QQuickWindow>
#include <QTimer>

#include <cmath>

namespace corvella {

ChatScrollFollow::ChatScrollFollow(QObject *parent)
    : QObject(parent)
{
}

void ChatScrollFollow::setFlickable(QQuickItem *flickable)
{
    if (m_flickable == flickable)
        return;
    m_flickable = flickable;
    emit flickableChanged();
}

void ChatScrollFollow::setFollowStream(bool follow)
{
    if (m_followStream == follow)
        return;
    m_followStream = follow;
    emit followChanged();
}

void ChatScrollFollow::setDidInitialJump(bool done)
{
    if (m_didInitialJump == done)
        return;
    m_didInitialJump = done;
    emit followChanged();
}

double ChatScrollFollow::bottom() const
{
    if (!m_flickable)
        return 0;
    // A Flickable's largest offset: its content's end, below its bottom margin, at the view's lower edge.
    const double origin = m_flickable->property("originY").toDouble();
    const double top = origin - m_flickable->property("topMargin").toDouble();
    // With origin 0, content 1000, bottom margin 20 and height 600 the end is 420. Content of 300
    // would give -280, so the top offset wins and a short thread stays at its start.
    const double end = origin + m_flickable->property("contentHeight").toDouble()
        + m_flickable->property("bottomMargin").toDouble() - m_flickable->height();
    return std::max(top, end);
}

double ChatScrollFollow::distanceToBottom() const
{
    return m_flickable ? std::abs(bottom() - m_flickable->property("contentY").toDouble()) : 0;
}

void ChatScrollFollow::afterFrame(std::function<void()> step)
{
    QPointer<ChatScrollFollow> self(this);
    QQuickWindow *window = m_flickable ? m_flickable->window() : nullptr;
    if (!window) {
        QTimer::singleShot(0, this, std::move(step));
        return;
    }
    // Shared, because the handler needs its own connection to disconnect after the first frame.
    auto once = std::make_shared<QMetaObject::Connection>();
    *once = connect(window, &QQuickWindow::afterAnimating, this, [once, step = std::move(step)] {
        QObject::disconnect(*once);
        // Run outside the window's animation step, where the list may relayout freely.
        QTimer::singleShot(0, step);
    });
    // Asks for a frame, since an idle window might not animate one and the step would wait.
    window->update();
}

void ChatScrollFollow::glide(int durationMs, QEasingCurve::Type curve)
{
    if (!m_flickable)
        return;
    if (m_animation)
        m_animation->stop();
    // No start value is set, so the glide begins at the current offset. Its end is fixed here;
    // content that grows later needs another glide.
    auto *animation = new QPropertyAnimation(m_flickable, "contentY", this);
    animation->setDuration(durationMs);
    animation->setEasingCurve(curve);
    animation->setEndValue(bottom());
    m_animation = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void ChatScrollFollow::scrollToBottomSmooth()
{
    QPointer<ChatScrollFollow> self(this);
    afterFrame([self] {
        if (self && self->m_flickable)
            self->glide(250, QEasingCurve::OutCubic);
    });
}

void ChatScrollFollow::followStreamTick()
{
    if (!m_followStream)
        return;
    QPointer<ChatScrollFollow> self(this);
    afterFrame([self] {
        // Checked again because the user may have scrolled back while the frame was awaited.
        if (self && self->m_flickable && self->m_followStream)
            self->glide(140, QEasingCurve::OutQuad);
    });
}

void ChatScrollFollow::jumpToBottomOnce(bool hasMessages)
{
    if (m_didInitialJump || !hasMessages)
        return;
    // Set before waiting, so that a second call in the meantime starts no second series.
    m_didInitialJump = true;
    m_attempts = 0;
    emit followChanged();
    QPointer<ChatScrollFollow> self(this);
    afterFrame([self] {
        if (self)
            self->jumpStep();
    });
}

void ChatScrollFollow::jumpStep()
{
    if (!m_flickable)
        return;
    // Taken before the move: a step that had to move is followed by another that checks the
    // result, while attempts remain.
    const bool atBottom = distanceToBottom() < 1;
    if (!atBottom)
        m_flickable->setProperty("contentY", bottom());
    ++m_attempts;
    emit followChanged();
    // Delegates may still be settling their heights; a list already at the bottom twice running is done.
    if (m_attempts >= kMaxJumpAttempts || (atBottom && m_attempts >= 2))
        return;
    QPointer<ChatScrollFollow> self(this);
    afterFrame([self] {
        if (self)
            self->jumpStep();
    });
}

void ChatScrollFollow::userScrolledTowardStart()
{
    // A running glide would otherwise keep pulling the view down against the user.
    if (m_animation)
        m_animation->stop();
    setFollowStream(false);
}

void ChatScrollFollow::scrollEnded()
{
    if (m_flickable && distanceToBottom() < kResumeDistance)
        setFollowStream(true);
}

} // namespace corvella
