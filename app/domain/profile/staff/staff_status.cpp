/*
 * Publishes the staff flag, staying silent when a profile reload brings the same answer as before.
 */
#include "domain/profile/staff/staff_status.h"

namespace corvella {

void StaffStatus::set(bool isStaff)
{
    if (m_isStaff == isStaff)
        return;
    m_isStaff = isStaff;
    emit isStaffChanged();
}

const Provider<StaffStatus> isStaffProvider{"isStaffProvider", [](ProviderScope &) { return std::make_unique<StaffStatus>(); }};

} // namespace corvella
