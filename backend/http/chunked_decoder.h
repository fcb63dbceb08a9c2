#pragma once

#include <QByteArray>

#include <utility>

namespace corvella::backend {

// Decodes a chunked request body as its bytes arrive, each byte looked at once: a body sent in many tiny
// chunks costs no more than one sent whole.
class ChunkedDecoder
{
public:
    enum class Status { NeedMore, Done, Malformed, TooLarge };

    explicit ChunkedDecoder(qint64 maxBodyBytes) : m_maxBodyBytes(maxBodyBytes) {}

    // Takes what it can from the front of `input` (removing it there) and says where the body stands. Once
    // Done, what follows the body stays in `input`.
    Status feed(QByteArray &input);
    // The decoded body so far; whole once feed() said Done.
    QByteArray takeBody() { return std::exchange(m_body, QByteArray()); }
    qint64 decodedBytes() const { return m_body.size(); }

private:
    enum class Part { SizeLine, Data, DataEnd, Trailer };

    qint64 m_maxBodyBytes;
    Part m_part = Part::SizeLine;
    qint64 m_remaining = 0;
    qsizetype m_trailerBytes = 0;
    QByteArray m_body;
};

} // namespace corvella::backend
