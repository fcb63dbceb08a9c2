#include "domain/note_maps/mulberry32.h"

namespace corvella {

double Mulberry32::next()
{
    // All in unsigned 32-bit arithmetic: products and sums wrap.
    m_state += 0x6D2B79F5u;
    std::uint32_t t = (m_state ^ (m_state >> 15)) * (m_state | 1u);
    t ^= t + (t ^ (t >> 7)) * (t | 61u);
    return double(t ^ (t >> 14)) / 4294967296.0;
}

} // namespace corvella
