/*
 * Sends events, screen views, the user id and user properties to an AnalyticsClient held by plain
 * pointer, and turns an exception thrown by the client into a log line. Event properties pass
 * through sanitiseAnalyticsProperties() on their way to the client; the attribution hook gets them
 * before that, as the caller gave them. The sending calls are coroutines that take their arguments
 * by value, so these live on in the coroutine frame while a send is suspended. The provider at the
 * end builds the object over the scope's client and without a hook.
 */
#include "core/analytics/analytics.h"

#include "analytics/analytics_client.h"
#include "core/providers/platform_providers.h"
#include "logging/exception_text.h"
#include "logging/log.h"
#include "providers/provider_scope.h"

#include <QJsonDocument>
#include <QJsonValue>

namespace corvella {

namespace {

const QString kAnalyticsTag = QStringLiteral("Analytics");

QString quotedName(const QString &name)
{
    return QLatin1Char('"') + name + QLatin1Char('"');
}

// The text form of a value the client cannot take: lists and maps as compact JSON, the rest as Qt prints it.
QString analyticsValueText(const QVariant &value)
{
    // The JSON conversion decides the form: a QStringList of a and b becomes an array and gives
    // ["a","b"], while a QUrl becomes a JSON string, passes both tests below and ends in
    // toString().
    const QJsonValue json = QJsonValue::fromVariant(value);
    if (json.isArray())
        return QString::fromUtf8(QJsonDocument(json.toArray()).toJson(QJsonDocument::Compact));
    if (json.isObject())
        return QString::fromUtf8(QJsonDocument(json.toObject()).toJson(QJsonDocument::Compact));
    return value.toString();
}

} // namespace

QVariantMap sanitiseAnalyticsProperties(const QVariantMap &properties)
{
    QVariantMap out;
    for (auto it = properties.cbegin(); it != properties.cend(); ++it) {
        const QVariant &value = it.value();
        // A typed variant without a value, such as a default QVariant of type int, is valid but
        // null; without this test the switch would keep it as 0. In Qt 6 a variant holding a null
        // QString is not null, so that entry stays as empty text.
        if (!value.isValid() || value.isNull())
            continue;
        switch (value.typeId()) {
        case QMetaType::Bool:
            out.insert(it.key(), value.toBool() ? 1 : 0);
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Long:
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::QString:
            out.insert(it.key(), value);
            break;
        default:
            out.insert(it.key(), analyticsValueText(value));
        }
    }
    return out;
}

Analytics::Analytics(AnalyticsClient *client, AttributionHook attribution)
    : m_client(client)
    , m_attribution(std::move(attribution))
{
}

QCoro::Task<> Analytics::track(QString event, QVariantMap properties)
{
    // Runs ahead of the client check, so the hook sees the event even when there is no client to
    // send it.
    if (m_attribution)
        m_attribution(event, properties);
    if (!m_client)
        co_return;
    try {
        co_await m_client->logEvent(event, sanitiseAnalyticsProperties(properties));
    } catch (...) {
        logLine(kAnalyticsTag, QStringLiteral("track ") + quotedName(event) + QStringLiteral(" failed: ") + currentExceptionText());
    }
}

QCoro::Task<> Analytics::logScreenView(QString screenName)
{
    if (!m_client)
        co_return;
    try {
        co_await m_client->logScreenView(screenName);
    } catch (...) {
        logLine(kAnalyticsTag, QStringLiteral("screen_view ") + quotedName(screenName) + QStringLiteral(" failed: ") + currentExceptionText());
    }
}

QCoro::Task<> Analytics::setUserProperties(QMap<QString, std::optional<QString>> properties)
{
    if (!m_client)
        co_return;
    // The map is the coroutine's own copy, so the iterators stay valid across each co_await
    // whatever the caller does with its map.
    for (auto it = properties.cbegin(); it != properties.cend(); ++it) {
        try {
            co_await m_client->setUserProperty(it.key(), it.value());
        } catch (...) {
            logLine(kAnalyticsTag, QStringLiteral("setUserProperty ") + quotedName(it.key()) + QStringLiteral(" failed: ") + currentExceptionText());
        }
    }
}

QCoro::Task<> Analytics::identifyUser(std::optional<QString> userId)
{
    if (!m_client)
        co_return;
    try {
        co_await m_client->setUserId(userId);
    } catch (...) {
        logLine(kAnalyticsTag, QStringLiteral("setUserId failed: ") + currentExceptionText());
    }
}

// Both arguments are copied into the frame of track() before this returns, so the references need
// not outlive the call. Destroying a QCoro task does not cancel its coroutine, which runs on to
// its end.
void Analytics::trackDetached(const QString &event, const QVariantMap &properties)
{
    // track() catches every failure of its own, so nothing is lost by not waiting.
    [[maybe_unused]] QCoro::Task<> sending = track(event, properties);
}

const Provider<Analytics> analyticsProvider{"analyticsProvider", [](ProviderScope &scope) {
    return std::make_unique<Analytics>(&scope.read(analyticsClientProvider));
}};

} // namespace corvella
