#pragma once

#include <cstdint>

namespace corvella {

// A small deterministic generator (mulberry32) over a 32-bit state: the same seed always gives the same
// numbers, so that a layout drawn from it is the same every time.
class Mulberry32
{
public:
    explicit Mulberry32(std::uint32_t seed) : m_state(seed) {}

    // The next number in [0, 1).
    double next();

private:
    std::uint32_t m_state;
};

} // namespace corvella
