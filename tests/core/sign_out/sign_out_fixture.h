#pragma once

#include "boxes/box_store.h"
#include "core/db/local_cache_db.h"
#include "core/providers/platform_providers.h"
#include "core/session/session_providers.h"
#include "core/sign_out/local_data_wipe.h"
#include "core/sign_out/session_expired_flow.h"
#include "core/sign_out/sign_out_hooks.h"
#include "core/sync/pending_text_notes.h"
#include "keychain/in_memory_keychain_store.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>

#include "await_task.h"
#include "well_formed_token.h"

#include <QCoroTimer>

#include <memory>

namespace corvella::test {

inline const QString userA = QStringLiteral("11111111-1111-4111-8111-111111111111");
inline const QString userB = QStringLiteral("22222222-2222-4222-8222-222222222222");

// What the plugged-in subsystems were asked to do, in order.
struct HookCalls
{
    QStringList calls;
    qint64 audioBytes = 0;
    bool audioCleared = false;
    QSet<QString> failing;

    void call(const QString &name)
    {
        calls << name;
        if (failing.contains(name))
            throw std::runtime_error((name + " failed").toStdString());
    }
};

class FakePush : public PushTokenUnregistration
{
public:
    explicit FakePush(HookCalls &calls) : m_calls(calls) {}
    QCoro::Task<> unregisterToken() override { m_calls.call("push"); co_return; }
private:
    HookCalls &m_calls;
};

class FakeReminders : public ReminderCancellation
{
public:
    explicit FakeReminders(HookCalls &calls) : m_calls(calls) {}
    QCoro::Task<> cancelAll() override { m_calls.call("reminders"); co_return; }
private:
    HookCalls &m_calls;
};

class FakeAudioStore : public LocalAudioStoreAccess
{
public:
    explicit FakeAudioStore(HookCalls &calls) : m_calls(calls) {}
    QCoro::Task<> clearAll() override
    {
        m_calls.call("audio");
        m_calls.audioBytes = 0;
        co_return;
    }
    QCoro::Task<qint64> totalBytes() override
    {
        if (m_calls.failing.contains("audioBytes"))
            throw std::runtime_error("audio store unreadable");
        co_return m_calls.audioBytes;
    }
private:
    HookCalls &m_calls;
};

class FakeReconcile : public BackgroundUploadReconcile
{
public:
    explicit FakeReconcile(HookCalls &calls) : m_calls(calls) {}
    QCoro::Task<> reconcile() override { m_calls.call("reconcile"); co_return; }
private:
    HookCalls &m_calls;
};

// A recorder the test starts and stops.
class FakeRecording : public RecordingActivity
{
public:
    bool busy() const override { return m_busy; }
    void setBusy(bool busy)
    {
        m_busy = busy;
        emit busyChanged();
    }
private:
    bool m_busy = false;
};

// A stored session of the user that the client restores without asking the network.
inline QString storedSession(const QString &userId)
{
    const QJsonObject user{{"id", userId}, {"email", "ada@example.com"}};
    const QJsonObject session{{"access_token", wellFormedToken("token-" + userId, userId)}, {"refresh_token", "refresh"},
                              {"token_type", "bearer"}, {"expires_in", 3600},
                              {"expires_at", double(QDateTime::currentSecsSinceEpoch() + 3600)}, {"user", user}};
    return QString::fromUtf8(QJsonDocument(session).toJson(QJsonDocument::Compact));
}

inline void writeFile(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write("x");
}

// A provider scope over temporary folders, an in-memory keychain and fake subsystems. The backend client's
// server is unreachable unless a URL is given, so telling it about a sign-out fails.
struct SignOutWorld
{
    QTemporaryDir root;
    ProviderScope scope;
    HookCalls hooks;
    InMemoryKeychainStore *keychain = nullptr;
    FakeRecording *recording = nullptr;
    std::shared_ptr<InMemorySessionStorage> sessionStorage = std::make_shared<InMemorySessionStorage>();

    QString documents() const { return root.filePath("documents"); }
    QString temporary() const { return root.filePath("tmp"); }

    explicit SignOutWorld(std::optional<QString> signedInUser, QUrl backendUrl = QUrl("http://127.0.0.1:1"),
                          QString publicKey = "public-key")
    {
        if (signedInUser)
            awaitTask(sessionStorage->persistSession(storedSession(*signedInUser)));
        setUp(backendUrl, publicKey, false);
        awaitTask(scope.read(supabaseClientProvider).initialize());
    }

    // A world as the app starts it: the given session is stored, the client refreshes by itself, and nothing
    // is restored until the test runs the start-up step (initializeBackendClient).
    struct StoredAtStart { QString sessionJson; };
    SignOutWorld(StoredAtStart stored, QUrl backendUrl, QString publicKey)
    {
        awaitTask(sessionStorage->persistSession(stored.sessionJson));
        setUp(backendUrl, publicKey, true);
    }

