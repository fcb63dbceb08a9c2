#pragma once

#include "core/registries.h"

namespace corvella::backend {

// 503 with "Retry-After" for a request the server's child-process workers cannot take now: their queue is
// full. Nothing of the request was done.
void replyBusy(FunctionCall &call);

// Whether the workers take another request; when not, the call is answered with replyBusy.
bool acceptWork(FunctionCall &call);

} // namespace corvella::backend
