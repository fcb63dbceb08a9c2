/*
 * Walks one list of key and text pairs in the order they were added, to look a text up or to list,
 * join or map them.
 */
#include "domain/mac/mac_labels.h"

namespace corvella {

QStringList MacLabels::keys() const
{
    QStringList keys;
    keys.reserve(m_entries.size());
    for (const auto &[key, text] : m_entries)
        keys << key;
    return keys;
}

QString MacLabels::text(const QString &key) const
{
    // The first match wins here, while toMap keeps the last text added under a repeated key.
    for (const auto &[entryKey, text] : m_entries) {
        if (entryKey == key)
            return text;
    }
    return QString();
}

QString MacLabels::joined() const
{
    QStringList texts;
    texts.reserve(m_entries.size());
    for (const auto &[key, text] : m_entries)
        texts << text;
    return texts.join(QLatin1Char('|'));
}

QVariantMap MacLabels::toMap() const
{
    QVariantMap map;
    for (const auto &[key, text] : m_entries)
        map.insert(key, text);
    return map;
}

} // namespace corvella
