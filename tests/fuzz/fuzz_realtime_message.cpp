// The realtime client's reading of the socket's text frames: one frame per input line, sent to a client with
// one channel listening to note changes.

#include "backend_client/realtime_client.h"
#include "fuzz_support.h"

using namespace corvella;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::application<QCoreApplication>();
    RealtimeClient client(QUrl(QStringLiteral("http://127.0.0.1:9")), QStringLiteral("public-key"));
    int delivered = 0;
    RealtimeChannel *channel = client.channel(QStringLiteral("notes"));
    channel->onPostgresChanges({QStringLiteral("*"), QStringLiteral("public"), QStringLiteral("notes"), {}},
                               [&](const PostgresChangePayload &) { ++delivered; });
    channel->subscribe();
    for (const QByteArray &line : fuzz::bytes(data, size).split('\n'))
        client.onTextMessage(QString::fromUtf8(line));
    // Nothing is delivered to a channel the server never let join.
    fuzz::require(delivered == 0, "no change before a join");
    return 0;
}
