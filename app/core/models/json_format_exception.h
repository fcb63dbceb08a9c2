#pragma once

#include <QString>
#include <stdexcept>

namespace corvella {

// A row (or a value inside it) does not have the shape its record needs: a required key is missing or a key
// holds the wrong JSON type. Distinct from transport and backend failures, so that readers of cached rows can
// skip the row and other readers can report it. The message names the key, never its value.
class JsonFormatException : public std::runtime_error
{
public:
    explicit JsonFormatException(const QString &message)
        : std::runtime_error(message.toStdString())
    { }
};

} // namespace corvella
