#pragma once

#include <QObject>
#include <QThread>

#include <functional>

namespace corvella {

// One thread of dictation's own, where the microphone starts and stops and a take is checked and encoded, one
// job at a time in the order they were posted: a stop posted before a start always completes first. Its
// event loop also carries the microphone's blocks.
class DictationAudioQueue
{
public:
    DictationAudioQueue();
    // Runs what was posted, then ends the thread.
    ~DictationAudioQueue();
    DictationAudioQueue(const DictationAudioQueue &) = delete;
    DictationAudioQueue &operator=(const DictationAudioQueue &) = delete;

    void post(std::function<void()> job);
    // Posts the job and returns once it has run; never from the queue's own thread.
    void postAndWait(std::function<void()> job);
    // The queue's own thread, for objects that must live there.
    QThread *thread() { return &m_thread; }

private:
    QThread m_thread;
    QObject *m_context = nullptr;
};

} // namespace corvella