    void setUp(QUrl backendUrl, QString publicKey, bool autoRefresh)
    {
        scope.overrideWith(supabaseClientProvider, [this, backendUrl, publicKey, autoRefresh](ProviderScope &) {
            BackendClientOptions options;
            options.url = backendUrl;
            options.publicKey = publicKey;
            options.sessionStorage = sessionStorage;
            options.auth.autoRefreshToken = autoRefresh;
            return std::make_unique<BackendClient>(std::move(options));
        });
        scope.overrideWith(keychainStoreProvider, [this](ProviderScope &) -> std::unique_ptr<KeychainStore> {
            auto store = std::make_unique<InMemoryKeychainStore>();
            keychain = store.get();
            return store;
        });
        scope.overrideWith(boxStoreProvider, [this](ProviderScope &) {
            return std::make_unique<BoxStore>(root.filePath("boxes"));
        });
        scope.overrideWith(localCacheDbProvider, [this](ProviderScope &) {
            return std::make_unique<LocalCacheDb>(root.filePath("db"));
        });
        scope.overrideWith(pendingTextNotesProvider, [this](ProviderScope &) {
            return std::make_unique<PendingTextNotes>(documents());
        });
        scope.overrideWith(localDataWipeProvider, [this](ProviderScope &s) {
            return std::make_unique<LocalDataWipe>(documents(), [this] { return temporary(); }, s.read(boxStoreProvider));
        });
        scope.overrideWith(pushTokenUnregistrationProvider, [this](ProviderScope &) -> std::unique_ptr<PushTokenUnregistration> {
            return std::make_unique<FakePush>(hooks);
        });
        scope.overrideWith(reminderCancellationProvider, [this](ProviderScope &) -> std::unique_ptr<ReminderCancellation> {
            return std::make_unique<FakeReminders>(hooks);
        });
        scope.overrideWith(localAudioStoreAccessProvider, [this](ProviderScope &) -> std::unique_ptr<LocalAudioStoreAccess> {
            return std::make_unique<FakeAudioStore>(hooks);
        });
        scope.overrideWith(backgroundUploadReconcileProvider, [this](ProviderScope &) -> std::unique_ptr<BackgroundUploadReconcile> {
            return std::make_unique<FakeReconcile>(hooks);
        });
        scope.overrideWith(recordingActivityProvider, [this](ProviderScope &) -> std::unique_ptr<RecordingActivity> {
            auto fake = std::make_unique<FakeRecording>();
            recording = fake.get();
            return fake;
        });
        scope.read(keychainStoreProvider);
        scope.read(recordingActivityProvider);
    }

    LocalCacheDb &db() { return scope.read(localCacheDbProvider); }
    BackendClient &client() { return scope.read(supabaseClientProvider); }
    std::optional<QString> keptUid() const
    {
        const auto items = keychain->items();
        return items.contains("auth_kept_work_uid") ? std::optional<QString>(items.value("auth_kept_work_uid"))
                                                    : std::nullopt;
    }
    int boxCount(const QString &name) { return int(awaitTask(scope.read(boxStoreProvider).openBox(name))->count()); }

    // Unsent work of the user in every place the sign-out looks at.
    void addUnsentWork(const QString &userId)
    {
        awaitTask(db().outbox().enqueueOp("n1", "update", QJsonObject{{"title", "t"}}, userId));
        awaitTask(db().putEntry("app_config_raw", QJsonObject{}));
        awaitTask(db().droppedEdits().record("n1", "summary", "kept edit", userId));
        PendingTextNote draft;
        draft.draftId = "33333333-3333-4333-8333-333333333333";
        draft.text = "draft";
        draft.savedAt = QDateTime::currentDateTimeUtc();
        awaitTask(scope.read(pendingTextNotesProvider).save(userId, draft));
        awaitTask(awaitTask(scope.read(boxStoreProvider).openBox(backgroundUploadsBoxName))->put("up-1", QJsonObject{}));
        awaitTask(awaitTask(scope.read(boxStoreProvider).openBox(recentSearchesBoxName))->put("q", "x"));
        hooks.audioBytes = 1024;
        writeFile(documents() + "/voice_memos/memo.m4a");
        writeFile(documents() + "/note_waveforms/w.json");
        writeFile(temporary() + "/rec_1.m4a");
        writeFile(temporary() + "/corvella_share.txt");
    }
};

// The view side: answers each dialog with the next queued answer (true once the queue is empty).
class FakeHost : public SessionExpiredDialogHost
{
public:
    bool overlay = true;
    QList<bool> answers;
    QList<bool> shown; // hasUnsentWork of each dialog shown
    std::function<void()> whileShown;

    bool overlayAvailable() const override { return overlay; }
    QCoro::Task<bool> presentDialog(bool hasUnsentWork) override
    {
        shown << hasUnsentWork;
        if (whileShown)
            whileShown();
        co_await QCoro::sleepFor(std::chrono::milliseconds(1));
        co_return answers.isEmpty() ? true : answers.takeFirst();
    }
};

} // namespace corvella::test
