/*
 * Holds the overlay's fixed palette as static functions and offers it to QML as a singleton. The
 * properties are constant, so bindings need no change signal, and a colour that varied at run time
 * would not reach them. C++ code can call the same functions without an instance. tone() picks
 * from these functions too, so changing an entry also changes the icons that use it.
 */
#pragma once

#include <QColor>
#include <QObject>
#include <QQmlEngine>

namespace corvella {

// The dictation overlay's colours. The overlay is a dark pill over whatever lies beneath, in light and dark
// alike, so its colours keep their values in both themes.
class DictationOverlayLook : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor surface READ surface CONSTANT)
    Q_PROPERTY(QColor outline READ outline CONSTANT)
    Q_PROPERTY(QColor recording READ recording CONSTANT)
    Q_PROPERTY(QColor accent READ accent CONSTANT)
    Q_PROPERTY(QColor tagFill READ tagFill CONSTANT)
    Q_PROPERTY(QColor warning READ warning CONSTANT)
    Q_PROPERTY(QColor success READ success CONSTANT)
    Q_PROPERTY(QColor refusal READ refusal CONSTANT)
    Q_PROPERTY(QColor text READ text CONSTANT)
    Q_PROPERTY(QColor cardText READ cardText CONSTANT)
    Q_PROPERTY(QColor secondaryText READ secondaryText CONSTANT)
    Q_PROPERTY(QColor muted READ muted CONSTANT)
    Q_PROPERTY(QColor buttonFill READ buttonFill CONSTANT)
    Q_PROPERTY(QColor shimmerDim READ shimmerDim CONSTANT)
    Q_PROPERTY(QColor dot READ dot CONSTANT)

public:
    // The QML engine creates the singleton through this constructor, so it must stay callable
    // without arguments.
    explicit DictationOverlayLook(QObject *parent = nullptr) : QObject(parent) {}

    // The float form takes channels from 0 to 1: 0.11 is about 28 of 255, an opaque near-black.
    static QColor surface() { return QColor::fromRgbF(0.11f, 0.11f, 0.11f); }
    static QColor outline() { return QColor::fromRgbF(1, 1, 1, 0.08f); }
    static QColor recording() { return QColor(242, 107, 91); }
    static QColor accent() { return QColor(45, 179, 181); }
    // The accent's own channels at alpha 41 of 255, about 16 %; a change to accent() has to be
    // repeated here.
    static QColor tagFill() { return QColor(45, 179, 181, 41); }
    static QColor warning() { return QColor(244, 177, 62); }
    static QColor success() { return QColor(74, 222, 128); }
    static QColor refusal() { return QColor(255, 149, 0); }
    static QColor text() { return Qt::white; }
    static QColor cardText() { return QColor::fromRgbF(1, 1, 1, 0.9f); }
    static QColor secondaryText() { return QColor::fromRgbF(1, 1, 1, 0.55f); }
    static QColor muted() { return QColor::fromRgbF(1, 1, 1, 0.6f); }
    static QColor buttonFill() { return QColor::fromRgbF(1, 1, 1, 0.15f); }
    // Equal to secondaryText() but a separate entry, so either can change alone.
    static QColor shimmerDim() { return QColor::fromRgbF(1, 1, 1, 0.55f); }
    static QColor dot() { return QColor::fromRgbF(1, 1, 1, 0.6f); }
    // An icon's colour by its tone ("accent", "success", "muted", "warning", "refusal").
    Q_INVOKABLE static QColor tone(const QString &name);
};

} // namespace corvella
