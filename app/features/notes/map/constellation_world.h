#pragma once

#include "domain/note_maps/constellation_layout.h"
#include "domain/note_maps/constellation_model.h"
#include "domain/note_maps/map_view.h"

#include <QHash>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

namespace corvella {

struct ConstellationNeighbour
{
    QString id;
    double similarity = 0;
    double strength = 0;
};

// A labelled group: a cluster of linked notes, or cluster -1 for the notes without a link.
struct ConstellationGroup
{
    int cluster = -1;
    int count = 0;
    QString name;
    QRectF rect;
};

// What every drawing of the constellation is read from, recomputed from the model and layout on each build:
// the cards' world rectangles, each note's links strongest first, the titles and the groups.
struct ConstellationWorld
{
    QHash<QString, QRectF> boxes;
    QList<std::pair<QString, QRectF>> orderedBoxes; // in node order
    QHash<QString, QList<ConstellationNeighbour>> neighbours;
    QHash<QString, QString> titles;
    QList<ConstellationGroup> groups;
};

ConstellationWorld constellationWorldOf(const ConstellationModel &model, const ConstellationLayout &layout,
    const QHash<QString, QSizeF> &measured);

// Whether a card lies outside the focus set of `focus` (the note and its linked notes), read by every card
// without building that set; never while nothing is in focus.
bool constellationOutOfFocus(const ConstellationWorld &world, const QString &focus, const QString &id);

// The nodes whose title holds the trimmed find text, ignoring case, in node order; none for a blank text.
QStringList constellationHits(const ConstellationModel &model, const QString &findText);

// A group name's and count's sizes in world units at a zoom, and the height a group label takes above its group.
double constellationNameSize(double zoom);
double constellationCountSize(double zoom);
// lineRatio is how much taller the label's lines stand than Latin text's (above 1 in a script with taller lines,
// such as Burmese); below 1 counts as 1.
double constellationNameRoom(double zoom, double lineRatio = 1);
// The label's lines without the gap: what lineRatio compares a measured label's height with.
double constellationNameLines(double zoom);

// The group label's rectangle above a group: at least 160 wide and centred, its bottom 14 above the group.
QRectF constellationLabelRect(const QRectF &group, double height);

// The view the map fits itself to until the user moves it, and the world's bounds with the room of the group
// names above the cards. Narrow, the first view shows one group (cluster 0's, else the first) rather than all.
struct ConstellationFit
{
    MapView view;
    QRectF bounds;
};
ConstellationFit constellationFit(const ConstellationWorld &world, QSizeF screen, const MapInsets &insets, bool narrow,
    double lineRatio = 1);

// The view that frames a group's rectangle together with its name above it.
MapView constellationGroupView(const QRectF &group, QSizeF screen, const MapInsets &insets, double lineRatio = 1);

// "Very close", "Close" or "Related" by a link's strength.
QString constellationCloseness(double strength);
// "<closeness> in meaning · <percent>% alike".
QString constellationNeighbourLine(const ConstellationNeighbour &neighbour);

// What assistive technology calls the map: its notes, links and groups, else the screen's title.
QString constellationAccessibleName(const ConstellationModel &model);

// The layout's gaps, closer on a narrow screen.
ConstellationGaps constellationGaps(bool narrow);

// Whether an id has the shape of a note's (a UUID): only such an id goes into a note's address.
bool isNoteIdShape(const QString &id);

// The bar's line under the title; empty while the map is not drawable.
QString constellationSummary(const ConstellationModel &model);

} // namespace corvella
