#pragma once

// The append sheet's colours that differ between the light and the dark theme, and its fixed ones.

#include <QColor>
#include <QObject>
#include <QQmlEngine>

namespace corvella {

class AppendSheetLook : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    Q_INVOKABLE static QColor panel(bool dark);
    Q_INVOKABLE static QColor recordingRed() { return QColor::fromRgba(0xFFEF4444); }
    Q_INVOKABLE static QColor pausedAmber() { return QColor::fromRgba(0xFFF59E0B); }
    // A round action's disc and ring: the colour at 10 % and 25 %.
    Q_INVOKABLE static QColor actionFill(const QColor &color);
    Q_INVOKABLE static QColor actionRing(const QColor &color);
    Q_INVOKABLE static QColor timeChip(bool dark);
};

} // namespace corvella
