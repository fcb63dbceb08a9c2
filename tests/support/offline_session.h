#pragma once

#include "await_task.h"
#include "well_formed_token.h"
#include "backend_client/backend_client.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QUrl>

#include <memory>
#include <optional>

namespace corvella::test {

// A stored session that the client restores without asking the network: far from expiry, no refresh.
inline QString storedSession(const QString &userId, bool anonymous = false)
{
    const QJsonObject user{{"id", userId}, {"email", anonymous ? QString() : QStringLiteral("ada@example.com")},
                           {"is_anonymous", anonymous}};
    const QJsonObject session{{"access_token", wellFormedToken("token-" + userId, userId)}, {"refresh_token", "refresh"},
                              {"token_type", "bearer"}, {"expires_in", 3600},
                              {"expires_at", double(QDateTime::currentSecsSinceEpoch() + 3600)}, {"user", user}};
    return QString::fromUtf8(QJsonDocument(session).toJson(QJsonDocument::Compact));
}

// A client whose server is unreachable: only the stored session and local sign-out are used.
inline std::unique_ptr<BackendClient> offlineClient(std::optional<QString> stored)
{
    auto storage = std::make_shared<InMemorySessionStorage>();
    if (stored)
        awaitTask(storage->persistSession(*stored));
    BackendClientOptions options;
    options.url = QUrl(QStringLiteral("http://127.0.0.1:1"));
    options.publicKey = QStringLiteral("public-key");
    options.sessionStorage = storage;
    options.auth.autoRefreshToken = false;
    return std::make_unique<BackendClient>(std::move(options));
}

} // namespace corvella::test
