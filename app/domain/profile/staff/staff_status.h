#pragma once

#include "providers/provider_scope.h"

#include <QObject>

namespace corvella {

// Whether the signed-in user is staff: their profile is loaded and its role is "staff", "admin" or
// "super_admin". False while the profile loads or failed to load, and when nobody is signed in. Until the
// profile is read from the backend nothing sets it, so everyone counts as not staff.
class StaffStatus : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isStaff READ isStaff NOTIFY isStaffChanged)
public:
    using QObject::QObject;

    bool isStaff() const { return m_isStaff; }
    void set(bool isStaff);

signals:
    void isStaffChanged();

private:
    bool m_isStaff = false;
};

extern const Provider<StaffStatus> isStaffProvider;

} // namespace corvella
