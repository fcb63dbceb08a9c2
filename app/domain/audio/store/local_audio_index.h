#pragma once

#include "domain/audio/store/local_audio_entry.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QStringList>

#include <optional>

namespace corvella {

// The entries of the local audio store by note id, in the order their notes were first added; replacing the
// entry of a note keeps its place.
class LocalAudioIndex
{
public:
    // Reads index.json: a missing or null "entries" gives no entries; "version" is not looked at. Throws
    // LocalAudioIndexError when the text is not a JSON object, "entries" is not an array, or any element
    // cannot be read: one bad entry spoils the whole file.
    static LocalAudioIndex fromJson(const QByteArray &json);
    // {"version":1,"entries":[...]} without whitespace.
    QByteArray toJson() const;

    bool isEmpty() const { return m_order.isEmpty(); }
    qsizetype size() const { return m_order.size(); }
    bool contains(const QString &noteId) const { return m_entries.contains(noteId); }
    std::optional<LocalAudioEntry> value(const QString &noteId) const;
    // Adds the entry, or replaces the note's entry in its place.
    void put(const LocalAudioEntry &entry);
    // The removed entry, if there was one.
    std::optional<LocalAudioEntry> take(const QString &noteId);
    void clear();

    QList<LocalAudioEntry> entries() const;
    qint64 totalBytes() const;

private:
    QStringList m_order;
    QHash<QString, LocalAudioEntry> m_entries;
};

} // namespace corvella
