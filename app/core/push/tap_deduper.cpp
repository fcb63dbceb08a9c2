/*
 * Filters repeated message ids through an arrival-ordered list; a 21st id evicts the oldest, which
 * then counts as new.
 */
#include "core/push/tap_deduper.h"

namespace corvella {

bool TapDeduper::firstTime(const QString &messageId)
{
    if (messageId.isEmpty())
        return true;
    if (m_ids.contains(messageId))
        return false;
    m_ids.append(messageId);
    if (m_ids.size() > kCapacity)
        m_ids.removeFirst();
    return true;
}

} // namespace corvella
