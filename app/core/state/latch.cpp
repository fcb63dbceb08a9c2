#include "core/state/latch.h"

namespace corvella {

void Latch::open()
{
    if (m_open)
        return;
    m_open = true;
    emit opened();
}

} // namespace corvella
