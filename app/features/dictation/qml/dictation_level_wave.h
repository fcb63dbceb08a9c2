#pragma once

#include <QList>
#include <QQuickPaintedItem>

namespace corvella {

// The microphone test's wave: the last twelve levels the host sent, oldest at the left, as twelve small
// bars. It is its own item so that the thirty levels a second repaint only these bars. The level it starts
// with is not one the host sent during this test, so it is not drawn.
class DictationLevelWave : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double level READ level WRITE setLevel NOTIFY levelChanged)

public:
    static constexpr int kBars = 12;
    static constexpr double kResting = 0.08;
    static constexpr double kHeight = 18;
    static constexpr double kMinBar = 3;
    static constexpr double kBarWidth = 3;
    static constexpr double kGap = 2;

    explicit DictationLevelWave(QQuickItem *parent = nullptr);

    double level() const { return m_level; }
    void setLevel(double level);
    const QList<double> &levels() const { return m_levels; }

    // The level bar i shows (0 the leftmost): the held levels fill the right end, the rest rest.
    double shownLevel(int bar) const;
    static double barHeight(double level);
    static double barOpacity(int bar);

    void paint(QPainter *painter) override;
    void componentComplete() override;

signals:
    void levelChanged();

private:
    double m_level = 0;
    bool m_complete = false;
    QList<double> m_levels;
};

} // namespace corvella
