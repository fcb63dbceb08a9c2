#pragma once

#include <QJsonObject>
#include <QString>

namespace corvella {

// A note an answer drew on (an element of a message's "note_sources", camel-case keys). A blank title reads
// as "Untitled" in the language of the moment it is read; "similarity" may come along and is not kept.
struct NoteSource
{
    QString noteId;
    QString title;

    static NoteSource fromJson(const QJsonObject &object);
    bool operator==(const NoteSource &other) const = default;
};

} // namespace corvella
