/*
 * Converts between the stored JSON text and the list of entries. Reading tells text that is no
 * array, which sets undecodable, from an array with bad elements, which are passed over; an empty
 * array is thus a valid, empty list.
 */
#include "domain/dictation/models/dictation_local_list.h"

#include "core/models/ordered_json.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

namespace corvella {

DictationLocalList DictationLocalList::read(const QByteArray &text)
{
    DictationLocalList list;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray()) {
        list.undecodable = true;
        return list;
    }
    for (const QJsonValue &value : document.array()) {
        if (!value.isObject())
            continue;
        if (std::optional<DictationEntry> entry = DictationEntry::fromLocal(value.toObject()))
            list.entries.append(std::move(*entry));
    }
    return list;
}

QByteArray DictationLocalList::write(const QList<DictationEntry> &entries)
{
    QList<QByteArray> objects;
    // The cut falls at the end of the list, so with newest first 205 entries lose their 5 oldest.
    for (qsizetype i = 0; i < entries.size() && i < maxEntries; ++i)
        objects.append(entries.at(i).toLocal());
    return OrderedJsonObject::array(objects);
}

} // namespace corvella
