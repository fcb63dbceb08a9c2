/*
 * Turns a JSON description into a fault rule and hands stored rules out to the calls they match.
 * ruleFromJson fills the rule field by field and checks the ranges at the end, so the caller gets
 * either a complete rule or nullopt with an error text. take searches the rules in the order add()
 * appended them, so an older rule hides a newer one for the same path until it is used up.
 */
#include "hooks/fault_hooks.h"

#include <QJsonArray>

namespace corvella::backend {

std::optional<FaultRule> FaultHooks::ruleFromJson(const QJsonObject &json, QString *error)
{
    FaultRule rule;
    // The first key with a non-empty name wins and later ones are ignored. {"function": "pay"}
    // gives "/functions/v1/pay". "path" adds no prefix, so its value must bring its own leading
    // slash.
    const struct { const char *key; const char *prefix; } targets[] = {
        {"function", "/functions/v1/"}, {"table", "/rest/v1/"}, {"rpc", "/rest/v1/rpc/"},
        {"storage", "/storage/v1/"},    {"realtime", "/realtime/v1/join/"}, {"path", ""},
    };
    for (const auto &target : targets) {
        const QString name = json.value(QLatin1String(target.key)).toString();
        if (!name.isEmpty()) {
            rule.path = QLatin1String(target.prefix) + name;
            break;
        }
    }
    if (rule.path.isEmpty() || !rule.path.startsWith(QLatin1Char('/'))) {
        *error = QStringLiteral("name a function, table, rpc, storage path, realtime channel or path starting with /");
        return std::nullopt;
    }
    rule.method = json.value(QStringLiteral("method")).toString().toUpper();
    rule.status = json.value(QStringLiteral("status")).toInt();
    rule.body = json.value(QStringLiteral("body")).toObject();
    rule.text = json.value(QStringLiteral("text")).toString().toUtf8();
    rule.contentType = json.value(QStringLiteral("content_type")).toString().toUtf8();
    const QJsonObject headers = json.value(QStringLiteral("headers")).toObject();
    for (auto it = headers.begin(); it != headers.end(); ++it)
        rule.headers.append(qMakePair(it.key().toUtf8(), it.value().toString().toUtf8()));
    for (const QJsonValue &chunk : json.value(QStringLiteral("chunks")).toArray())
        rule.chunks.append(chunk.toString().toUtf8());
    rule.intervalMs = json.value(QStringLiteral("interval_ms")).toInt();
    rule.delayMs = json.value(QStringLiteral("delay_ms")).toInt();
    rule.drop = json.value(QStringLiteral("drop")).toString();
    // A count that is absent or not a whole number becomes 1, so a rule fires once by default.
    rule.remaining = json.value(QStringLiteral("count")).toInt(1);
    // Chunks need a status to be sent with. A count of 0 is refused, and -1 is the only negative
    // one allowed.
    if ((rule.status != 0 && (rule.status < 100 || rule.status > 599)) || rule.delayMs < 0 || rule.delayMs > 600000
        || rule.intervalMs < 0 || rule.intervalMs > 60000 || (!rule.chunks.isEmpty() && rule.status == 0)
        || (!rule.drop.isEmpty() && rule.drop != QLatin1String("before") && rule.drop != QLatin1String("after"))
        || rule.remaining == 0 || rule.remaining < -1) {
        *error = QStringLiteral("status, delay_ms, drop or count is out of range");
        return std::nullopt;
    }
    return rule;
}

std::optional<FaultRule> FaultHooks::take(const QByteArray &method, const QString &path)
{
    for (qsizetype i = 0; i < m_rules.size(); ++i) {
        FaultRule &rule = m_rules[i];
        // "/storage/v1/a/" matches "/storage/v1/a/b", while "/storage/v1/a" matches only itself.
        const bool pathMatches = rule.path.endsWith(QLatin1Char('/')) ? path.startsWith(rule.path) : path == rule.path;
        if (!pathMatches || (!rule.method.isEmpty() && rule.method != QLatin1String(method)))
            continue;
        // Copied before the removal below, which would leave the reference dangling. A remaining
        // of -1 is never counted down.
        FaultRule hit = rule;
        if (rule.remaining > 0 && --rule.remaining == 0)
            m_rules.removeAt(i);
        return hit;
    }
    return std::nullopt;
}

} // namespace corvella::backend
