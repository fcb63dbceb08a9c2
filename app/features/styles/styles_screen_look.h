#pragma once

#include <QColor>
#include <QObject>
#include <QQmlEngine>
#include <QString>

namespace corvella {

// The colours of the "My Styles" screen. The level marks keep their colour in both themes (only the shades
// drawn from them follow the theme); the accent, which marks the selected, the default and the added state,
// and the destructive colour of a removal differ by theme.
class StylesScreenLook : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit StylesScreenLook(QObject *parent = nullptr) : QObject(parent) {}

    // The colour of a level key ("LOW", "MEDIUM", "HIGH"); any other key is a level outside the table.
    Q_INVOKABLE static QColor levelColour(const QString &key);
    Q_INVOKABLE static QColor accent(bool dark);
    Q_INVOKABLE static QColor destructive(bool dark);
    // The check mark on a filled catalogue toggle.
    Q_INVOKABLE static QColor onAccent(bool dark);
};

} // namespace corvella
