#pragma once

#include <QObject>
#include <QPointer>
#include <QVariantAnimation>

namespace corvella {

class MotionPreference;

// How far a strip's newest sample has arrived, 0..1: restarted by each new sample, it runs to 1 over its
// duration, or stands at 1 at once while the user asks for reduced motion. ticked() asks for a repaint.
class ArrivalAnimation : public QObject
{
    Q_OBJECT
public:
    explicit ArrivalAnimation(int durationMs, QObject *parent = nullptr);

    // Follows the motion setting of the app scope that created the QML object.
    void followMotionOf(const QObject *qmlObject);
    bool reducedMotion() const;
    // 1 when settled.
    qreal value() const;
    void restart();

signals:
    void ticked();
    void reducedMotionChanged();

private:
    QVariantAnimation m_animation;
    QPointer<MotionPreference> m_motion;
};

} // namespace corvella
