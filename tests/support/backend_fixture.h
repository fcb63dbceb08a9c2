#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QPair>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>

namespace corvella::test {

// Starts the stand-in backend (`corvella-backend`, found through CORVELLA_BACKEND_BIN) on a free loopback
// port with a fresh data folder and the test hooks on, and stops it again. The helpers block on a local
// event loop, so call them from test code, not from inside the code under test.
//
//   BackendFixture backend;
//   QVERIFY(backend.start());
//   const QString token = backend.signInWithCode("ada@example.com");
//   auto reply = backend.request("GET", "/rest/v1/profiles?select=*", {}, token);
class BackendFixture
{
public:
    struct Reply {
        int status = 0; // 0: no answer (connection dropped or refused)
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray body;

        QByteArray header(const QByteArray &name) const; // case-insensitive
        QJsonDocument json() const { return QJsonDocument::fromJson(body); }
        QJsonObject object() const { return json().object(); }
        QJsonArray array() const { return json().array(); }
    };

    // extraArgs go to the server's command line (e.g. {"--jwt-expiry", "60"}).
    explicit BackendFixture(QStringList extraArgs = {});
    ~BackendFixture();

    bool start();
    void stop();
    // Stops the server and starts it again on the same data folder (a server stopped in the middle of work).
    bool restart();
    // Same, listening on the same port again, so that requests made before the stop (retries of a
    // transfer) reach the new server.
    bool restartOnSamePort();
    bool isRunning() const;

    QUrl url() const { return m_url; }           // e.g. http://127.0.0.1:PORT
    QUrl relayOrigin() const;                    // the second origin; the API is under relayOrigin()/sbr
    QString anonKey() const { return m_anonKey; }
    QString serviceKey() const;                  // bypasses ownership; for checking stored rows in tests
    QString dataDir() const;
    // Captions the stand-in reads for a video instead of fetching them (it never reaches the video service).
    bool storeVideoCaptions(const QString &videoId, const QByteArray &text);

    // One HTTP request to the server. token goes out as the bearer token (the anon key when empty); the
    // apikey header always carries the anon key. A body that is a JSON object or array is sent as JSON.
    Reply request(const QByteArray &method, const QString &pathAndQuery, const QByteArray &body = {},
                  const QString &token = {}, const QList<QPair<QByteArray, QByteArray>> &headers = {});
    Reply requestJson(const QByteArray &method, const QString &pathAndQuery, const QJsonValue &body,
                      const QString &token = {}, const QList<QPair<QByteArray, QByteArray>> &headers = {});

    // The mail outbox: one object {"to", "code", "type", "sent_at"} per code sent.
    QJsonArray outbox();
    // The newest code sent to the address, empty when none.
    QString latestCode(const QString &email);
    // Requests a code for the address, verifies it and returns the session object
    // {access_token, refresh_token, expires_at, user, ...}; empty on failure.
    QJsonObject signInSession(const QString &email);
    // Same, returning the access token only.
    QString signInWithCode(const QString &email);
    // An anonymous (guest) user's session.
    QJsonObject signInAnonymously();
    static QString userIdOf(const QJsonObject &session);

    // Test hooks.
    // rule: {"function"|"table"|"rpc"|"storage"|"path": name, "method"?, "status"?, "body"? (JSON) or
    //        "text"? with "content_type"?, "headers"? {name: value}, "chunks"? [text] streamed "interval_ms"?
    //        apart, "delay_ms"?, "drop"?: "before"|"after", "count"?: N (-1 = always)}
    // e.g. {"function": "refine", "status": 503, "count": 2} or
    //      {"function": "chat-messages", "status": 200, "chunks": ["data: a\n\n"], "interval_ms": 50}
    bool injectFault(const QJsonObject &rule);
    bool clearFaults();
    bool reset();
    bool advanceClock(qint64 seconds);
    bool setAppConfig(const QJsonObject &config);
    // Sends a push to every enabled device token of the user; the number of rows written, -1 on failure.
    int sendPush(const QString &userId, const QJsonObject &notification, const QJsonObject &data);
    // Writes an in-app notification for the user as the server does: fields are the row's columns ("type",
    // "title", "body", "link", "image_url", "category", and "created_at" or "read_at" to set their times). The
    // stored row; empty on failure.
    QJsonObject addNotification(const QString &userId, const QJsonObject &fields = {});

    // Configures the local Google ID-token issuer and signs ID tokens from it (HS256).
    void configureGoogleIssuer(const QString &issuer = QStringLiteral("https://accounts.google.com"),
                               const QString &audience = QStringLiteral("corvella-desktop"));
    // Registers a desktop OAuth client with the local authorisation and token endpoints (/oauth/google/...);
    // its ID tokens have the issuer's audience as client id. Call after configureGoogleIssuer.
    void configureGoogleClient(const QString &clientSecret);
    QString makeGoogleIdToken(const QString &subject, const QString &email, qint64 lifetimeSeconds = 3600) const;

    // Turns on the review sign-in function for the given addresses and codes ({address: code}); an empty map
    // turns it off again.
    void configureReviewSignIn(const QMap<QString, QString> &codes, int maxAttemptsPerMinute = 5);
    // Writes the release catalogue that app_update_check and app_releases_list answer from:
    // {"platforms": {"macos": {"latest", "minimum", "asks_from", "url", "messages"}}, "releases": [...]}
    // (backend/README.md). An empty object: every build is up to date.
    bool configureAppUpdates(const QJsonObject &catalogue);
    // Writes the referral programme's settings that get_my_rewards reads (backend/README.md): e.g.
    // {"unlock_notes": 3, "min_payout_mmk": 20000, "show_referral_cash": {"ios": true}}. Absent keys keep
    // their defaults.
    bool configureRewards(const QJsonObject &settings);
    // Seeds the programme, which no client may write: a friend joining with the referrer's code, and a line
    // of a user's ledger ({"kind", "amount_mmk", "status", "available_at"?, "created_at"?}). The new row's id,
    // empty on failure.
    QString addReferral(const QString &referrerId, const QString &refereeId, const QJsonObject &fields = {});
    QString addRewardEntry(const QString &userId, const QJsonObject &entry);
    // Settles an open cash-out: "paid", or "declined" (with a reason or none), which returns its amount to
    // the balance as a cash_returned line. False when no open cash-out has the id.
    bool settleCashout(const QString &cashoutId, const QString &status, const QString &reason = {});

private:
    bool launch(int port = 0);
    void writeGoogleIssuer();

    QStringList m_extraArgs;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QProcess> m_process;
    QUrl m_url;
    QString m_anonKey;
    QByteArray m_issuerSecret;
    QString m_issuer;
    QString m_audience;
    QString m_clientSecret;
};

} // namespace corvella::test
