#pragma once

#include <stdexcept>

namespace corvella {

// The chosen file is gone or empty: nothing can be sent.
class ImportFileGone : public std::runtime_error
{
public:
    ImportFileGone()
        : std::runtime_error("the chosen file is gone or empty")
    { }
};

} // namespace corvella
