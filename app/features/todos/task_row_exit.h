#pragma once

#include <QEasingCurve>
#include <QObject>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QTimer>
#include <QVariantAnimation>

namespace corvella {

// How a just-ticked row leaves: it waits lingerMs, then, still leaving, collapses toward its top and fades
// over exitMs (at once under reduced motion), and says exited. Clearing leaving, or a change of the to-do's
// done state, stops all of it and shows the row whole again.
class TaskRowExit : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool leaving READ leaving WRITE setLeaving NOTIFY leavingChanged)
    Q_PROPERTY(bool done READ done WRITE setDone NOTIFY doneChanged)
    Q_PROPERTY(bool reducedMotion MEMBER m_reducedMotion NOTIFY reducedMotionChanged)
    Q_PROPERTY(int lingerMs MEMBER m_lingerMs NOTIFY timingChanged)
    Q_PROPERTY(int exitMs MEMBER m_exitMs NOTIFY timingChanged)
    // 1 while the row shows whole, down to 0 as it collapses (ease in and out) and fades (ease in).
    Q_PROPERTY(double sizeFactor READ sizeFactor NOTIFY progressChanged)
    Q_PROPERTY(double fade READ fade NOTIFY progressChanged)
    Q_PROPERTY(bool exiting READ exiting NOTIFY progressChanged)

public:
    explicit TaskRowExit(QObject *parent = nullptr);

    bool leaving() const { return m_leaving; }
    void setLeaving(bool leaving);
    bool done() const { return m_done; }
    void setDone(bool done);
    double sizeFactor() const;
    double fade() const;
    bool exiting() const { return m_exit.state() == QAbstractAnimation::Running; }

    void classBegin() override {}
    void componentComplete() override;

signals:
    void leavingChanged();
    void doneChanged();
    void reducedMotionChanged();
    void timingChanged();
    void progressChanged();
    void exited();

private:
    void startLeaving();
    void reset();
    void lingered();

    bool m_complete = false;
    bool m_leaving = false;
    bool m_done = false;
    bool m_reducedMotion = false;
    int m_lingerMs = 400;
    int m_exitMs = 360;
    double m_progress = 0;
    QTimer m_linger;
    QVariantAnimation m_exit;
};

} // namespace corvella
