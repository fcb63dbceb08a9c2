/*
 * Times a row's departure from a list: a linger wait, then an animation whose progress drives
 * sizeFactor() and fade(), then exited(). Setting leaving starts the wait, and clearing it or
 * changing done stops everything and restores the full size. Before componentComplete() the
 * setters only record values and emit their signals.
 */
#include "features/todos/task_row_exit.h"

namespace corvella {

TaskRowExit::TaskRowExit(QObject *parent)
    : QObject(parent)
{
    m_linger.setSingleShot(true);
    connect(&m_linger, &QTimer::timeout, this, &TaskRowExit::lingered);
    m_exit.setStartValue(0.0);
    m_exit.setEndValue(1.0);
    connect(&m_exit, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_progress = value.toDouble();
        emit progressChanged();
    });
    connect(&m_exit, &QVariantAnimation::finished, this, [this] {
        if (m_leaving)
            emit exited();
    });
}

void TaskRowExit::componentComplete()
{
    m_complete = true;
    // A row made while its to-do lingers (the list was rebuilt meanwhile) starts its wait at once.
    if (m_leaving)
        startLeaving();
}

void TaskRowExit::setLeaving(bool leaving)
{
    if (m_leaving == leaving)
        return;
    m_leaving = leaving;
    emit leavingChanged();
    if (!m_complete)
        return;
    if (leaving)
        startLeaving();
    else
        reset();
}

void TaskRowExit::setDone(bool done)
{
    if (m_done == done)
        return;
    m_done = done;
    emit doneChanged();
    if (m_complete)
        reset();
}

double TaskRowExit::sizeFactor() const
{
    // At half progress the size is 0.5 but fade() is still 0.875 (1 minus 0.5 cubed), so early on
    // the row shrinks faster than it fades.
    return 1.0 - QEasingCurve(QEasingCurve::InOutCubic).valueForProgress(m_progress);
}

double TaskRowExit::fade() const
{
    return 1.0 - QEasingCurve(QEasingCurve::InCubic).valueForProgress(m_progress);
}

void TaskRowExit::startLeaving()
{
    m_exit.stop();
    m_linger.start(m_lingerMs);
}

void TaskRowExit::reset()
{
    m_linger.stop();
    m_exit.stop();
    if (m_progress != 0) {
        m_progress = 0;
        emit progressChanged();
    }
}

void TaskRowExit::lingered()
{
    if (!m_leaving)
        return;
    // Skips the animation, so progress stays where it is and exited() comes straight after the
    // wait.
    if (m_reducedMotion) {
        emit exited();
        return;
    }
    m_exit.setDuration(m_exitMs);
    m_exit.start();
    emit progressChanged();
}

} // namespace corvella
