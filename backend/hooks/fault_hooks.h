#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace corvella::backend {

// A fault the test hooks attach to a path: answer with a status (and body), wait first, or drop the
// connection before or after the request's work is committed, for a number of calls.
struct FaultRule {
    QString path;          // exact path, or a prefix when it ends with "/"
    QString method;        // empty for any method
    int status = 0;        // 0: answer normally
    QJsonObject body;      // JSON body of the injected status
    QByteArray text;       // raw body instead of JSON, sent with contentType
    QByteArray contentType;
    QList<QPair<QByteArray, QByteArray>> headers; // extra reply headers (e.g. x-relay-error, x-session-id)
    QList<QByteArray> chunks; // when given, the answer is streamed in these pieces
    int intervalMs = 0;       // pause between streamed pieces
    int delayMs = 0;
    QString drop;          // "", "before" or "after"
    int remaining = 1;     // calls left; -1 for every call
};

class FaultHooks
{
public:
    // Builds a rule from {"function"|"table"|"rpc"|"storage"|"realtime"|"path": name, "method", "status", "body" (JSON)
    // or "text" with "content_type", "headers" {name: value}, "chunks" [text] streamed "interval_ms" apart,
    // "delay_ms", "drop" ("before"/"after"; "after" with chunks drops once they are sent), "count" (-1 = always)}.
    // Returns an error text when malformed.
    // A rule with a status answers for a function even when no handler of that name exists. A "realtime" rule
    // names a channel (the topic without "realtime:"); with a status, joining it is refused.
    static std::optional<FaultRule> ruleFromJson(const QJsonObject &json, QString *error);

    void add(const FaultRule &rule) { m_rules.append(rule); }
    void clear() { m_rules.clear(); }
    // The first rule matching the call, used up by one.
    std::optional<FaultRule> take(const QByteArray &method, const QString &path);

private:
    QList<FaultRule> m_rules;
};

} // namespace corvella::backend
