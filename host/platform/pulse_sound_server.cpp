/*
 * Finds the monitor of the default output, records a source and lists the clients that record, all
 * through libpulse. Each public coroutine first awaits ready(), which reconnects if needed and
 * polls the connection's state. A lookup then hands a heap-allocated promise to a callback on the
 * loop's thread and awaits its future, so the caller's thread is not blocked. While the loop runs,
 * other threads touch the context or a stream only under the loop's lock, which is released before
 * any co_await. Streams borrow the loop from the Connection, so they must be closed before the
 * server object is destroyed.
 */
#include "host/platform/pulse_sound_server.h"

#include <QFuture>
#include <QPromise>

#include <QCoroFuture>
#include <QCoroTimer>

#include <pulse/pulseaudio.h>

#include <chrono>
#include <optional>

namespace corvella {

namespace {

using namespace std::chrono_literals;

// How long the server may take to answer before it counts as not there.
constexpr auto kServerPatience = 3s;
// Pause between two looks at a state: at most about 300 looks fit into the 3 s of patience.
constexpr auto kPoll = 10ms;

// What one lookup on the server's thread hands back to the caller's.
struct SinkAnswer
{
    QByteArray monitor;
    int rate = 0;
    // Stays false when the server's list ended without naming a sink.
    bool found = false;
};

// Runs on the loop's thread and frees the promise it was given. The name is copied, since
// libpulse's strings last only for the call. Missing info or a missing name becomes an empty one,
// which findOutputMonitor() turns into an error.
void onServerInfo(pa_context *, const pa_server_info *info, void *data)
{
    auto *promise = static_cast<QPromise<QByteArray> *>(data);
    promise->addResult(info && info->default_sink_name ? QByteArray(info->default_sink_name) : QByteArray());
    promise->finish();
    delete promise;
}

// libpulse calls this with eol 0 for a sink, then once more with a positive eol at the end of the
// list or a negative one on failure. Only that closing call finishes and frees the promise;
// freeing it at the sink would leave the closing call with a dangling pointer.
void onSinkInfo(pa_context *, const pa_sink_info *info, int eol, void *data)
{
    auto *promise = static_cast<QPromise<SinkAnswer> *>(data);
    if (eol == 0 && info) {
        SinkAnswer answer;
        answer.monitor = info->monitor_source_name ? QByteArray(info->monitor_source_name) : QByteArray();
        answer.rate = int(info->sample_spec.rate);
        answer.found = true;
        promise->addResult(answer);
        return;
    }
    // No sink was listed: the empty answer gives the waiting coroutine a result to read.
    if (promise->future().resultCount() == 0)
        promise->addResult(SinkAnswer{});
    promise->finish();
    delete promise;
}

// A recording stream as listed, with the source it records from.
struct ListedStream
{
    RecordingStream stream;
    quint32 source = PA_INVALID_INDEX;
};

// The list being gathered on the server's thread; nothing when the server refused it.
struct PendingStreamList
{
    QPromise<std::optional<QList<ListedStream>>> promise;
    QList<ListedStream> streams;
};

QByteArray streamProperty(const pa_proplist *properties, const char *key)
{
    const char *value = properties ? pa_proplist_gets(properties, key) : nullptr;
    return value ? QByteArray(value) : QByteArray();
}

// Called once for each stream and once to close the list. Streams gather in the pending list, so
// that the future gets a single result when the list is complete.
void onSourceOutputInfo(pa_context *, const pa_source_output_info *info, int eol, void *data)
{
    auto *pending = static_cast<PendingStreamList *>(data);
    if (eol == 0 && info) {
        // A corked stream holds its source without taking anything from it.
        if (info->corked)
            return;
        ListedStream listed;
        listed.source = info->source;
        // An empty or non-numeric property converts to 0, the value that stands for a process not
        // told.
        listed.stream.processId = streamProperty(info->proplist, PA_PROP_APPLICATION_PROCESS_ID).toLongLong();
        listed.stream.binary = streamProperty(info->proplist, PA_PROP_APPLICATION_PROCESS_BINARY);
        listed.stream.appId = streamProperty(info->proplist, PA_PROP_APPLICATION_ID);
        listed.stream.appName = streamProperty(info->proplist, PA_PROP_APPLICATION_NAME);
        pending->streams.append(listed);
        return;
    }
    // A refusal drops what was gathered, and recordingStreams() throws on it. An empty list is a
    // proper answer instead: nobody is recording.
    if (eol < 0)
        pending->promise.addResult(std::nullopt);
    else
        pending->promise.addResult(pending->streams);
    pending->promise.finish();
    delete pending;
}

// Whether the source is an output's monitor; nothing when the server does not know the source.
void onSourceInfo(pa_context *, const pa_source_info *info, int eol, void *data)
{
    auto *promise = static_cast<QPromise<std::optional<bool>> *>(data);
    if (eol == 0 && info) {
        // A source that belongs to no output, such as a microphone, carries PA_INVALID_INDEX here.
        promise->addResult(std::optional<bool>(info->monitor_of_sink != PA_INVALID_INDEX));
        return;
    }
    if (promise->future().resultCount() == 0)
        promise->addResult(std::nullopt);
    promise->finish();
    delete promise;
}

// One record stream; its blocks go to the handler on the server's thread.
class PulseSoundStream final : public SoundStream
{
public:
    // Takes over the caller's reference to the stream; null is allowed and makes close() do
    // nothing. The handler sits behind a pointer because the read callback already holds its
    // address, which must not change when ownership moves.
    PulseSoundStream(pa_threaded_mainloop *loop, pa_stream *stream, std::unique_ptr<SoundServer::BlockHandler> handler)
        : m_loop(loop)
        , m_stream(stream)
        , m_handler(std::move(handler))
    {
    }
    ~PulseSoundStream() override { close(); }

