#pragma once

#include <QColor>
#include <QObject>
#include <QQmlEngine>

namespace corvella {

// The folder sheets' colours by the theme's brightness, and the frame's height rule for the views.
class FolderSheetLook : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit FolderSheetLook(QObject *parent = nullptr) : QObject(parent) {}

    Q_INVOKABLE static double maxHeight(double windowHeight, double bottomInset, double topInset, double heightFraction);

    // The sheet's own surface and its grip.
    Q_INVOKABLE static QColor surface(bool dark);
    Q_INVOKABLE static QColor grip(bool dark);
    // Titles and row labels; the accent teal of action rows and the fixed rows' tiles; grey captions.
    Q_INVOKABLE static QColor ink(bool dark);
    Q_INVOKABLE static QColor accent(bool dark);
    Q_INVOKABLE static QColor muted(bool dark);
    // A status colour for the banner: kind "error" or "success".
    Q_INVOKABLE static QColor status(const QString &kind, bool dark);
    Q_INVOKABLE static QColor statusFill(const QString &kind, bool dark);
    // A row tile and a selected row's background. A plain-tint row tints with its own colour; a folder row
    // uses the folder colour's accent pair.
    Q_INVOKABLE static QColor tileFill(const QColor &color, bool plainTint, bool dark);
    Q_INVOKABLE static QColor tileInk(const QColor &color, bool plainTint, bool dark);
    Q_INVOKABLE static QColor selectedFill(const QColor &color, bool plainTint, bool dark);
    // The folder colour's accent pair and the preview chip's border.
    Q_INVOKABLE static QColor accentBg(const QColor &color, bool dark);
    Q_INVOKABLE static QColor accentFg(const QColor &color, bool dark);
    Q_INVOKABLE static QColor chipBorder(const QColor &color, bool dark);
    // Icon cells of the edit sheet that are not chosen; the placeholder blocks; the footer divider.
    Q_INVOKABLE static QColor cellBorder(bool dark);
    Q_INVOKABLE static QColor cellFill(bool dark);
    Q_INVOKABLE static QColor skeleton(bool dark);
    Q_INVOKABLE static QColor divider(bool dark);
    // Line heights (factors of the font size) of texts that may hold Burmese, by the text's script: a row's
    // label, a banner's message and the edit sheet's preview name.
    Q_INVOKABLE static double rowLabelLineHeight(const QString &text);
    Q_INVOKABLE static double messageLineHeight(const QString &text);
    Q_INVOKABLE static double chipLineHeight(const QString &text);
    // The check mark on a chosen swatch.
    Q_INVOKABLE static QColor swatchCheck();
};

} // namespace corvella
