#pragma once

#include <QColor>
#include <QQuickPaintedItem>

namespace corvella {

// The dock chip's progress ring: the whole circle in the track colour, then the played arc clockwise from
// the top with round ends.
class RingPainter : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double progress READ progress WRITE setProgress NOTIFY appearanceChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY appearanceChanged)
    Q_PROPERTY(QColor trackColor READ trackColor WRITE setTrackColor NOTIFY appearanceChanged)

public:
    static constexpr double kStroke = 3.0;

    explicit RingPainter(QQuickItem *parent = nullptr);

    double progress() const { return m_progress; }
    void setProgress(double progress);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    QColor trackColor() const { return m_track; }
    void setTrackColor(const QColor &color);

    void paint(QPainter *painter) override;

signals:
    void appearanceChanged();

private:
    double m_progress = 0;
    QColor m_color;
    QColor m_track;
};

} // namespace corvella
