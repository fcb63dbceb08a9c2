/*
 * Fetches the configuration, turns it into a record and keeps it in memory and in the local cache
 * database. Callers that ask while a fetch is running join it through a shared flight and are
 * woken by a signal when it ends. A failed call or a reply that is not an object falls back to
 * memory, then to the stored entry, then to the defaults. Coroutines that use the service's
 * members after a wait first check through a QPointer that it still exists.
 */
#include "core/services/app_config_service.h"

#include "core/errors/error_helpers.h"
#include "coro/next_emission.h"
#include "logging/exception_text.h"
#include "logging/log.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <qcoro/qcorosignal.h>

#include <stdexcept>

namespace corvella {

namespace {

const QString kTag = QStringLiteral("AppConfig");

QString jsonTypeName(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Null:
        return QStringLiteral("null");
    case QJsonValue::Bool:
        return QStringLiteral("bool");
    case QJsonValue::Double:
        return QStringLiteral("number");
    case QJsonValue::String:
        return QStringLiteral("string");
    case QJsonValue::Array:
        return QStringLiteral("array");
    case QJsonValue::Object:
        return QStringLiteral("object");
    case QJsonValue::Undefined:
        break;
    }
    return QStringLiteral("undefined");
}

// The reply body as JSON; a body that is not JSON is a text.
QJsonValue replyData(const QByteArray &body)
{
    if (body.trimmed().isEmpty())
        return QJsonValue(QJsonValue::Null);
    QJsonParseError error;
    // The brackets let a bare value such as 5 be parsed, since a JSON document holds only an array
    // or an object at its top. The size check refuses a body like 1,2, which parses as two
    // elements once wrapped.
    const QJsonDocument document = QJsonDocument::fromJson('[' + body + ']', &error);
    if (error.error != QJsonParseError::NoError || document.array().size() != 1)
        return QJsonValue(QString::fromUtf8(body));
    return document.array().at(0);
}

QString onOff(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

// What one fetch gave, shared with every caller that joined it.
struct AppConfigService::Flight
{
    // Stays false when the service is destroyed during the fetch; a joiner then has no record to
    // read.
    bool done = false;
    std::optional<AppConfig> record;
    std::exception_ptr failure;
};

// An empty clock is replaced by the current UTC time, so the staleness checks can call m_clock
// without testing it.
AppConfigService::AppConfigService(AppConfigFetch fetch, LocalCacheDb *cache, Clock clock, QObject *parent)
    : QObject(parent)
    , m_fetch(std::move(fetch))
    , m_cache(cache)
    , m_clock(clock ? std::move(clock) : Clock([] { return QDateTime::currentDateTimeUtc(); }))
{
}

AppConfigService::~AppConfigService() = default;

AppConfig AppConfigService::current() const
{
    return m_cached.value_or(AppConfig::defaults());
}

bool AppConfigService::isStale(const QDateTime &now) const
{
    // With the limit of 900,000 ms, a success at 12:00:00 is still fresh at 12:14:59 and stale
    // from 12:15:00 on.
    return !m_lastSuccess || m_lastSuccess->msecsTo(now) >= kStaleAfterMs;
}

QCoro::Task<AppConfig> AppConfigService::refresh()
{
    if (!m_flight)
        co_return co_await runRefresh();

    const std::shared_ptr<Flight> flight = m_flight;
    QPointer<AppConfigService> self = this;
    // The signal does not say which fetch ended, so the loop trusts only the state of the flight
    // it joined.
    while (!flight->done) {
        auto settled = nextEmission(this, &AppConfigService::fetchSettled);
        co_await settled;
        if (!self && !flight->done)
            co_return AppConfig::defaults();
    }
    if (flight->failure)
        std::rethrow_exception(flight->failure);
    // A copy: co_return moves from what it is given, and the flight's record belongs to every joiner.
    const AppConfig record = *flight->record;
    co_return record;
}

QCoro::Task<AppConfig> AppConfigService::runRefresh()
{
    const auto flight = std::make_shared<Flight>();
    // Set before the first wait, so that a caller arriving while the fetch runs finds the flight
    // and joins it.
    m_flight = flight;
    QPointer<AppConfigService> self = this;
    try {
        const FetchResult result = co_await fetchAppConfig();
        if (!self)
            co_return result.record;
        // Stored before the revision is announced: AppConfigNotifier calls prefetch from that
        // signal and gets the new record at once only if it is already cached. Otherwise it would
        // join this same flight.
        m_cached = result.record;
        if (!result.isCachedRecord) {
            ++m_revision;
            emit revisionPublished(m_revision);
            // A listener may have destroyed the service during the signal, so the members are not
            // touched again before this check.
            if (!self)
                co_return result.record;
        }
        flight->record = result.record;
    } catch (...) {
        flight->failure = std::current_exception();
    }
    // The flight is marked done and released before the signal. Woken joiners then find their
    // result, and a refresh started from there begins a new fetch instead of joining the finished
    // one. After the signal only the local flight is used.
    flight->done = true;
    if (m_flight == flight)
        m_flight.reset();
    emit fetchSettled();
    if (flight->failure)
        std::rethrow_exception(flight->failure);
    const AppConfig record = *flight->record;
    co_return record;
}

QCoro::Task<AppConfigService::FetchResult> AppConfigService::fetchAppConfig()
{
    QPointer<AppConfigService> self = this;
    QByteArray body;
    std::exception_ptr failure;
    try {
        if (!m_fetch)
            throw std::runtime_error("no configuration source");
        body = co_await m_fetch();
    } catch (...) {
        // Kept for later, because C++ does not allow co_await inside a catch block and the
        // fallback below has to wait for the cache.
        failure = std::current_exception();
    }
    if (!self)
        co_return FetchResult{AppConfig::defaults(), false};

    const QJsonValue data = failure ? QJsonValue() : replyData(body);
    if (!failure && data.isObject()) {
        const QJsonObject reply = data.toObject();
        const QMap<QString, QString> texts = textMapOf(reply, keysWrittenAsReal(body));
        if (m_cache) {
            // LocalCacheDb logs a failed write itself; the fetched record is still used.
            co_await m_cache->putEntry(QString::fromLatin1(kCacheKey), reply);
            if (!self)
                co_return FetchResult{AppConfig::fromMap(texts, reply), false};
        }
        // Reached only for an object reply and after the cache write, so the stale period counts
        // from here and not from the start of the request.
        m_lastSuccess = m_clock();
        const AppConfig record = AppConfig::fromMap(texts, reply);
        logLine(kTag, QStringLiteral("live config: %1 keys (audio_import_enabled=%2, upload_audio_kbps=%3, "
                                     "community_enabled=%4, guest_note_limit=%5)")
                          .arg(reply.size())
                          .arg(onOff(record.audioImportEnabled))
                          .arg(record.uploadAudioKbps)
                          .arg(onOff(record.communityEnabled))
                          .arg(record.guestNoteLimit));
        co_return FetchResult{record, false};
    }

    if (failure)
        logLine(kTag, QStringLiteral("Failed to fetch: ") + safeErrorText(failure));
    else
        logLine(kTag, QStringLiteral("Unexpected response type: ") + jsonTypeName(data));

    // The time of the last success stays as it was, so the configuration stays stale and is fetched again.
    if (m_cached)
        co_return FetchResult{*m_cached, true};
    const std::optional<AppConfig> persisted = co_await readPersistedConfig();
    if (!self)
        co_return FetchResult{persisted.value_or(AppConfig::defaults()), false};
    if (persisted) {
        logLine(kTag, QStringLiteral("using persisted config (offline start)"));
        // Not marked as cached, so runRefresh publishes a revision and listeners learn of the
        // stored record.
        co_return FetchResult{*persisted, false};
    }
    // runRefresh caches these defaults too, so prefetch then answers from memory, and it takes a
    // refresh to ask the backend again.
    co_return FetchResult{AppConfig::defaults(), false};
}

QCoro::Task<std::optional<AppConfig>> AppConfigService::readPersistedConfig()
{
    if (!m_cache)
        co_return std::nullopt;
    const std::optional<QJsonValue> stored = co_await m_cache->getEntry(QString::fromLatin1(kCacheKey));
    if (!stored || !stored->isObject())
        co_return std::nullopt;
    try {
        const QJsonObject object = stored->toObject();
        // The stored object does not show how its numbers were written, so no real keys are passed
        // and a 5.0 in the reply is treated like 5 here.
        co_return AppConfig::fromMap(textMapOf(object), object);
    } catch (...) {
        logLine(kTag, QStringLiteral("persisted config unusable: ") + currentExceptionText());
        co_return std::nullopt;
    }
}

QCoro::Task<> AppConfigService::refreshIfStale()
{
    // Seeding from the stored entry sets no success time, so a fetch still follows it.
    if (isStale(m_clock()))
        co_await refresh();
}

QCoro::Task<AppConfig> AppConfigService::prefetch()
{
    // Age plays no part here: a stale record is returned as it is, and renewing it is left to
    // refreshIfStale.
    if (m_cached) {
        // A copy: co_return moves from what it is given.
        const AppConfig cached = *m_cached;
        co_return cached;
    }
    co_return co_await refresh();
}

QCoro::Task<bool> AppConfigService::seedFromPersisted()
{
    if (m_cached)
        co_return true;
    QPointer<AppConfigService> self = this;
    const std::optional<AppConfig> persisted = co_await readPersistedConfig();
    if (!self || !persisted)
        co_return false;
    // A fetch may have finished meanwhile; its record is newer than the stored one.
    if (!m_cached) {
        m_cached = persisted;
        logLine(kTag, QStringLiteral("seeded from persisted config"));
    }
    co_return true;
}

QCoro::Task<QByteArray> fetchAppConfigFromBackend(QPointer<BackendClient> client)
{
    if (!client)
        throw std::runtime_error("backend client not available");
    FunctionInvokeOptions options;
    options.method = "GET";
    // Raw, so that the parsing rules can tell 5 from 5.0.
    options.rawBody = true;
    // A copy: the call goes on safely if the client is disposed meanwhile.
    const FunctionsClient functions = client->functions();
    const FunctionResponse response = co_await functions.invoke(QStringLiteral("app-config"), std::move(options));
    // Any other alternative means the body was already decoded; the throw below then sends
    // fetchAppConfig to its fallback.
    if (const auto *body = std::get_if<QByteArray>(&response.data)) {
        const QByteArray bytes = *body;
        co_return bytes;
    }
    throw std::runtime_error("app-config reply body was not read raw");
}

} // namespace corvella
