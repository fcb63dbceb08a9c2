#include "thread_share/thread_share.h"

#include <QtGlobal>

#include <algorithm>

#if defined(Q_OS_LINUX)
#include <cerrno>
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace corvella::thread_share {

namespace {

// A thread's own raise is remembered, so that each of its jobs asking again does not sink it step by step.
thread_local bool t_lowered = false;

} // namespace

bool lowerCallingThread()
{
#if defined(Q_OS_LINUX)
    if (t_lowered)
        return true;
    // PRIO_PROCESS with a thread's id names that thread alone on Linux, where each thread has a nice value of its
    // own; the process's id would name its first thread only.
    const pid_t self = ::gettid();
    errno = 0;
    const int current = ::getpriority(PRIO_PROCESS, id_t(self));
    if (current == -1 && errno != 0)
        return false;
    if (::setpriority(PRIO_PROCESS, id_t(self), std::min(19, current + kBackgroundNiceStep)) != 0)
        return false;
    t_lowered = true;
    return true;
#else
    return false;
#endif
}

int callingThreadNice()
{
#if defined(Q_OS_LINUX)
    errno = 0;
    const int current = ::getpriority(PRIO_PROCESS, id_t(::gettid()));
    return current == -1 && errno != 0 ? 0 : current;
#else
    return 0;
#endif
}

} // namespace corvella::thread_share
