#pragma once

#include <QColor>
#include <QObject>
#include <QQmlEngine>

namespace corvella {

// The mind map's own colours by the theme's brightness: the page and its dots, the links, the kinds of item,
// the root card, the hit and selected borders and the minimap's.
class NoteMapLook : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit NoteMapLook(QObject *parent = nullptr) : QObject(parent) {}

    Q_INVOKABLE static QColor page(bool dark);
    Q_INVOKABLE static QColor dots(bool dark);
    Q_INVOKABLE static QColor link(bool dark);
    // The colour of a kind of item by its name; the neutral one for kinds without a colour of their own.
    Q_INVOKABLE static QColor kind(const QString &kindName, bool dark);
    // The kind's icon.
    Q_INVOKABLE static QString kindIcon(const QString &kindName);
    // Whether the kind's header is drawn in its colour (decisions, action items, open questions).
    Q_INVOKABLE static bool kindHasColour(const QString &kindName);
    Q_INVOKABLE static QColor rootFill(bool dark);
    Q_INVOKABLE static QColor rootBorder(bool dark);
    Q_INVOKABLE static QColor rootTitle(bool dark);
    Q_INVOKABLE static QColor cardBorder(bool dark, bool leaf);
    Q_INVOKABLE static QColor hitBorder();
    Q_INVOKABLE static QColor selectedBorder();
    Q_INVOKABLE static QColor overviewMark();
    Q_INVOKABLE static QColor overviewFrame(bool dark);
    Q_INVOKABLE static QColor overviewBox(bool dark);
    Q_INVOKABLE static QColor toastFill(bool dark);
    Q_INVOKABLE static QColor toastText(bool dark);
    // The map of all notes: a card's border (selected, then a hit, then the focus note), the focus note's fill,
    // and the links' plain and focused colours.
    Q_INVOKABLE static QColor constellationBorder(bool dark, bool selected, bool hit, bool focus);
    Q_INVOKABLE static QColor constellationFocusFill(bool dark);
    Q_INVOKABLE static QColor constellationLine(bool dark);
    Q_INVOKABLE static QColor constellationAccent(bool dark);
    // The scrim under the controls sheet.
    Q_INVOKABLE static QColor scrim();
};

} // namespace corvella