    // Must not be called from the block handler: the loop's lock may not be taken on the loop's
    // own thread.
    void close() override
    {
        if (!m_stream)
            return;
        // The read callback runs with the loop's lock held: once this holds it, no block is being handed over,
        // and none follows.
        pa_threaded_mainloop_lock(m_loop);
        pa_stream_set_read_callback(m_stream, nullptr, nullptr);
        pa_stream_disconnect(m_stream);
        pa_stream_unref(m_stream);
        pa_threaded_mainloop_unlock(m_loop);
        // Makes a second call, such as the destructor's after an explicit close, do nothing.
        m_stream = nullptr;
    }

    static void onRead(pa_stream *stream, size_t, void *data)
    {
        auto *handler = static_cast<SoundServer::BlockHandler *>(data);
        const void *bytes = nullptr;
        size_t size = 0;
        // Several fragments may be waiting, so the loop runs until the buffer is empty. Peeking
        // leaves a fragment in place; a size of 0 means there is none, and then nothing may be
        // dropped.
        while (pa_stream_readable_size(stream) > 0 && pa_stream_peek(stream, &bytes, &size) == 0 && size > 0) {
            // A hole (no data for a stretch) comes as a size without bytes: nothing to hand over.
            if (bytes)
                (*handler)(static_cast<const float *>(bytes), qsizetype(size / sizeof(float)));
            // A hole is dropped too, or the next peek would show it again.
            pa_stream_drop(stream);
        }
    }

private:
    pa_threaded_mainloop *m_loop;
    pa_stream *m_stream;
    std::unique_ptr<SoundServer::BlockHandler> m_handler;
};

// onRead() casts the bytes straight to float and counts samples as frames, so the format and the
// single channel must change together with it.
pa_sample_spec meetingSampleSpec()
{
    pa_sample_spec spec;
    spec.format = PA_SAMPLE_FLOAT32LE;
    spec.rate = uint32_t(SoundServer::kRate);
    spec.channels = 1;
    return spec;
}

// Blocks of a tenth of a second: small enough to lose little at a crash, large enough to cost nothing.
pa_buffer_attr meetingBufferAttributes()
{
    pa_buffer_attr attributes;
    // The value -1 leaves a field to the server's default; tlength, prebuf and minreq matter only
    // for playback.
    attributes.maxlength = uint32_t(-1);
    attributes.tlength = uint32_t(-1);
    attributes.prebuf = uint32_t(-1);
    attributes.minreq = uint32_t(-1);
    // Counted in bytes: 32000 / 10 = 3200 samples of 4 bytes each, so 12800 bytes.
    attributes.fragsize = uint32_t(SoundServer::kRate / 10 * sizeof(float));
    return attributes;
}

OutputMonitor outputMonitor(const QByteArray &source, int rate)
{
    OutputMonitor monitor;
    monitor.source = source;
    monitor.rate = rate;
    return monitor;
}

} // namespace

// Owns the loop with its thread and the context that lives on it. A null loop means the thread
// could not be started; state() then reports failure, so ready() returns false and its callers
// throw before they reach the lock.
struct PulseSoundServer::Connection
{
    pa_threaded_mainloop *loop = nullptr;
    pa_context *context = nullptr;
    // Counts the connections made, so that what was learnt over an earlier one is not trusted.
    int made = 0;

