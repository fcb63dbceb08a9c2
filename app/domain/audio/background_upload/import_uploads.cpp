/*
 * Turns a transfer task, whose end is reported elsewhere, into a call that can be awaited. upload
 * fetches a token, registers a waiter under the task id, hands the task over and then sleeps until
 * finish, cancelled or endAll answers that waiter. Failure reasons go into a second map under the
 * same id, where they stay until takeFailure removes them. The object may be destroyed while
 * upload is suspended, so its members are touched only after the QPointer has been checked again.
 */
#include "domain/audio/background_upload/import_uploads.h"

#include "core/errors/error_helpers.h"
#include "coro/next_emission.h"
#include "domain/audio/background_upload/upload_access_token.h"
#include "logging/log.h"

#include <QPointer>

namespace corvella {

namespace {

const QString kImportUploadsTag = QStringLiteral("BgUpload");

} // namespace

// The one-shot answer of one import upload.
class ImportWaiter : public QObject
{
    Q_OBJECT
public:
    // Empty until answered, which lets upload recognise an answer given before it began to wait.
    std::optional<bool> result;

    void complete(bool landed)
    {
        if (result)
            return;
        // Set before the signal, because the emission may resume upload, which reads it.
        result = landed;
        emit completed();
    }

signals:
    void completed();
};

ImportUploads::ImportUploads(TransferService &transfers, UploadAccessToken &token, UploadTaskTarget target,
                             QObject *parent)
    : QObject(parent)
    , m_transfers(transfers)
    , m_token(token)
    , m_target(std::move(target))
{
}

ImportUploads::~ImportUploads()
{
    endAll();
}

QCoro::Task<bool> ImportUploads::upload(QString localPath, QString mimeType, QString storagePath, QString taskId)
{
    QPointer<ImportUploads> self(this);
    auto asking = m_token.fresh();
    const std::optional<QString> token = co_await std::move(asking);
    if (!self)
        co_return false;
    if (!token) {
        m_failures.insert_or_assign(taskId, BackgroundUploadException(QStringLiteral("no_token")));
        co_return false;
    }
    auto waiter = std::make_shared<ImportWaiter>();
    // Registered before the handover, so that a task ending while enqueue is still awaited finds
    // its waiter.
    m_waiters.insert(taskId, waiter);
    try {
        auto handing = m_transfers.enqueue(importUploadTask(m_target, localPath, mimeType, storagePath, taskId));
        const bool accepted = co_await std::move(handing);
        if (!self)
            co_return false;
        if (!accepted) {
            m_waiters.remove(taskId);
            m_failures.insert_or_assign(taskId, BackgroundUploadException(QStringLiteral("enqueue_rejected")));
            co_return false;
        }
    } catch (...) {
        logLine(kImportUploadsTag, QStringLiteral("import enqueue failed for %1: %2").arg(taskId, safeErrorText(std::current_exception())));
        if (!self)
            co_return false;
        m_waiters.remove(taskId);
        m_failures.insert_or_assign(taskId, BackgroundUploadException(QStringLiteral("enqueue_threw")));
        co_return false;
    }
    // The answer may have come during the handover. Its signal has then already been emitted, and
    // waiting for another would never end.
    if (!waiter->result) {
        auto completion = nextEmission(waiter.get(), &ImportWaiter::completed);
        co_await completion;
    }
    co_return waiter->result.value_or(false);
}

bool ImportUploads::finish(const QString &taskId, const std::optional<BackgroundUploadException> &failure)
{
    const std::shared_ptr<ImportWaiter> waiter = m_waiters.take(taskId);
    if (!waiter)
        return false;
    // Stored before the wait ends, since the resumed importer may ask takeFailure straight away.
    if (failure)
        m_failures.insert_or_assign(taskId, *failure);
    waiter->complete(!failure);
    return true;
}

void ImportUploads::cancelled(const QString &taskId)
{
    if (const std::shared_ptr<ImportWaiter> waiter = m_waiters.take(taskId))
        waiter->complete(false);
}

std::optional<BackgroundUploadException> ImportUploads::takeFailure(const QString &taskId)
{
    const auto found = m_failures.find(taskId);
    if (found == m_failures.end())
        return std::nullopt;
    BackgroundUploadException failure = found->second;
    m_failures.erase(found);
    return failure;
}

void ImportUploads::endAll()
{
    // The map is emptied first, so code resumed by complete can change m_waiters without
    // disturbing this loop.
    const auto waiters = std::exchange(m_waiters, {});
    for (const std::shared_ptr<ImportWaiter> &waiter : waiters)
        waiter->complete(false);
}

} // namespace corvella

#include "import_uploads.moc"
