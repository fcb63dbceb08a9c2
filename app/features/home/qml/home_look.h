#pragma once

#include <QColor>
#include <QObject>
#include <QQmlEngine>

namespace corvella {

// The home screen's own colours by the theme's brightness; the ones it shares with the notes list come
// from NotesListLook.
class HomeLook : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit HomeLook(QObject *parent = nullptr) : QObject(parent) {}

    // The quick action's icon tile.
    Q_INVOKABLE static QColor accentTile(bool dark);
    // The how-it-works step's circle: the primary colour, a little stronger on dark.
    Q_INVOKABLE static QColor stepCircle(const QColor &primary, bool dark);
    // The grey bar that stands for the line under the greeting while it is not known.
    Q_INVOKABLE static QColor placeholderBar(bool dark);
    // The load-error notice's tint and its border.
    Q_INVOKABLE static QColor noticeFill(bool dark);
    Q_INVOKABLE static QColor noticeBorder(bool dark);
    Q_INVOKABLE static QColor notice();
    // The frame of the side column's cards: the divider at half strength.
    Q_INVOKABLE static QColor cardBorder(const QColor &divider);
};

} // namespace corvella
