#pragma once

#include "domain/audio/upload_queue/upload_job.h"
#include "providers/provider_scope.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <QCoroTask>

#include <functional>
#include <optional>

namespace corvella {

class Box;
class BoxStore;

// One record per queued recording upload, in the box "background_uploads" under the job's task id, so that a
// started upload can be finished or started again after the app restarts. The box is opened on first use and
// kept open; failures of the box store reach the caller.
//
// A record that cannot be read is skipped with a log line and left in the box, so one bad record never stops
// the listing that eviction, reconciling and the unsent check rely on.
class UploadQueue : public QObject
{
    Q_OBJECT
public:
    static constexpr const char *kBoxName = "background_uploads";

    explicit UploadQueue(BoxStore &boxes, std::function<Timestamp()> now = {}, QObject *parent = nullptr);

    // The job, or none when there is no record or it cannot be read.
    QCoro::Task<std::optional<UploadJob>> get(QString taskId);
    // Stores the job under its task id, replacing an earlier one.
    QCoro::Task<> put(UploadJob job);
    QCoro::Task<> remove(QString taskId);
    // Every readable job, newest createdAt first.
    QCoro::Task<QList<UploadJob>> all();

private:
    QCoro::Task<Box *> box();
    std::optional<UploadJob> read(const QString &taskId, const Box &box) const;

    BoxStore &m_boxes;
    std::function<Timestamp()> m_now;
    QPointer<Box> m_box;
};

extern const Provider<UploadQueue> uploadQueueProvider;

} // namespace corvella
