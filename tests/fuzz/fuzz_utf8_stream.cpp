// The reading of streamed replies: bytes arrive in pieces cut anywhere, and the chunker and the stream
// decoder must give the same text as the whole body read at once. The first byte sets where pieces are cut.

#include "backend_client/utf8_chunker.h"
#include "core/api/api_stream.h"
#include "fuzz_support.h"

#include <QStringDecoder>

using namespace corvella;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const int step = 1 + data[0] % 7;
    const QByteArray body = fuzz::bytes(data + 1, size - 1);

    Utf8Chunker chunker;
    Utf8StreamDecoder decoder;
    QByteArray chunked;
    QString decoded;
    for (qsizetype at = 0; at < body.size(); at += step) {
        const QByteArray piece = body.mid(at, step);
        chunked += chunker.push(piece);
        decoded += decoder.decode(piece);
    }
    chunked += chunker.flush();
    decoded += decoder.finish();

    fuzz::require(chunked == body, "the chunker passes every byte through once, in order");
    QStringDecoder whole(QStringDecoder::Utf8);
    const QString expected = whole.decode(body);
    if (!whole.hasError())
        fuzz::require(decoded == expected, "valid UTF-8 decodes the same in pieces as whole");
    return 0;
}
