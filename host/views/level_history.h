#pragma once

#include <QList>
#include <QObject>
#include <QQmlEngine>

namespace corvella {

// The level bars' memory: the last few microphone levels, newest last. A level is kept only when it differs
// from the one before, so the bars move at the pace the controller publishes and stand still while it repeats
// itself; the level the bars start with is not a reading and is not kept.
class LevelHistory : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double level READ level WRITE setLevel NOTIFY levelsChanged)
    Q_PROPERTY(int bars READ bars WRITE setBars NOTIFY levelsChanged)
    Q_PROPERTY(QList<qreal> heights READ heights NOTIFY levelsChanged)
    Q_PROPERTY(QList<qreal> opacities READ opacities NOTIFY levelsChanged)

public:
    static constexpr qreal kFullHeight = 20;
    static constexpr qreal kLowestHeight = 3;

    explicit LevelHistory(QObject *parent = nullptr);

    double level() const { return m_level; }
    void setLevel(double level);
    int bars() const { return m_bars; }
    void setBars(int bars);
    const QList<qreal> &history() const { return m_history; }
    // A new waveform: every bar at the lowest height; the level at this moment is not a reading.
    Q_INVOKABLE void restart();
    // One height per bar, left to right: bars without a level yet stand at the lowest height.
    QList<qreal> heights() const;
    // Faint at the left, almost full at the right.
    QList<qreal> opacities() const;

signals:
    void levelsChanged();

private:
    void trim();

    double m_level = 0;
    bool m_started = false;
    int m_bars = 10;
    QList<qreal> m_history;
};

} // namespace corvella
