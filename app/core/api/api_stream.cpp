#include "core/api/api_stream.h"

#include "backend_client/utf8_chunker.h"

#include <QCoroSignal>

namespace corvella {

QString Utf8StreamDecoder::decode(const QByteArray &piece)
{
    // Only the last few bytes can hold a character that is still incomplete.
    Utf8Chunker chunker;
    chunker.push(m_tail + piece.right(4));
    m_tail = chunker.flush();
    return m_decoder.decode(piece);
}

QString Utf8StreamDecoder::finish() const
{
    return m_tail.isEmpty() ? QString() : QString(QChar::ReplacementCharacter);
}

ApiStream::ApiStream(Producer producer, QObject *parent)
    : QObject(parent)
    , m_producer(std::move(producer))
{
}

ApiStream::~ApiStream()
{
    // The producer holds only a guarded pointer; telling it to stop closes the connection.
    if (m_started && !m_finished) {
        m_cancelled = true;
        emit cancelRequested();
    }
}

void ApiStream::listen()
{
    if (m_started)
        return;
    m_started = true;
    if (m_cancelled) {
        finish();
        return;
    }
    // Started here and not awaited: the producer reports through push() and finish().
    m_producer(QPointer<ApiStream>(this));
}

QCoro::Task<std::optional<DocStreamEvent>> ApiStream::next()
{
    QPointer<ApiStream> self(this);
    listen();
    while (self && m_events.empty() && !m_finished) {
        // Queued signal resumption must come exactly once per wait, however many events arrive meanwhile.
        m_readerWaiting = true;
        co_await qCoro(this, &ApiStream::readyForNext);
    }
    if (!self)
        co_return std::nullopt;
    if (!m_events.empty()) {
        DocStreamEvent front = m_events.front();
        m_events.pop_front();
        co_return front;
    }
    if (m_error)
        std::rethrow_exception(m_error);
    co_return std::nullopt;
}

void ApiStream::cancel()
{
    if (m_finished)
        return;
    m_cancelled = true;
    m_events.clear();
    if (!m_started) {
        finish();
        return;
    }
    emit cancelRequested();
    // A producer that is between steps ends the stream on its next look; end it now for the listener.
    finish();
}

void ApiStream::push(DocStreamEvent event)
{
    if (m_finished)
        return;
    m_events.push_back(event);
    emit this->event(event);
    wakeReader();
}

void ApiStream::finish(std::exception_ptr error)
{
    if (m_finished)
        return;
    m_finished = true;
    if (!m_cancelled)
        m_error = error;
    emit finished();
    wakeReader();
}

void ApiStream::wakeReader()
{
    if (!m_readerWaiting)
        return;
    m_readerWaiting = false;
    emit readyForNext();
}

} // namespace corvella
