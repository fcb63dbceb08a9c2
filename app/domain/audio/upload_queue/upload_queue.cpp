/*
 * Turns box records into upload jobs and back. Each public operation first awaits box(), which
 * remembers the opened box; get() and all() then decode through read(), while put() and remove()
 * go straight to the box. The queue may be destroyed during a wait, so code that needs its members
 * afterwards checks a QPointer first.
 */
#include "domain/audio/upload_queue/upload_queue.h"

#include "boxes/box_store.h"
#include "core/providers/platform_providers.h"
#include "logging/log.h"

#include <algorithm>

namespace corvella {

namespace {

const QString kTag = QStringLiteral("UploadQueue");

} // namespace

UploadQueue::UploadQueue(BoxStore &boxes, std::function<Timestamp()> now, QObject *parent)
    : QObject(parent)
    , m_boxes(boxes)
    , m_now(now ? std::move(now) : [] { return Timestamp::now().toLocal(); })
{
}

QCoro::Task<Box *> UploadQueue::box()
{
    // A box destroyed in the meantime reads as null here and is opened again. Calls arriving
    // before the first open finishes each ask the store.
    if (m_box)
        co_return m_box.data();
    QPointer<UploadQueue> self(this);
    Box *opened = co_await m_boxes.openBox(QString::fromLatin1(kBoxName));
    if (self)
        m_box = opened;
    co_return opened;
}

std::optional<UploadJob> UploadQueue::read(const QString &taskId, const Box &box) const
{
    const std::optional<QJsonValue> value = box.get(taskId);
    if (!value)
        return std::nullopt;
    try {
        if (!value->isObject())
            throw UploadJobFormatError("the record is not a map");
        // A record without a usable createdAt gets the current time at each read, so all() sorts
        // it among the newest.
        return UploadJob::fromMap(value->toObject(), m_now());
    } catch (const UploadJobFormatError &error) {
        logLine(kTag, QStringLiteral("skipped an unreadable record: ") + QString::fromUtf8(error.what()));
        return std::nullopt;
    }
}

QCoro::Task<std::optional<UploadJob>> UploadQueue::get(QString taskId)
{
    QPointer<UploadQueue> self(this);
    Box *opened = co_await box();
    // read() calls m_now, a member, so it must not run once the queue is gone.
    if (!self)
        co_return std::nullopt;
    co_return read(taskId, *opened);
}

QCoro::Task<> UploadQueue::put(UploadJob job)
{
    Box *opened = co_await box();
    co_await opened->put(job.taskId, job.toMap());
}

QCoro::Task<> UploadQueue::remove(QString taskId)
{
    Box *opened = co_await box();
    co_await opened->remove(taskId);
}

QCoro::Task<QList<UploadJob>> UploadQueue::all()
{
    QPointer<UploadQueue> self(this);
    Box *opened = co_await box();
    QList<UploadJob> jobs;
    if (!self)
        co_return jobs;
    for (const QString &key : opened->keys()) {
        if (std::optional<UploadJob> job = read(key, *opened))
            jobs.append(*job);
    }
    // Stable, so jobs with equal times keep the box's key order.
    std::stable_sort(jobs.begin(), jobs.end(), [](const UploadJob &a, const UploadJob &b) { return a.createdAt > b.createdAt; });
    co_return jobs;
}

const Provider<UploadQueue> uploadQueueProvider{"uploadQueueProvider", [](ProviderScope &scope) {
    return std::make_unique<UploadQueue>(scope.read(boxStoreProvider));
}};

} // namespace corvella
