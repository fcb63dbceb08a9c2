#pragma once

#include <QJsonObject>
#include <QObject>
#include <QString>

namespace corvella {

// Follows one server job's row over the realtime channel "import-job-<id>". It only tells: what a row or a
// recovery means is the import's. follow() always drops the previous channel first.
class ImportJobChannel : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~ImportJobChannel() override;

    virtual void follow(const QString &jobId) = 0;
    virtual void stop() = 0;

signals:
    // The new row of an UPDATE of the followed job.
    void rowUpdated(const QJsonObject &row);
    // A while after the channel failed or timed out, when it has not come back meanwhile.
    void recoveryDue(const QString &jobId);
};

} // namespace corvella
