// Prepares the signed-in start of the start-up benchmark in the environment it is started with (the app's
// XDG folders and a session bus with a keyring of its own): the session a sign-in leaves in the keychain,
// through the app's own keychain store and key, and 10,000 notes of that user in the app's local cache.
// The access token expires in a year, so the app takes the session as it stands and asks nothing of the
// (unreachable) backend before its first frame.
// Usage: bench_startup_seed NOTES
// Exits with 0 once both are written and the session reads back; otherwise says why on standard error.
#include "backend_client/session.h"
#include "core/auth/secure_session_storage.h"
#include "core/config/env.h"
#include "core/db/local_cache_db.h"
#include "domain/notes/models/note.h"
#include "keychain/secret_service_keychain_store.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>

#include <QCoroTask>

#include <cstdio>
#include <cstdlib>
#include <exception>

using namespace corvella;

namespace {

const QString kUser = QStringLiteral("0f8fad5b-d9cb-469f-a165-70867728950e");

QByteArray base64Url(const QByteArray &bytes)
{
    return bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

// A session as the auth service hands it out; the token carries the usual claims, unsigned, since nothing
// checks it before the backend does.
Session benchSession(qint64 nowSeconds)
{
    const qint64 expiresAt = nowSeconds + 365 * 24 * 3600;
    const QJsonObject claims{{"sub", kUser}, {"role", "authenticated"}, {"exp", expiresAt}, {"iat", nowSeconds},
                             {"email", "bench@example.com"}};
    Session session;
    session.accessToken = QString::fromLatin1(base64Url(R"({"alg":"HS256","typ":"JWT"})") + '.'
                                              + base64Url(QJsonDocument(claims).toJson(QJsonDocument::Compact))
                                              + '.' + base64Url("bench-signature"));
    session.refreshToken = QStringLiteral("bench-refresh-token");
    session.expiresIn = expiresAt - nowSeconds;
    session.expiresAt = expiresAt;
    session.user.id = kUser;
    session.user.email = QStringLiteral("bench@example.com");
    session.user.raw = QJsonObject{{"id", kUser}, {"email", session.user.email}, {"aud", "authenticated"},
                                   {"role", "authenticated"}, {"is_anonymous", false}};
    return session;
}

// The cached rows of a library of `count` notes, newest first, a minute apart, as the backend returns them.
QJsonArray libraryRows(int count, qint64 nowSeconds)
{
    const qint64 newest = nowSeconds * 1'000'000;
    QJsonArray rows;
    for (int i = 0; i < count; ++i) {
        const qint64 created = newest - qint64(i) * 60'000'000;
        const Note note(NoteFields{
            .id = QStringLiteral("00000000-0000-4000-8000-%1").arg(i, 12, 10, QLatin1Char('0')),
            .userId = kUser,
            .title = QStringLiteral("Weekly planning meeting %1").arg(i),
            .refinedText = QString(QStringLiteral("We agreed to move the launch by a week. ")).repeated(6),
            .language = QStringLiteral("en"),
            .createdAt = Timestamp::fromUsecsSinceEpoch(created),
            .updatedAt = Timestamp::fromUsecsSinceEpoch(created + 5'000'000),
        });
        QJsonObject row = note.toJson();
        row.insert(QStringLiteral("created_at"), note.createdAt().toIsoString());
        row.insert(QStringLiteral("updated_at"), note.updatedAt().toIsoString());
        rows.append(row);
    }
    return rows;
}

QCoro::Task<int> seed(int notes)
{
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    SecretServiceKeychainStore keychain(Env::bundleId());
    const QString stored = QString::fromUtf8(QJsonDocument(benchSession(now).toJson()).toJson(QJsonDocument::Compact));
    co_await keychain.write(SecureSessionStorage::sessionKey, stored);
    if (co_await keychain.read(SecureSessionStorage::sessionKey) != stored) {
        std::fprintf(stderr, "the session did not read back from the keychain\n");
        co_return 1;
    }

    LocalCacheDb cache(LocalCacheDb::defaultFolder());
    co_await cache.replaceAllNotes(kUser, libraryRows(notes, now), {});
    const qsizetype cached = (co_await cache.notesForUser(kUser)).size();
    if (cached != notes) {
        std::fprintf(stderr, "the cache holds %lld notes instead of %d\n", static_cast<long long>(cached), notes);
        co_return 1;
    }
    co_return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Corvella"));
    QCoreApplication::setApplicationName(QStringLiteral("Corvella"));
    const int notes = argc > 1 ? std::atoi(argv[1]) : 0;
    if (notes <= 0) {
        std::fprintf(stderr, "usage: bench_startup_seed NOTES\n");
        return 2;
    }
    try {
        return QCoro::waitFor(seed(notes));
    } catch (const std::exception &error) {
        std::fprintf(stderr, "could not prepare the signed-in start: %s\n", error.what());
        return 1;
    }
}
