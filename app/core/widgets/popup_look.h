#pragma once

#include <QColor>
#include <QObject>
#include <QQmlEngine>

namespace corvella {

// The disc and icon colours of an icon badge.
struct IconDiscColors
{
    Q_GADGET
    Q_PROPERTY(QColor disc MEMBER disc CONSTANT)
    Q_PROPERTY(QColor icon MEMBER icon CONSTANT)
public:
    QColor disc;
    QColor icon;
    bool operator==(const IconDiscColors &other) const { return disc == other.disc && icon == other.icon; }
};

// The look shared by sheets and dialogs: the card colour, the pill buttons of popups, and the badge colours.
// Colour pairs follow the theme's brightness.
class PopupLook : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // The kinds of standard button a popup turns into pills.
    enum ButtonType { Filled, Outlined, TextButton };
    Q_ENUM(ButtonType)

    explicit PopupLook(QObject *parent = nullptr) : QObject(parent) {}

    Q_INVOKABLE static QColor cardColor(bool dark);
    Q_INVOKABLE static QColor accent(bool dark);
    // Disc and icon colour of a tone (DialogStyle.Tone).
    Q_INVOKABLE static corvella::IconDiscColors colorsFor(int tone, bool dark);

    // Popup pills: fill and ink by button type, brightness and enabled state.
    Q_INVOKABLE static QColor buttonBackground(int type, bool dark, bool enabled);
    Q_INVOKABLE static QColor buttonForeground(int type, bool dark, bool enabled);
    Q_INVOKABLE static QColor buttonOutline(int type, bool dark);
    Q_INVOKABLE static double buttonOutlineWidth(int type);

    // Line heights of popup titles and bodies: taller for Burmese script.
    Q_INVOKABLE static double titleLineHeight(const QString &text);
    Q_INVOKABLE static double bodyLineHeight(const QString &text);
    Q_INVOKABLE static QColor bodyColor(bool dark);
};

} // namespace corvella
