#include "http/chunked_decoder.h"

#include <optional>
#include <utility>

namespace corvella::backend {
namespace {

// A chunk-size line or a trailer line longer than this is not a client's honest mistake.
constexpr qsizetype kMaxLineBytes = 4096;
constexpr qsizetype kMaxTrailerBytes = 64 * 1024;

// The size of a chunk-size line: plain hex digits, then optionally whitespace and an extension after ';'.
// Anything a number parser would also take ("0x2", "+2", " 2") is refused, so that this server and any
// proxy in front of it cannot read one body two ways.
std::optional<qint64> chunkSize(const QByteArray &line)
{
    const qsizetype semicolon = line.indexOf(';');
    qsizetype end = semicolon < 0 ? line.size() : semicolon;
    if (semicolon >= 0) {
        while (end > 0 && (line.at(end - 1) == ' ' || line.at(end - 1) == '\t'))
            --end;
    }
    // 15 hex digits stay below the largest qint64.
    if (end == 0 || end > 15)
        return std::nullopt;
    qint64 size = 0;
    for (qsizetype i = 0; i < end; ++i) {
        const char c = line.at(i);
        const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        if (digit < 0)
            return std::nullopt;
        size = size * 16 + digit;
    }
    return size;
}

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
            const std::optional<qint64> size = chunkSize(line);
            if (!size) {
                status = Status::Malformed;
            } else if (m_body.size() + *size > m_maxBodyBytes) {
                status = Status::TooLarge;
            } else if (*size == 0) {
                m_part = Part::Trailer;
            } else {
                m_remaining = *size;
                m_part = Part::Data;
            }
        }
    }
    input.remove(0, at);
    return status;
}

} // namespace corvella::backend
