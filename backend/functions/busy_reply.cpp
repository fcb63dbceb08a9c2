/*
 * Answers 503 when the child processes have no room, either directly or through a yes-or-no check
 * that has already replied when it says no.
 */
#include "functions/busy_reply.h"

#include "core/child_process_pool.h"
#include "functions/function_service.h"

namespace corvella::backend {

void replyBusy(FunctionCall &call)
{
    // Without a process pool the wait is 1 second.
    const int wait = call.context->processes ? call.context->processes->limits().retryAfterSeconds : 1;
    replyJson(call, 503, QJsonObject{{"error", "The server is busy. Try again shortly."}, {"code", "busy"}},
              {{QByteArrayLiteral("Retry-After"), QByteArray::number(wait)}});
}

bool acceptWork(FunctionCall &call)
{
    if (call.context->processes && call.context->processes->hasRoom())
        return true;
    replyBusy(call);
    return false;
}

} // namespace corvella::backend
