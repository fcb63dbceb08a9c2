#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace corvella {

// Who runs the import and when: the signed-in user, what the user may see, and the clock the run's windows are
// measured on.
class ImportSession
{
public:
    virtual ~ImportSession() = default;

    // The signed-in user's id; none when signed out.
    virtual std::optional<QString> userId() const = 0;
    // Whether the signed-in user is staff, which turns on the metrics record.
    virtual bool isStaff() const = 0;
    // Whether the backend is reached through the fallback route.
    virtual bool routed() const = 0;
    virtual QDateTime now() const = 0;
};

} // namespace corvella
