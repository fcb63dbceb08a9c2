/*
 * Routes a test request by hook name and HTTP method, and acts on the state held in the shared
 * BackendContext. The body is parsed once up front and handed to small helpers that check their
 * own fields and answer 400 when they do not fit. Because the switches, fault rules, clock and
 * recogniser script live in the context, a change made by one request lasts into later ones until
 * it is changed back or reset. A request that no branch takes ends in a 404.
 */
#include "hooks/test_hooks_service.h"

#include "core/backend_context.h"
#include "core/registries.h"
#include "functions/app_config_store.h"
#include "hooks/fault_hooks.h"
#include "hooks/reward_hooks.h"
#include "push/push_sender.h"
#include "rest/row_writer.h"
#include "speech/transcription_jobs.h"
#include "storage/object_files.h"

#include <QJsonArray>

#include <QJsonDocument>

namespace corvella::backend {

namespace {

// The language "translate-turn" says clips were spoken in; null hands back to the caller's own.
HttpReply setTranslateLanguage(BackendContext &context, const QJsonObject &body)
{
    // A missing key is undefined, which is neither a string nor null, so it is refused. The caller
    // has to send null on purpose to clear the language.
    const QJsonValue language = body.value(QStringLiteral("language"));
    if (!language.isString() && !language.isNull())
        return HttpReply::json(400, QJsonObject{{"message", "the language is a code, or null for the caller's own"}});
    // Null turns into an empty string here, the same state that resetSwitches restores.
    context.translateSpokenLanguage = language.toString();
    return HttpReply::json(200, QJsonObject{{"ok", true}});
}

// Off, every passkey call answers "passkey_disabled".
HttpReply passkeySwitchReply(BackendContext &context, const QJsonObject &body)
{
    // Only a real boolean counts; 1 or "true" is refused and the switch keeps its value.
    if (!body.value(QStringLiteral("enabled")).isBool())
        return HttpReply::json(400, QJsonObject{{"message", "the switch is {\"enabled\": true or false}"}});
    context.passkeysEnabled = body.value(QStringLiteral("enabled")).toBool();
    return HttpReply::json(200, QJsonObject{{"enabled", context.passkeysEnabled}});
}

// Writes one notification row for a user as the server would; "created_at" may be given, so that tests can
// make rows share a time.
HttpReply addNotificationReply(BackendContext &context, const QJsonObject &body)
{
    // The only keys copied from the body besides user_id. Others, such as an "id", are silently
    // left out, so a new column that tests should set must be added here.
    static const QStringList kColumns{QStringLiteral("type"), QStringLiteral("category"), QStringLiteral("title"),
        QStringLiteral("body"), QStringLiteral("link"), QStringLiteral("image_url"), QStringLiteral("created_at"),
        QStringLiteral("read_at")};
    if (!body.value(QStringLiteral("user_id")).isString())
        return HttpReply::json(400, QJsonObject{{"message", "a notification is {user_id, type?, title?, body?, link?, ...}"}});
    QJsonObject values{{"user_id", body.value(QStringLiteral("user_id"))}};
    for (const QString &column : kColumns) {
        // Absent keys are left out instead of being sent as null, while an explicit null is passed
        // on to the writer.
        if (body.contains(column))
            values.insert(column, body.value(column));
    }
    // An ApiError from the row writer becomes a 400 with its message, so a test sees why the row
    // was refused.
    try {
        return HttpReply::json(200, RowWriter(&context).insertRow(QStringLiteral("notifications"), values));
    } catch (const ApiError &error) {
        return HttpReply::json(400, QJsonObject{{"message", error.message}});
    }
}

// What tests switched back to how the server starts: the translate language and passkeys.
void resetSwitches(BackendContext &context)
{
    // A new switch that tests can flip needs its starting value here too, or it would carry over
    // from one test to the next after a reset.
    context.translateSpokenLanguage.clear();
    context.passkeysEnabled = true;
}

// The recogniser's script: set a list of timed windows, or clear it.
HttpReply recogniserReply(BackendContext &context, const QByteArray &method, const QJsonObject &body)
{
    // Speech is optional in the context, so this check must come before any use of the script.
    if (!context.speech)
        return HttpReply::json(404, QJsonObject{{"message", "this server has no recogniser"}});
    if (method == "POST") {
        QList<ScriptedWindow> windows;
        // The whole list is built before the script is touched, so one bad window leaves the
        // earlier script in force. A non-object entry would read as an empty window with no delay,
        // hence the isObject check.
        for (const QJsonValue &value : body.value(QStringLiteral("windows")).toArray()) {
            const QJsonObject window = value.toObject();
            const int delayMs = window.value(QStringLiteral("delay_ms")).toInt();
            if (!value.isObject() || delayMs < 0 || delayMs > 600000)
                return HttpReply::json(400, QJsonObject{{"message", "each window is {text, failure, delay_ms} with delay_ms up to 600000"}});
            windows.append(ScriptedWindow{window.value(QStringLiteral("text")).toString(), window.value(QStringLiteral("failure")).toString(), delayMs});
        }
        // Also reached when "windows" is missing or not an array. Clearing the script is left to
        // DELETE.
        if (windows.isEmpty())
            return HttpReply::json(400, QJsonObject{{"message", "windows must list at least one window"}});
        context.speech->script().set(windows);
        return HttpReply::json(200, QJsonObject{{"ok", true}});
    }
    if (method == "DELETE") {
        context.speech->script().set({});
        return HttpReply::empty(204);
    }
    return HttpReply::json(404, QJsonObject{{"message", "unknown test hook"}});
}

} // namespace

HttpReply TestHooksService::handle(const HttpRequest &request)
{
    // "/__hooks/" is 9 characters long, so "/__hooks/faults" gives "faults". The path must already
    // be known to start with that prefix, as it is not checked here.
    const QString name = request.path.mid(9);
    // A missing or unreadable body yields an empty object, not an error. Hooks that need no body
    // work as they are, and the others refuse it through their own field checks.
    const QJsonDocument doc = QJsonDocument::fromJson(request.body);
    const QJsonObject body = doc.object();
    if (name == QLatin1String("faults") && request.method == "POST") {
        QString error;
        const auto rule = FaultHooks::ruleFromJson(body, &error);
        if (!rule)
            return HttpReply::json(400, QJsonObject{{"message", error}});
        m_context->faults->add(*rule);
        return HttpReply::json(200, QJsonObject{{"ok", true}});
    }
    if (name == QLatin1String("faults") && request.method == "DELETE") {
        m_context->faults->clear();
        return HttpReply::empty(204);
    }
    if (name == QLatin1String("outbox") && request.method == "GET")
        return HttpReply::json(200, m_context->mailer.outbox());
    // Rules, switches and the script live outside the database, so each is cleared separately
    // here. Any new state that a hook can change has to be added to this list.
    if (name == QLatin1String("reset") && request.method == "POST") {
        m_context->db.clearAll();
        m_context->mailer.clear();
        m_context->faults->clear();
        m_context->clock.resetOffset();
        resetSwitches(*m_context);
        // A server without a recogniser can still be reset; there is simply no script to clear.
        if (m_context->speech)
            m_context->speech->script().set({});
        ObjectFiles(m_context->options.dataDir).removeAll();
        return HttpReply::empty(204);
    }
    // Passed on for every method, since the helper tells POST from DELETE itself and answers 404
    // to the rest.
    if (name == QLatin1String("recogniser"))
        return recogniserReply(*m_context, request.method, body);
    if (name == QLatin1String("translate-language") && request.method == "POST")
        return setTranslateLanguage(*m_context, body);
    if (name == QLatin1String("clock") && request.method == "POST") {
        // Fractions are dropped, so 90.7 moves the clock by 90 seconds and 0.5 becomes 0 and is
        // refused. A missing or non-numeric value also reads as 0.
        const qint64 seconds = qint64(body.value(QStringLiteral("advance_seconds")).toDouble());
        if (seconds <= 0)
            return HttpReply::json(400, QJsonObject{{"message", "advance_seconds must be a positive number"}});
        m_context->clock.advance(seconds);
        // Run after the move, so that each callback sees the new time, and before the reply, so
        // that their direct work is done when the test gets its answer.
        for (const auto &hook : m_context->clockMoved)
            hook(*m_context);
        return HttpReply::json(200, QJsonObject{{"now", Clock::format(m_context->clock.now())}});
    }
    if (name == QLatin1String("passkeys") && request.method == "PUT") return passkeySwitchReply(*m_context, body);
    if (name == QLatin1String("app-config") && request.method == "GET")
        return HttpReply::json(200, AppConfigStore(m_context).load());
    if (name == QLatin1String("app-config") && request.method == "PUT") {
        // The empty object is a valid configuration, so the body alone cannot show a parse
        // failure. Without this check unreadable JSON would replace the stored configuration with
        // {}.
        if (!doc.isObject())
            return HttpReply::json(400, QJsonObject{{"message", "the configuration must be a JSON object"}});
        AppConfigStore(m_context).save(body);
        return HttpReply::json(200, body);
    }
    if (name == QLatin1String("notification") && request.method == "POST")
        return addNotificationReply(*m_context, body);
    if (name == QLatin1String("push") && request.method == "POST") {
        // Either object may be left out and is then sent as empty, but null or another type is
        // refused.
        const QJsonValue user = body.value(QStringLiteral("user_id"));
        const QJsonValue data = body.value(QStringLiteral("data"));
        const QJsonValue notification = body.value(QStringLiteral("notification"));
        if (!user.isString() || (!data.isObject() && !data.isUndefined()) || (!notification.isObject() && !notification.isUndefined()))
            return HttpReply::json(400, QJsonObject{{"message", "a push is {user_id, notification: {...}, data: {...}}"}});
        const int sent = PushSender(m_context).send(user.toString(), notification.toObject(), data.toObject());
        return HttpReply::json(200, QJsonObject{{"sent", sent}});
    }
    // Only a POST reaches the reward hooks. Another method, or a name they do not know, gives
    // nullopt and falls through to the 404.
    if (std::optional<HttpReply> reward = request.method == "POST" ? rewardHook(*m_context, name, body) : std::nullopt)
        return *reward;
    return HttpReply::json(404, QJsonObject{{"message", "unknown test hook"}});
}

} // namespace corvella::backend
