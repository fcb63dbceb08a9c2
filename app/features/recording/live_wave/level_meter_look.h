#pragma once

#include <QColor>
#include <QObject>
#include <QQmlEngine>
#include <QStringList>

namespace corvella {

// What the level meter's view draws, worked out in C++: zones of a position, their colours and names, the
// scale's colours, the marker's place and the labels' line height. The names follow the app language.
class LevelMeterLook : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // "Too quiet", "Good", "Too loud" in the app language.
    Q_PROPERTY(QStringList zoneNames READ zoneNames NOTIFY textsChanged)
    // What assistive technology reads for the meter in each zone: "Microphone level: <zone name>".
    Q_PROPERTY(QStringList accessibleLabels READ accessibleLabels NOTIFY textsChanged)
    Q_PROPERTY(double goodFrom READ goodFrom CONSTANT)
    Q_PROPERTY(double loudFrom READ loudFrom CONSTANT)
public:
    explicit LevelMeterLook(QObject *parent = nullptr);

    QStringList zoneNames() const;
    QStringList accessibleLabels() const;
    static double goodFrom();
    static double loudFrom();

    // 0 too quiet, 1 good, 2 too loud.
    Q_INVOKABLE static int zoneOf(double position);
    Q_INVOKABLE static QColor zoneColor(int zone, bool dark);
    Q_INVOKABLE static QColor labelColor(bool dark);
    Q_INVOKABLE static QColor trackColor(bool dark);
    Q_INVOKABLE static QColor goodBandColor(bool dark);
    // The marker's left edge on a scale of the width: p × width − 2, kept inside the scale.
    Q_INVOKABLE static double markerX(double position, double width);
    // 1.6 for a label holding Burmese script, else 1.3.
    Q_INVOKABLE static double labelLineHeight(const QString &text);

signals:
    void textsChanged();
};

} // namespace corvella
