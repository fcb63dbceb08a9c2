#pragma once

#include "core/clock.h"
#include "core/database.h"
#include "core/keys.h"
#include "core/mailer.h"

#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

namespace corvella::backend {

class FaultHooks;
class FunctionRegistry;
class RpcRegistry;
class TranscriptionJobs;
class ChildProcessPool;

struct BackendOptions {
    QString dataDir;
    QString host = QStringLiteral("127.0.0.1");
    quint16 port = 0;
    quint16 relayPort = 0;
    bool testHooks = false;
    int accessTokenSeconds = 3600;
    int otpValiditySeconds = 3600;
    int otpResendSeconds = 60;
    // One client's share of what the server allows everyone: codes asked for from one address and for one
    // account, guest accounts made from one address (each a minute), and realtime sockets one user holds. The
    // windows for the whole server stay behind them as a last guard.
    int maxCodesPerClientPerMinute = 300;
    int maxCodesPerUserPerMinute = 10;
    int maxGuestSignUpsPerClientPerMinute = 20;
    int maxWebSocketsPerUser = 32;
    qint64 maxRestBodyBytes = 8LL * 1024 * 1024;
    // The server's own origins ("http://127.0.0.1:PORT"), known once it listens: where sign-in links may lead.
    QStringList siteOrigins;
};

// One committed change of a table row, for realtime subscribers.
struct RowChange {
    QString table;
    QString type; // INSERT, UPDATE or DELETE
    QJsonObject record;
    QJsonObject oldRecord;
    QString ownerId;
    QString commitTimestamp;
};

class ChangeBus : public QObject
{
    Q_OBJECT
signals:
    void changed(const corvella::backend::RowChange &change);
};

// Everything the services share. Created once by main and passed down by pointer.
struct BackendContext {
    BackendOptions options;
    Clock clock;
    KeyStore keys;
    Database db;
    Mailer mailer;
    ChangeBus changes;
    FaultHooks *faults = nullptr;
    RpcRegistry *rpc = nullptr;
    FunctionRegistry *functions = nullptr;
    TranscriptionJobs *speech = nullptr;
    // The workers of every function that starts programs (speech, the text reader, the document readers).
    ChildProcessPool *processes = nullptr;
    // Run inside the transaction that creates a user (e.g. to create the user's profile row).
    QList<std::function<void(BackendContext &, const QString &userId, const QString &email)>> userCreated;
    // Run inside the transaction that deletes a row of a declared table, with the row as it was (e.g. to
    // clear the references other rows hold to it).
    QList<std::function<void(BackendContext &, const QString &table, const QJsonObject &row)>> rowDeleted;
    // Run, by table, on each row a member inserts, before it is stored: a rule that a row's owner alone does not
    // decide (what may be posted where) refuses by throwing ApiError, and may fill values the rule implies.
    QHash<QString, std::function<void(BackendContext &, QJsonObject &values)>> insertChecks;
    // Run when a user starts a new session (not when a session is refreshed).
    QList<std::function<void(BackendContext &, const QString &userId)>> userSignedIn;
    // Run after a test has moved the clock forward, so that work due by then happens at once.
    QList<std::function<void(BackendContext &)>> clockMoved;
    // Set through the test hooks: the language "translate-turn" says every clip was spoken in (empty: the
    // caller's own), since the recogniser hears every language as English.
    QString translateSpokenLanguage;
    // Changes made inside an open WriteTransaction wait here until it commits.
    bool transactionOpen = false;
    QList<RowChange> pendingChanges;
    // Off (through the test hooks), every passkey call answers "passkey_disabled".
    bool passkeysEnabled = true;
    // What "transcribe" answered for a user's idempotency key ("<user>\n<key>"), so that a repeated request
    // answers the same; the oldest go first past a bound.
    QHash<QString, QJsonObject> transcribeAnswers;
    QStringList transcribeAnswerOrder;
};

} // namespace corvella::backend
