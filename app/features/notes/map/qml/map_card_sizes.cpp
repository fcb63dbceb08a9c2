/*
 * Collects reported card sizes by id and moves them into the stored sizes in one batch from the
 * event loop.
 */
#include "features/notes/map/qml/map_card_sizes.h"

#include <QTimer>

namespace corvella {

void MapCardSizes::report(const QString &id, QSizeF size)
{
    if (size.isEmpty())
        return;
    const auto stored = m_measured.constFind(id);
    if (stored != m_measured.cend() && *stored == size) {
        // An earlier, different report may still be waiting; the card is back at its stored size,
        // so that one must not be applied.
        m_pending.remove(id);
        return;
    }
    m_pending.insert(id, size);
    if (m_scheduled)
        return;
    m_scheduled = true;
    QTimer::singleShot(0, this, &MapCardSizes::apply);
}

void MapCardSizes::apply()
{
    m_scheduled = false;
    bool renewed = false;
    for (auto it = m_pending.cbegin(); it != m_pending.cend(); ++it) {
        const auto stored = m_measured.constFind(it.key());
        if (stored == m_measured.cend() || *stored != it.value()) {
            m_measured.insert(it.key(), it.value());
            renewed = true;
        }
    }
    // Emptied before the signal, so a report made in answer to it starts a new batch.
    m_pending.clear();
    if (renewed)
        emit changed();
}

} // namespace corvella
