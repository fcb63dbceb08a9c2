#pragma once

#include "http/http_types.h"

namespace corvella::backend {

// Streams the pieces one after another, intervalMs apart on the stream's own clock (piece n is due n intervals
// after the start, so one sent late does not delay the rest), then ends the reply. Stops when the peer goes.
void streamPieces(ExchangePtr exchange, int status, const QList<QByteArray> &pieces, int intervalMs,
                  const QList<QPair<QByteArray, QByteArray>> &headers);

} // namespace corvella::backend
