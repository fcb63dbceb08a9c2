#pragma once

#include <QtGlobal>

#include <QCoroTask>

#include <memory>
#include <optional>

class QObject;

namespace corvella {

// What the keep-recordings choices read and write: the profile's retention value, the timed-deletion switch of
// the configuration (off until it has loaded), whether the device is online, and the profile write.
class RetentionServices
{
public:
    virtual ~RetentionServices() = default;
    virtual std::optional<qint64> currentDays() const = 0;
    virtual bool profileLoaded() const = 0;
    virtual bool sweepOn() const = 0;
    virtual bool online() const = 0;
    // True when the profile row was updated; never throws.
    virtual QCoro::Task<bool> save(qint64 days) = 0;
};

// The app's, over the provider scope of the object; none outside one.
std::shared_ptr<RetentionServices> appRetentionServices(QObject *inScope);

} // namespace corvella
