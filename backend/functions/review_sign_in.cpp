#include "auth/auth_store.h"
#include "functions/function_service.h"
#include "functions/server_functions.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>

namespace corvella::backend {
namespace {

// The deployment's list of review accounts, read from DIR/review_sign_in.json on every call:
//   {"enabled": true, "accounts": [{"email": "...", "code": "123456"}], "max_attempts_per_minute": 5}
// Without the file, with "enabled" false or with no accounts the function refuses every call.
struct ReviewConfig {
    bool enabled = false;
    QHash<QString, QString> codes; // lower-cased address -> code
    int maxAttemptsPerMinute = 5;
};

ReviewConfig readConfig(const BackendContext &context)
{
    ReviewConfig config;
    QFile file(QDir(context.options.dataDir).filePath(QStringLiteral("review_sign_in.json")));
    if (!file.open(QIODevice::ReadOnly))
        return config;
    const QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
    config.enabled = root.value(QStringLiteral("enabled")).toBool(false);
    config.maxAttemptsPerMinute = qMax(1, root.value(QStringLiteral("max_attempts_per_minute")).toInt(5));
    for (const QJsonValue &entry : root.value(QStringLiteral("accounts")).toArray()) {
        const QString email = entry.toObject().value(QStringLiteral("email")).toString().trimmed().toLower();
        const QString code = entry.toObject().value(QStringLiteral("code")).toString().trimmed();
        if (!email.isEmpty() && code.size() >= 6)
            config.codes.insert(email, code);
    }
    return config;
}

// Compares without stopping at the first difference, so the answer time says nothing about the code.
bool sameCode(const QString &a, const QString &b)
{
    const QByteArray x = a.toUtf8();
    const QByteArray y = b.toUtf8();
    int diff = x.size() ^ y.size();
    for (int i = 0; i < qMin(x.size(), y.size()); ++i)
        diff |= x.at(i) ^ y.at(i);
    return diff == 0;
}

// Attempts per address in the current minute of the server clock; counted before the code is checked.
struct AttemptWindow {
    qint64 minute = -1;
    int count = 0;
};

void reviewSignIn(FunctionCall &call)
{
    static QHash<QString, AttemptWindow> attempts;
    const ReviewConfig config = readConfig(*call.context);
    if (!config.enabled || config.codes.isEmpty()) {
        replyError(call, 404, QStringLiteral("review sign-in is not enabled"));
        return;
    }
    const QString email = call.body.value(QStringLiteral("email")).toString().trimmed().toLower();
    const QString code = call.body.value(QStringLiteral("code")).toString().trimmed();
    if (email.isEmpty() || code.isEmpty()) {
        replyError(call, 400, QStringLiteral("email and code are required"));
        return;
    }
    const qint64 minute = call.context->clock.nowSeconds() / 60;
    AttemptWindow &window = attempts[email];
    if (window.minute != minute)
        window = AttemptWindow{minute, 0};
    if (++window.count > config.maxAttemptsPerMinute) {
        replyError(call, 429, QStringLiteral("too many attempts"));
        return;
    }
    const auto expected = config.codes.constFind(email);
    if (expected == config.codes.constEnd() || !sameCode(*expected, code)) {
        replyError(call, 401, QStringLiteral("not a review account"));
        return;
    }
    AuthStore store(call.context);
    auto user = store.userByEmail(email);
    if (!user)
        user = store.createUser(email, false, QStringLiteral("email"));
    const OneTimeCode issued = store.issueCode(email, QStringLiteral("magiclink"), user->id, {}, {});
    replyJson(call, 200, QJsonObject{{"token_hash", AuthStore::tokenHash(issued.email, issued.code)}});
}

} // namespace

void registerReviewSignInFunction(BackendContext &context)
{
    context.functions->add(QStringLiteral("review-sign-in"), reviewSignIn, false);
}

} // namespace corvella::backend
