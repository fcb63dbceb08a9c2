/*
 * Trims names before judging them, so " Ann " equals a saved "Ann" and blanks alone cannot be
 * saved.
 */
#include "features/profile/profile_name_rules.h"

namespace corvella {

bool profileNameCanSave(const QString &text)
{
    return !text.trimmed().isEmpty();
}

bool profileNameIsDirty(const QString &text, const std::optional<QString> &savedName)
{
    return text.trimmed() != savedName.value_or(QString()).trimmed();
}

} // namespace corvella
