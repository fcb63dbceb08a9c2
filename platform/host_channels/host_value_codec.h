#pragma once

#include <QByteArray>
#include <QVariant>

#include <stdexcept>

namespace corvella {

// A value that cannot cross a host channel: a type outside the channel's set, a map key that is not a string, an
// integer beyond 64 bits. Raised at the sender, before anything is sent.
class HostValueTypeError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Bytes that do not hold one whole value of the channel's set.
class HostValueDecodeError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The values that cross between the app and the host program: null, bool, 64-bit integers, doubles, strings,
// bytes, lists, and maps with string keys, nested. Integers and doubles are kept apart (1 and 1.0 arrive as
// what was sent), an empty map stays a map and null stays null. Decoded integers are qlonglong, maps
// QVariantMap, lists QVariantList.
class HostValueCodec
{
public:
    // Nesting deeper than this is refused both ways, so that a hostile message cannot exhaust the stack.
    static constexpr int maxDepth = 64;

    static QByteArray encode(const QVariant &value);
    static QVariant decode(const QByteArray &bytes);
};

} // namespace corvella
