#pragma once

#include <QColor>
#include <QObject>
#include <QPointF>
#include <QQmlEngine>
#include <QVariantList>

namespace corvella {

// The tour's colours by the theme's brightness (the pictures' design tokens among them) and the places of
// the map story's nodes. The tour keeps its own teal palette in both themes; only these values change with
// the theme, never a size or a position.
class TourLook : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit TourLook(QObject *parent = nullptr) : QObject(parent) {}

    // A chip before (-1), at (0) or after (1) the current story.
    Q_INVOKABLE static QColor chipFill(int position, bool dark);
    Q_INVOKABLE static QColor chipBorder(int position, bool dark);
    Q_INVOKABLE static QColor chipIcon(int position, bool dark);
    // The current chip while the timer runs: the part already run, and the rest.
    Q_INVOKABLE static QColor chipRun();
    Q_INVOKABLE static QColor chipRest();

    // The stage's diagonal gradient, top left to bottom right.
    Q_INVOKABLE static QColor stageStart(bool dark);
    Q_INVOKABLE static QColor stageEnd(bool dark);

    // The pictures' tokens.
    Q_INVOKABLE static QColor cardFill(bool dark);
    Q_INVOKABLE static QColor accentBorder(bool dark);
    Q_INVOKABLE static QColor cardBorder(bool dark);
    Q_INVOKABLE static QColor pillBorder(bool dark);
    Q_INVOKABLE static QColor strongText(bool dark);
    Q_INVOKABLE static QColor mutedText(bool dark);
    Q_INVOKABLE static QColor accentText(bool dark);
    Q_INVOKABLE static QColor whereChipFill(bool dark);
    // The faint teal under an icon or a small pill.
    Q_INVOKABLE static QColor tint();
    Q_INVOKABLE static QColor dots(bool dark);
    Q_INVOKABLE static QColor liftShadow();
    Q_INVOKABLE static QColor glowRing();
    Q_INVOKABLE static QColor glowShadow();
    Q_INVOKABLE static QColor wave();
    Q_INVOKABLE static QColor done();
    Q_INVOKABLE static QColor tealTop();
    Q_INVOKABLE static QColor tealBottom();
    // The stripes of a drawn flag ("mm" or "th"), top to bottom: each a map of its "color" and its "share" of
    // the height in whole parts. Flags keep their colours in both themes.
    Q_INVOKABLE static QVariantList flagStripes(const QString &country);
    // Line height of the pictures' body texts.
    Q_INVOKABLE static double lineHeight(bool burmese);
    // The spoken quote of the record story, a little more open than other texts.
    Q_INVOKABLE static double quoteLineHeight(bool burmese);

    // The story's title and sentence under the stage, by the window (wide from 600) and the app language.
    // Line heights are factors of the font size.
    Q_INVOKABLE static int titleSize(bool wide, bool burmese);
    Q_INVOKABLE static double titleLineHeight(bool burmese);
    Q_INVOKABLE static double titleLetterSpacing(bool burmese);
    Q_INVOKABLE static int textSize(bool wide, bool burmese);
    Q_INVOKABLE static double textLineHeight(bool burmese);

    // The map story's branch colours (0 to-do, 1 suppliers, 2 prices): the text and border, and the fill.
    Q_INVOKABLE static QColor branchText(int branch, bool dark);
    Q_INVOKABLE static QColor branchFill(int branch, bool dark);
    // Where a node of the map sits on a card of that width.
    Q_INVOKABLE static QPointF mapCentre(double cardWidth);
    Q_INVOKABLE static QPointF mapBranch(double cardWidth, int branch);
    Q_INVOKABLE static QPointF mapLeaf(double cardWidth, int branch, int leaf);
};

} // namespace corvella
