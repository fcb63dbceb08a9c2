#pragma once

// The colours and line heights of note cards, their placeholders, source marks and transcription steps; each
// colour pair follows the theme's brightness.

#include <QColor>
#include <QObject>
#include <QQmlEngine>

namespace corvella {

class NoteCardLook : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // NotePillTone, for views.
    enum Tone { Teal, Slate, Red, Green };
    Q_ENUM(Tone)

    explicit NoteCardLook(QObject *parent = nullptr) : QObject(parent) {}

    Q_INVOKABLE static QColor toneColor(int tone, bool dark);
    // A pill's text and mark: the tone's colour, a little see-through on dark.
    Q_INVOKABLE static QColor pillInk(int tone, bool dark);
    Q_INVOKABLE static QColor pillFill(int tone, bool dark);
    Q_INVOKABLE static QColor teal(bool dark) { return toneColor(Teal, dark); }
    Q_INVOKABLE static QColor muted(bool dark);
    Q_INVOKABLE static QColor amber(bool dark);

    Q_INVOKABLE static QColor cardFill(bool selected, bool dark, const QColor &primary);
    // Selected: the teal; under the pointer: the other teal of the pair; else the quiet border.
    Q_INVOKABLE static QColor cardBorder(bool selected, bool hovered, bool dark);
    Q_INVOKABLE static double cardBorderWidth(bool selected) { return selected ? 1.5 : 1; }
    Q_INVOKABLE static QColor hoverShadow(bool dark);
    Q_INVOKABLE static QColor quietBorder(bool dark);
    Q_INVOKABLE static QColor placeholderFill(bool dark);
    Q_INVOKABLE static QColor placeholderBlock(bool dark) { return quietBorder(dark); }
    Q_INVOKABLE static QColor selectBoxBorder(bool selected, bool dark);

    Q_INVOKABLE static QColor categoryFill(bool dark);
    Q_INVOKABLE static QColor categoryInk(bool dark);
    Q_INVOKABLE static QColor sourceChipFill(bool dark);
    Q_INVOKABLE static QColor sourceChipBorder(bool dark);
    // The hue of a folder mark whose folder gives no colour; the view tints it for the theme like any folder's.
    Q_INVOKABLE static QColor folderWithoutColor() { return QColor::fromRgba(0xFF3C5872); }

    // Transcription steps.
    Q_INVOKABLE static QColor stepPendingRing(bool dark);
    Q_INVOKABLE static QColor stepAccent() { return QColor::fromRgba(0xFF36B7B9); }
    Q_INVOKABLE static QColor stepErrorIcon() { return QColor::fromRgba(0xFFEF4444); }
    Q_INVOKABLE static QColor stepErrorLabel(bool dark);
    Q_INVOKABLE static QColor stepActiveLabel(bool dark);

    // Line heights as factors of the font size (views multiply by the pixel size and set a fixed height), taller
    // when the text holds Burmese script.
    Q_INVOKABLE static double pillLineHeight(const QString &text);
    Q_INVOKABLE static double titleLineHeight(const QString &text);
    Q_INVOKABLE static double previewLineHeight(const QString &text);

    // The last line of a placeholder card, as a share of the card's width, by the card's position.
    Q_INVOKABLE static double placeholderLineFraction(int index);
};

} // namespace corvella
