#pragma once

#include <QPointF>
#include <QQmlEngine>
#include <QQuickItem>
#include <QString>

namespace corvella {

// The pointer over a map's empty space: presses, drags and releases as raw events (so that the screen can
// tell a double tap from a drag itself), and wheel events turned into a zoom about the pointer or a pan, as
// the wheel setting and the event's source say.
class MapPointerArea : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    // "auto", "zoom" or "pan".
    Q_PROPERTY(QString wheel MEMBER m_wheel NOTIFY wheelChanged)
public:
    explicit MapPointerArea(QQuickItem *parent = nullptr);

signals:
    void wheelChanged();
    void pressed();
    // The pointer moved by delta while pressed.
    void dragged(QPointF delta);
    void released(QPointF point);
    void zoomRequested(QPointF point, double factor);
    void panRequested(QPointF delta);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    QString m_wheel = QStringLiteral("auto");
    QPointF m_last;
};

} // namespace corvella
