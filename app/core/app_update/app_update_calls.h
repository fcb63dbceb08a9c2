#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <qcoro/qcorotask.h>

namespace corvella {

// The two procedures the update check asks of the backend; the app answers over the backend client, tests
// answer as they like. A failure throws.
class AppUpdateCalls
{
public:
    virtual ~AppUpdateCalls() = default;
    virtual QCoro::Task<QJsonValue> call(QString procedure, QJsonObject params) = 0;
};

} // namespace corvella
