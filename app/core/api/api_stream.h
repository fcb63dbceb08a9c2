#pragma once

#include "core/api/api_records.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QStringDecoder>

#include <QCoroTask>

#include <deque>
#include <exception>
#include <functional>
#include <optional>

namespace corvella {

// Decodes a byte stream as one UTF-8 text: a character split between pieces is completed by the next
// piece, malformed bytes become the replacement character, and a character cut off by the end of the
// stream becomes one replacement character.
class Utf8StreamDecoder
{
public:
    QString decode(const QByteArray &piece);
    // What the end of the stream leaves: a replacement character for a cut-off character, else nothing.
    QString finish() const;

private:
    QStringDecoder m_decoder{QStringDecoder::Utf8};
    QByteArray m_tail;
};

// A streamed server reply (the assistant answer, a generated document) as a lazy stream of events:
// nothing is sent before listen() or the first next(). Events are kept until read with next() and are
// also emitted as they come. Destroying the stream, or cancel(), stops the call and closes its connection.
class ApiStream : public QObject
{
    Q_OBJECT
public:
    // Runs the call and feeds the stream through push() and finish(); it must stop when the stream is gone
    // or asks to cancel (cancelRequested).
    using Producer = std::function<QCoro::Task<void>(QPointer<ApiStream> stream)>;

    explicit ApiStream(Producer producer, QObject *parent = nullptr);
    ~ApiStream() override;

    // Starts the call; later calls do nothing.
    void listen();
    // The next event, or nothing once the stream has ended; throws the failure that ended it. Listens first.
    // One reader at a time.
    QCoro::Task<std::optional<DocStreamEvent>> next();
    // Stops the call; the stream ends without a failure.
    void cancel();

    bool isListening() const { return m_started; }
    bool isFinished() const { return m_finished; }
    bool isCancelled() const { return m_cancelled; }
    std::exception_ptr error() const { return m_error; }

    // The producer's side.
    void push(DocStreamEvent event);
    void finish(std::exception_ptr error = nullptr);

signals:
    void event(const corvella::DocStreamEvent &event);
    // The stream ended: read to its end, failed (error() holds why) or cancelled.
    void finished();
    void cancelRequested();
    // Internal: wakes the reader waiting in next(); emitted once per wait.
    void readyForNext();

private:
    void wakeReader();

    Producer m_producer;
    std::deque<DocStreamEvent> m_events;
    std::exception_ptr m_error;
    bool m_started = false;
    bool m_finished = false;
    bool m_cancelled = false;
    bool m_readerWaiting = false;
};

} // namespace corvella
