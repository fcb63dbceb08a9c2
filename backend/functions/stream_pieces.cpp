#include "functions/stream_pieces.h"

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>

namespace corvella::backend {
namespace {

// The pieces still to send, and when the stream began: piece n is due n intervals after the start.
struct Pacing
{
    QList<QByteArray> remaining;
    int intervalMs = 0;
    qint64 sent = 0;
    QElapsedTimer clock;
};

void sendNext(ExchangePtr exchange, std::shared_ptr<Pacing> pacing)
{
    if (!exchange->isOpen())
        return;
    if (pacing->remaining.isEmpty()) {
        exchange->endStream();
        return;
    }
    exchange->writeChunk(pacing->remaining.takeFirst());
    ++pacing->sent;
    // Timed from the start rather than from this piece: a wake-up made late by a busy processor does not push
    // every later piece back, so the reply takes as long whoever reads it and however busy the reader is.
    const qint64 due = pacing->sent * pacing->intervalMs - pacing->clock.elapsed();
    QTimer::singleShot(int(std::max<qint64>(0, due)), Qt::PreciseTimer,
                       [exchange, pacing] { sendNext(exchange, pacing); });
}

} // namespace

void streamPieces(ExchangePtr exchange, int status, const QList<QByteArray> &pieces, int intervalMs,
                  const QList<QPair<QByteArray, QByteArray>> &headers)
{
    exchange->startStream(status, headers);
    auto pacing = std::make_shared<Pacing>();
    pacing->remaining = pieces;
    pacing->intervalMs = intervalMs;
    pacing->clock.start();
    sendNext(exchange, pacing);
}

} // namespace corvella::backend
