/*
 * Keeps the failure's code beside its description, which the base class holds as UTF-8.
 */
#include "host/dictation/dictation_error.h"

namespace corvella {

DictationError::DictationError(int code, const QString &description)
    : std::runtime_error(description.toStdString())
    , m_code(code)
{
}

DictationError::~DictationError() = default;

} // namespace corvella