    // Only begins connecting; waiting for the server is left to ready().
    Connection()
    {
        loop = pa_threaded_mainloop_new();
        if (loop && pa_threaded_mainloop_start(loop) < 0) {
            pa_threaded_mainloop_free(loop);
            loop = nullptr;
        }
        connect();
    }

    // The thread is stopped first, without the lock held, so no callback can run during the
    // teardown and dropContext() needs no lock. The loop goes last because the context uses its
    // API.
    ~Connection()
    {
        if (!loop)
            return;
        pa_threaded_mainloop_stop(loop);
        dropContext();
        pa_threaded_mainloop_free(loop);
    }

    // The caller holds the loop's lock or has stopped the loop.
    void dropContext()
    {
        if (!context)
            return;
        pa_context_disconnect(context);
        pa_context_unref(context);
        context = nullptr;
    }

    // Opens the connection again when there is none or the server went away; the loop's lock is not held.
    void connect()
    {
        if (!loop)
            return;
        pa_threaded_mainloop_lock(loop);
        // A context still on its way to the server counts as good, so a second call does not
        // restart the attempt.
        const bool usable = context && PA_CONTEXT_IS_GOOD(pa_context_get_state(context));
        if (!usable) {
            dropContext();
            context = pa_context_new(pa_threaded_mainloop_get_api(loop), "Corvella meeting audio");
            // Counts failed attempts too; that only costs looking the sources up again.
            ++made;
            // A context that cannot even begin to connect is dropped, so state() reports failure
            // and the next connect() tries anew.
            if (context && pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
                dropContext();
        }
        pa_threaded_mainloop_unlock(loop);
    }

    pa_context_state_t state()
    {
        if (!loop || !context)
            return PA_CONTEXT_FAILED;
        pa_threaded_mainloop_lock(loop);
        const pa_context_state_t now = pa_context_get_state(context);
        pa_threaded_mainloop_unlock(loop);
        return now;
    }

    // libpulse's codes are positive and are negated here, like the -PA_ERR_NOENTITY thrown below.
    // With no context to ask, a refused connection is reported.
    int error()
    {
        if (!loop || !context)
            return -PA_ERR_CONNECTIONREFUSED;
        pa_threaded_mainloop_lock(loop);
        const int code = pa_context_errno(context);
        pa_threaded_mainloop_unlock(loop);
        return -code;
    }
};

PulseSoundServer::PulseSoundServer(QObject *parent)
    : SoundServer(parent)
    , m_connection(std::make_unique<Connection>())
{
}

// Defined here, where Connection is a complete type that unique_ptr can delete.
PulseSoundServer::~PulseSoundServer() = default;

// Sleeps between looks as a coroutine, so the caller's event loop goes on. A failed or ended
// connection returns false at once, and a server that stays silent does so after kServerPatience.
QCoro::Task<bool> PulseSoundServer::ready()
{
    m_connection->connect();
    const auto deadline = std::chrono::steady_clock::now() + kServerPatience;
    while (std::chrono::steady_clock::now() < deadline) {
        const pa_context_state_t state = m_connection->state();
        if (state == PA_CONTEXT_READY)
            co_return true;
        if (!PA_CONTEXT_IS_GOOD(state))
            co_return false;
        co_await QCoro::sleepFor(kPoll);
    }
    co_return false;
}

// Asks two questions in turn, because the server's info gives only the default sink's name: its
// monitor source and rate come from the sink itself.
QCoro::Task<OutputMonitor> PulseSoundServer::findOutputMonitor()
{
    QCoro::Task<bool> connecting = ready();
    if (!co_await std::move(connecting))
        throw SoundServerError(SoundServerError::Step::server, m_connection->error());
    auto *serverPromise = new QPromise<QByteArray>();
    // The future is taken and the promise started before the request goes out: the callback may
    // run, and free the promise, as soon as the lock is released.
    QFuture<QByteArray> sinkName = serverPromise->future();
    serverPromise->start();
    pa_threaded_mainloop_lock(m_connection->loop);
    pa_operation *asking = pa_context_get_server_info(m_connection->context, &onServerInfo, serverPromise);
    pa_threaded_mainloop_unlock(m_connection->loop);
    // Without an operation the callback will not run, so the promise is freed here instead.
    if (!asking) {
        delete serverPromise;
        throw SoundServerError(SoundServerError::Step::defaultOutput, m_connection->error());
    }
    // Gives up this reference only; the request itself goes on.
    pa_operation_unref(asking);
    const QByteArray sink = co_await sinkName;
    if (sink.isEmpty())
        throw SoundServerError(SoundServerError::Step::defaultOutput, -PA_ERR_NOENTITY);
    auto *sinkPromise = new QPromise<SinkAnswer>();
    QFuture<SinkAnswer> sinkInfo = sinkPromise->future();
    sinkPromise->start();
    pa_threaded_mainloop_lock(m_connection->loop);
    asking = pa_context_get_sink_info_by_name(m_connection->context, sink.constData(), &onSinkInfo, sinkPromise);
    pa_threaded_mainloop_unlock(m_connection->loop);
    if (!asking) {
        delete sinkPromise;
        throw SoundServerError(SoundServerError::Step::monitorSource, m_connection->error());
    }
    pa_operation_unref(asking);
    const SinkAnswer answer = co_await sinkInfo;
    if (!answer.found || answer.monitor.isEmpty())
        throw SoundServerError(SoundServerError::Step::monitorSource, -PA_ERR_NOENTITY);
    co_return outputMonitor(answer.monitor, answer.rate);
}

QCoro::Task<std::unique_ptr<SoundStream>> PulseSoundServer::record(QByteArray source, BlockHandler handler)
{
    QCoro::Task<bool> connecting = ready();
    if (!co_await std::move(connecting))
        throw SoundServerError(SoundServerError::Step::captureStart, m_connection->error());
    pa_threaded_mainloop *loop = m_connection->loop;
    const pa_sample_spec spec = meetingSampleSpec();
    pa_buffer_attr attributes = meetingBufferAttributes();
    auto ownHandler = std::make_unique<BlockHandler>(std::move(handler));
    pa_threaded_mainloop_lock(loop);
    pa_stream *stream = pa_stream_new(m_connection->context, "Corvella meeting audio", &spec, nullptr);
    int connected = -1;
    if (stream) {
        // Set before the stream connects, so that no block arrives without a handler. Blocks may
        // therefore reach it before record() has returned.
        pa_stream_set_read_callback(stream, &PulseSoundStream::onRead, ownHandler.get());
        connected = pa_stream_connect_record(stream, source.constData(), &attributes, PA_STREAM_ADJUST_LATENCY);
    }
    pa_threaded_mainloop_unlock(loop);
    // Owns the stream from here on, so each throw below also disconnects it.
    auto made = std::make_unique<PulseSoundStream>(loop, stream, std::move(ownHandler));
    if (!stream || connected < 0)
        throw SoundServerError(SoundServerError::Step::captureStart, m_connection->error());
    const auto deadline = std::chrono::steady_clock::now() + kServerPatience;
    while (std::chrono::steady_clock::now() < deadline) {
        // The lock covers only the look at the state; held across the sleep, it would stall the
        // thread that moves the stream on.
        pa_threaded_mainloop_lock(loop);
        const pa_stream_state_t state = pa_stream_get_state(stream);
        pa_threaded_mainloop_unlock(loop);
        if (state == PA_STREAM_READY)
            co_return std::unique_ptr<SoundStream>(std::move(made));
        if (!PA_STREAM_IS_GOOD(state))
            break;
        co_await QCoro::sleepFor(kPoll);
    }
    throw SoundServerError(SoundServerError::Step::captureStart, m_connection->error());
}

} // namespace corvella

namespace corvella {

// Fetches the whole list first, then asks for the kind of each source in turn, which costs a round
// trip only for sources not yet known.
QCoro::Task<QList<RecordingStream>> PulseSoundServer::recordingStreams()
{
    QCoro::Task<bool> connecting = ready();
    if (!co_await std::move(connecting))
        throw SoundServerError(SoundServerError::Step::server, m_connection->error());
    auto *pending = new PendingStreamList();
    QFuture<std::optional<QList<ListedStream>>> listing = pending->promise.future();
    pending->promise.start();
    pa_threaded_mainloop_lock(m_connection->loop);
    pa_operation *asking = pa_context_get_source_output_info_list(m_connection->context, &onSourceOutputInfo, pending);
    pa_threaded_mainloop_unlock(m_connection->loop);
    if (!asking) {
        delete pending;
        throw SoundServerError(SoundServerError::Step::streamList, m_connection->error());
    }
    pa_operation_unref(asking);
    const std::optional<QList<ListedStream>> listed = co_await listing;
    if (!listed)
        throw SoundServerError(SoundServerError::Step::streamList, m_connection->error());
    QList<RecordingStream> streams;
    for (ListedStream entry : *listed) {
        QCoro::Task<bool> lookingUp = isMonitorSource(entry.source);
        entry.stream.fromMonitor = co_await std::move(lookingUp);
        streams.append(entry.stream);
    }
    co_return streams;
}

// Needs a ready connection, which recordingStreams() has awaited before.
QCoro::Task<bool> PulseSoundServer::isMonitorSource(quint32 source)
{
    // A restarted server may number its sources afresh, so answers from an earlier connection are
    // forgotten. The first connection is already number 1 while this member starts at 0.
    if (m_monitorSourcesOf != m_connection->made) {
        m_monitorSources.clear();
        m_monitorSourcesOf = m_connection->made;
    }
    const auto known = m_monitorSources.constFind(source);
    if (known != m_monitorSources.cend())
        co_return known.value();
    auto *promise = new QPromise<std::optional<bool>>();
    QFuture<std::optional<bool>> answer = promise->future();
    promise->start();
    pa_threaded_mainloop_lock(m_connection->loop);
    pa_operation *asking = pa_context_get_source_info_by_index(m_connection->context, source, &onSourceInfo, promise);
    pa_threaded_mainloop_unlock(m_connection->loop);
    // Counts as no monitor for now; nothing is remembered, so the next listing asks again.
    if (!asking) {
        delete promise;
        co_return false;
    }
    pa_operation_unref(asking);
    const std::optional<bool> monitor = co_await answer;
    // A source gone meanwhile is asked again should a stream still name it.
    if (monitor)
        m_monitorSources.insert(source, *monitor);
    co_return monitor.value_or(false);
}

} // namespace corvella
