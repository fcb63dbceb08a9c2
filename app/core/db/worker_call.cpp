#include "core/db/worker_call.h"

namespace corvella {

QObject &workerCallReceiver()
{
    // Made on the thread that uses it, so that the calls queued to it run there.
    thread_local QObject receiver;
    return receiver;
}

} // namespace corvella
