/*
 * Holds a boolean that has a value even without a profile: none falls back to the one given at
 * construction. The providers differ only in that fallback.
 */
#include "domain/profile/staff/profile_flag.h"

namespace corvella {

ProfileFlag::ProfileFlag(bool withoutProfile, QObject *parent)
    : QObject(parent)
    , m_withoutProfile(withoutProfile)
    , m_value(withoutProfile)
{
}

void ProfileFlag::set(std::optional<bool> value)
{
    const bool next = value.value_or(m_withoutProfile);
    // With fallback true, going from none to true emits nothing.
    if (m_value == next)
        return;
    m_value = next;
    emit valueChanged();
}

const Provider<ProfileFlag> todoAutoAddProvider{"todoAutoAddProvider", [](ProviderScope &) { return std::make_unique<ProfileFlag>(false); }};
const Provider<ProfileFlag> todoRemindersProvider{"todoRemindersProvider", [](ProviderScope &) { return std::make_unique<ProfileFlag>(true); }};

} // namespace corvella
