#pragma once

#include <QColor>
#include <QObject>
#include <QQmlEngine>

namespace corvella {

// The vocabulary list's own colours by the theme's brightness: the amber of warnings and notes, the red of
// Remove, the teal of a term learned from a fix and the muted fills of placeholders and the footer.
class VocabularyLook : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit VocabularyLook(QObject *parent = nullptr) : QObject(parent) {}

    // The border of a row whose term looks too common: the amber at 45 %.
    Q_INVOKABLE static QColor tooCommonBorder();
    // The warning line under such a term.
    Q_INVOKABLE static QColor warning(bool dark);
    // The text and fill of the offline note and of the full footer.
    Q_INVOKABLE static QColor noticeText(bool dark);
    Q_INVOKABLE static QColor noticeFill(bool dark);
    // The footer while there is room: a light wash of the muted text colour.
    Q_INVOKABLE static QColor mutedNoteFill(const QColor &muted, bool dark);
    // Remove.
    Q_INVOKABLE static QColor remove(bool dark);
    // The source pill: neutral (the muted colour) for a term the user typed, teal for any other.
    Q_INVOKABLE static QColor pillText(bool manual, const QColor &muted, bool dark);
    Q_INVOKABLE static QColor pillFill(bool manual, const QColor &muted, bool dark);
    // The bars of the placeholder list.
    Q_INVOKABLE static QColor skeletonBar(bool dark);
    // A colour at 40 %, for an action that is offered but cannot be used now.
    Q_INVOKABLE static QColor inert(const QColor &color);
};

} // namespace corvella
