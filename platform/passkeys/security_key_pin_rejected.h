#pragma once

#include <exception>
#include <optional>

namespace corvella {

// A security key that wants its PIN and was given none, or a wrong one. retriesLeft is what the key says is
// left before it locks itself.
class SecurityKeyPinRejected : public std::exception
{
public:
    explicit SecurityKeyPinRejected(std::optional<int> retriesLeft, bool pinGiven)
        : m_retriesLeft(retriesLeft)
        , m_pinGiven(pinGiven)
    {
    }

    std::optional<int> retriesLeft() const { return m_retriesLeft; }
    bool pinGiven() const { return m_pinGiven; }
    const char *what() const noexcept override { return "the security key refused the PIN"; }

private:
    std::optional<int> m_retriesLeft;
    bool m_pinGiven;
};

} // namespace corvella
