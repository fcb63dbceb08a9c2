#pragma once

#include <QColor>
#include <QQmlEngine>
#include <QQuickPaintedItem>
#include <QVariantList>

namespace corvella {

// The who-spoke sheet's timeline strip: the base colour under one stretch per timeline entry, each at least a
// pixel wide. stretches: maps of start, end (milliseconds) and colour. Repaints only when given a new list.
class StripPainter : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double totalMs READ totalMs WRITE setTotalMs NOTIFY stripChanged)
    Q_PROPERTY(QVariantList stretches READ stretches WRITE setStretches NOTIFY stripChanged)
    Q_PROPERTY(QColor baseColour READ baseColour WRITE setBaseColour NOTIFY stripChanged)

public:
    explicit StripPainter(QQuickItem *parent = nullptr);

    double totalMs() const { return m_totalMs; }
    void setTotalMs(double totalMs);
    QVariantList stretches() const { return m_stretches; }
    void setStretches(const QVariantList &stretches);
    QColor baseColour() const { return m_base; }
    void setBaseColour(const QColor &colour);
    void paint(QPainter *painter) override;

signals:
    void stripChanged();

private:
    double m_totalMs = 0;
    QVariantList m_stretches;
    QColor m_base;
};

} // namespace corvella
