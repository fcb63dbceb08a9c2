/*
 * Raises the value before signalling, so listeners read the new one.
 */
#include "core/state/request_counter.h"

namespace corvella {

void RequestCounter::bump()
{
    ++m_value;
    emit valueChanged();
}

} // namespace corvella
