#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace corvella {

// The colours of the desktop settings panes that keep their value in both themes: the shortcut key cap while
// it listens, and the line that says why a combination was refused.
class MacSettingsLook : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit MacSettingsLook(QObject *parent = nullptr);

    Q_INVOKABLE static QColor recordingAccent();
    Q_INVOKABLE static QColor refusal();
};

} // namespace corvella
