#pragma once

#include <QColor>
#include <QList>
#include <QQmlEngine>
#include <QQuickPaintedItem>
#include <QVariantList>

namespace corvella {

// The celebration burst the practice view lays over a good score: 22 dots and bars flying out from the
// centre and fading at the end. It repaints when its progress moves; new colours alone wait for the next tick.
class BurstPainter : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    // The animation's curved value, 0 to 1.
    Q_PROPERTY(qreal progress READ progress WRITE setProgress NOTIFY progressChanged)
    Q_PROPERTY(QVariantList colours READ colours WRITE setColours NOTIFY coloursChanged)

public:
    explicit BurstPainter(QQuickItem *parent = nullptr);

    qreal progress() const { return m_progress; }
    void setProgress(qreal progress);
    QVariantList colours() const;
    void setColours(const QVariantList &colours);

    void paint(QPainter *painter) override;

signals:
    void progressChanged();
    void coloursChanged();

private:
    qreal m_progress = 0;
    QList<QColor> m_colours;
};

} // namespace corvella
