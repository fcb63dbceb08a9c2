#pragma once

#include "domain/notes/models/note.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace corvella {

// The kinds of overview item on a map, in map order; the names go into leaf ids.
enum class MapLeafKind { decision, action, question, keyPoint, takeaway, qa, quote };

QString mapLeafKindName(MapLeafKind kind);
const QList<MapLeafKind> &mapLeafKinds();

// One overview item on the mind map. Its id is "<kind name>:<index>", the index counting blank items of its
// section too, so that it names the same stored item whatever else is blank.
struct MapLeaf
{
    QString id;
    MapLeafKind kind = MapLeafKind::decision;
    QString text; // trimmed; a Q&A item's question
    std::optional<QString> owner; // an action item's, when not blank
    std::optional<QString> answer; // a Q&A item's, when not blank
    std::optional<QString> itemId; // an action item's own id, for adding it to the to-dos

    bool operator==(const MapLeaf &other) const = default;
};

// One hub: an outline heading ("outline:<i>"), a topic group ("topic:<i>", "topic:other") or a list of one
// kind ("list:<kind name>").
struct MapBranch
{
    QString id;
    QString label;
    bool isTopic = false;
    std::optional<MapLeafKind> kind; // list hubs only
    bool isOther = false;
    std::optional<qint64> startMs; // where the heading starts in the recording
    QList<MapLeaf> leaves;

    bool operator==(const MapBranch &other) const = default;
};

// One note as a mind map: the title at the root, its hubs in display order.
struct NoteMapModel
{
    bool grouped = false;
    QString rootTitle;
    QList<MapBranch> branches;
    int topicCount = 0;
    int leafCount = 0;

    bool isEmpty() const { return branches.isEmpty(); }

    // Every non-blank item of one kind, in section order; none without an extraction.
    static QList<MapLeaf> list(const std::optional<OverviewExtraction> &extraction, MapLeafKind kind);
    // The item of the kind at the index of its section; none when it is blank or missing.
    static std::optional<MapLeaf> leafAt(const std::optional<OverviewExtraction> &extraction, MapLeafKind kind,
        qint64 index);
};

// Spreads the decisions, action items and questions over the note's topics when its grouping holds, else gives
// each kind a hub of its own beside the outline's headings.
NoteMapModel buildNoteMap(const Note &note, const std::function<QString(MapLeafKind)> &kindLabel,
    const QString &otherLabel, const QString &fallbackTitle);

} // namespace corvella
