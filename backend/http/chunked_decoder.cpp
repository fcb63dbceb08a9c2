#include "http/chunked_decoder.h"

#include <utility>

namespace corvella::backend {
namespace {

// A chunk-size line or a trailer line longer than this is not a client's honest mistake.
constexpr qsizetype kMaxLineBytes = 4096;
constexpr qsizetype kMaxTrailerBytes = 64 * 1024;

} // namespace

ChunkedDecoder::Status ChunkedDecoder::feed(QByteArray &input)
{
    qsizetype at = 0;
    Status status = Status::NeedMore;
    while (status == Status::NeedMore) {
        if (m_part == Part::Data) {
            const qint64 take = std::min<qint64>(m_remaining, input.size() - at);
            if (take == 0)
                break;
            m_body.append(input.constData() + at, take);
            at += take;
            m_remaining -= take;
            if (m_remaining == 0)
                m_part = Part::DataEnd;
            continue;
        }
        const qsizetype lineEnd = input.indexOf("\r\n", at);
        if (lineEnd < 0) {
            if (input.size() - at > kMaxLineBytes)
                status = Status::Malformed;
            break;
        }
        const QByteArray line = input.mid(at, lineEnd - at);
        at = lineEnd + 2;
        if (line.size() > kMaxLineBytes) {
            status = Status::Malformed;
        } else if (m_part == Part::DataEnd) {
            // The CRLF that closes a chunk's data, nothing else.
            if (!line.isEmpty())
                status = Status::Malformed;
            else
                m_part = Part::SizeLine;
        } else if (m_part == Part::Trailer) {
            m_trailerBytes += line.size();
            if (line.isEmpty())
                status = Status::Done;
            else if (m_trailerBytes > kMaxTrailerBytes)
                status = Status::Malformed;
        } else {
            bool ok = false;
            const QByteArray digits = line.split(';').first().trimmed();
            const qint64 size = digits.size() <= 15 ? digits.toLongLong(&ok, 16) : -1;
            if (!ok || size < 0) {
                status = Status::Malformed;
            } else if (m_body.size() + size > m_maxBodyBytes) {
                status = Status::TooLarge;
            } else if (size == 0) {
                m_part = Part::Trailer;
            } else {
                m_remaining = size;
                m_part = Part::Data;
            }
        }
    }
    input.remove(0, at);
    return status;
}

} // namespace corvella::backend
