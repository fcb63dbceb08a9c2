/*
 * Runs posted jobs one after another on a single thread by sending them as calls to a plain object
 * that lives there.
 */
#include "host/dictation/dictation_audio_queue.h"

namespace corvella {

DictationAudioQueue::DictationAudioQueue()
    : m_context(new QObject)
{
    m_thread.setObjectName(QStringLiteral("dictation.audio"));
    m_context->moveToThread(&m_thread);
    m_thread.start();
}

DictationAudioQueue::~DictationAudioQueue()
{
    m_thread.quit();
    m_thread.wait();
    // The thread has ended: nothing runs on the context any more.
    delete m_context;
}

void DictationAudioQueue::post(std::function<void()> job)
{
    QMetaObject::invokeMethod(m_context, std::move(job), Qt::QueuedConnection);
}

void DictationAudioQueue::postAndWait(std::function<void()> job)
{
    // Called from the queue's own thread, the blocking call would wait for a job that only this
    // same, now blocked, thread could run.
    Q_ASSERT(QThread::currentThread() != &m_thread);
    QMetaObject::invokeMethod(m_context, std::move(job), Qt::BlockingQueuedConnection);
}

} // namespace corvella
