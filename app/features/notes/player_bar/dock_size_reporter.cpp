#include "features/notes/player_bar/dock_size_reporter.h"

namespace corvella {

bool DockSizeReporter::laidOut(QSizeF size)
{
    if (m_last && m_last->width() == size.width() && m_last->height() == size.height())
        return false;
    m_last = size;
    return true;
}

} // namespace corvella
