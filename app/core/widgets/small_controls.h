#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QStringList>

namespace corvella {

// The spoken label of the step rail: the current step's label (the last one past the end), ", ", the step
// number capped at the number of steps, " / ", the number of steps, ". ", the status, and ". " and the
// trailing text when there is one.
QString progressRailAccessibleLabel(const QStringList &steps, int currentIndex, const QString &status,
                                    const QString &trailing);

// The helpers of the small controls for QML.
class SmallControls : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit SmallControls(QObject *parent = nullptr) : QObject(parent) {}

    Q_INVOKABLE static QString railAccessibleLabel(const QStringList &steps, int currentIndex, const QString &status,
                                                   const QString &trailing)
    {
        return progressRailAccessibleLabel(steps, currentIndex, status, trailing);
    }
    // The tooltip of the app bar's network icon for a status name ("blocked" or "offline").
    Q_INVOKABLE static QString offlineIconTooltip(const QString &status);
    // The avatar's initial, or an empty text when the name gives none.
    Q_INVOKABLE static QString avatarInitial(const QString &name);
};

} // namespace corvella
