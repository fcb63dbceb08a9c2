/*
 * Keeps the entries in memory and converts them to and from the JSON text of the index. A list of
 * note ids holds the order and a hash holds the entries, because the hash alone has no dependable
 * order. The two must name the same ids, so each change goes through put, take or clear, which
 * update both. Parsing also builds its result through put.
 */
#include "domain/audio/store/local_audio_index.h"

#include "core/models/ordered_json.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

namespace corvella {

LocalAudioIndex LocalAudioIndex::fromJson(const QByteArray &json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        throw LocalAudioIndexError(("not JSON: " + error.errorString()).toStdString());
    if (!document.isObject())
        throw LocalAudioIndexError("not a JSON object");
    LocalAudioIndex index;
    const QJsonValue entries = document.object().value(QStringLiteral("entries"));
    // An absent list is a valid empty index, whereas a list of the wrong type is an error.
    if (entries.isUndefined() || entries.isNull())
        return index;
    if (!entries.isArray())
        throw LocalAudioIndexError("\"entries\" is not an array");
    for (const QJsonValue &element : entries.toArray()) {
        if (!element.isObject())
            throw LocalAudioIndexError("an entry is not an object");
        // When two elements carry the same note id, the later one's data wins but stays in the
        // place of the first.
        index.put(LocalAudioEntry::fromJson(element.toObject()));
    }
    return index;
}

QByteArray LocalAudioIndex::toJson() const
{
    QList<QByteArray> entries;
    entries.reserve(m_order.size());
    // Walking the id list keeps the written order equal to the order in memory, so a save and
    // reload does not shuffle entries.
    for (const QString &noteId : m_order)
        entries.append(m_entries.value(noteId).toJson());
    return OrderedJsonObject()
        .integer(QStringLiteral("version"), 1)
        .raw(QStringLiteral("entries"), OrderedJsonObject::array(entries))
        .toJson();
}

std::optional<LocalAudioEntry> LocalAudioIndex::value(const QString &noteId) const
{
    const auto found = m_entries.constFind(noteId);
    if (found == m_entries.cend())
        return std::nullopt;
    return *found;
}

void LocalAudioIndex::put(const LocalAudioEntry &entry)
{
    // Must be tested before the insert below; afterwards the id would be found in every case and
    // new notes would never enter the order.
    if (!m_entries.contains(entry.noteId))
        m_order.append(entry.noteId);
    m_entries.insert(entry.noteId, entry);
}

std::optional<LocalAudioEntry> LocalAudioIndex::take(const QString &noteId)
{
    const auto found = m_entries.find(noteId);
    if (found == m_entries.end())
        return std::nullopt;
    // Copied first, because erasing ends the life of the element the iterator points to.
    LocalAudioEntry entry = *found;
    m_entries.erase(found);
    m_order.removeOne(noteId);
    return entry;
}

void LocalAudioIndex::clear()
{
    m_order.clear();
    m_entries.clear();
}

QList<LocalAudioEntry> LocalAudioIndex::entries() const
{
    QList<LocalAudioEntry> list;
    list.reserve(m_order.size());
    for (const QString &noteId : m_order)
        list.append(m_entries.value(noteId));
    return list;
}

qint64 LocalAudioIndex::totalBytes() const
{
    qint64 total = 0;
    // Order does not matter for a sum, so the hash is walked directly.
    for (const LocalAudioEntry &entry : m_entries)
        total += entry.bytes;
    return total;
}

} // namespace corvella
