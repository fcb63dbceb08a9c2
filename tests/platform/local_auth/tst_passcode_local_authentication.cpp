#include "keychain/in_memory_keychain_store.h"
#include "local_auth/passcode_local_authentication.h"
#include "logging/log.h"
#include "await_task.h"

#include <QTest>
#include <QTimer>

#include <deque>

using namespace corvella;
using namespace std::chrono_literals;
using Note = PasscodePromptNote;
using Step = PasscodePromptStep;

namespace {

// A prompt whose person types the scripted entries in order, then cancels.
class ScriptedPrompt : public PasscodePrompt
{
public:
    void show(PasscodePromptView view) override
    {
        open = true;
        views.push_back(view);
    }
    QCoro::Task<std::optional<QString>> nextEntry() override
    {
        if (entries.empty())
            co_return std::nullopt;
        std::optional<QString> entry = entries.front();
        entries.pop_front();
        co_return entry;
    }
    void close() override { open = false; }

    QList<Note> notes() const
    {
        QList<Note> seen;
        for (const PasscodePromptView &view : views)
            if (view.note != Note::none && !view.checking && (seen.isEmpty() || seen.last() != view.note))
                seen.append(view.note);
        return seen;
    }

    std::deque<std::optional<QString>> entries;
    std::vector<PasscodePromptView> views;
    bool open = false;
};

const QString kRight = QStringLiteral("correct horse");

} // namespace

class TestPasscodeLocalAuthentication : public QObject
{
    Q_OBJECT

private:
    InMemoryKeychainStore m_keychain;
    ScriptedPrompt m_prompt;
    std::chrono::milliseconds m_now{1000000};
    QStringList m_logged;

    PasscodeLocalAuthentication makeAuth()
    {
        return PasscodeLocalAuthentication(m_keychain, m_prompt, PasscodeHasher(PasscodeHashLimits::minimum()),
                                           [this] { return m_now; });
    }
    void storePasscode(const QString &passcode)
    {
        const QString hash = awaitTask(PasscodeHasher(PasscodeHashLimits::minimum()).hash(passcode));
        m_keychain.setItem(PasscodeLocalAuthentication::passcodeKey(), hash);
    }
    void script(std::initializer_list<std::optional<QString>> entries)
    {
        m_prompt.entries.assign(entries.begin(), entries.end());
        m_prompt.views.clear();
    }

private slots:
    void init()
    {
        m_keychain = InMemoryKeychainStore();
        m_prompt = ScriptedPrompt();
        m_logged.clear();
        setLogSink([this](const QString &line) { m_logged.append(line); });
    }
    void cleanup() { setLogSink({}); }

    void wrongThenRightUnlocks()
    {
        // GIVEN a stored passcode
        storePasscode(kRight);
        PasscodeLocalAuthentication auth = makeAuth();
        // WHEN a wrong entry comes first, then the right one
        script({QStringLiteral("correct hose"), kRight});
        // THEN the prompt says the first was wrong, stays open for the second and closes on success
        QVERIFY(awaitTask(auth.authenticate(QStringLiteral("Unlock Corvella"))));
        QCOMPARE(m_prompt.notes(), QList<Note>{Note::wrong});
        QCOMPARE(m_prompt.views.front().reason, QStringLiteral("Unlock Corvella"));
        QCOMPARE(m_prompt.views.front().step, Step::enter);
        QVERIFY(!m_prompt.open);
    }

    void cancelAnswersFalse()
    {
        storePasscode(kRight);
        PasscodeLocalAuthentication auth = makeAuth();
        script({QStringLiteral("nope nope"), std::nullopt});
        QVERIFY(!awaitTask(auth.authenticate(QString())));
        QVERIFY(!m_prompt.open);
    }

    void waitAfter_data()
    {
        QTest::addColumn<int>("wrong");
        QTest::addColumn<qint64>("waitMs");
        QTest::newRow("four wrong: no wait") << 4 << qint64(0);
        QTest::newRow("five wrong: 30 s") << 5 << qint64(30000);
        QTest::newRow("six wrong: 60 s") << 6 << qint64(60000);
        QTest::newRow("seven wrong: 120 s") << 7 << qint64(120000);
    }
    void waitAfter()
    {
        QFETCH(int, wrong);
        QFETCH(qint64, waitMs);
        QCOMPARE(PasscodeLocalAuthentication::waitAfter(wrong).count(), waitMs);
    }

    void fiveWrongEntriesHoldTheNextTryBack()
    {
        // GIVEN five wrong entries in a row
        storePasscode(kRight);
        PasscodeLocalAuthentication auth = makeAuth();
        script({QStringLiteral("wrong 1"), QStringLiteral("wrong 2"), QStringLiteral("wrong 3"), QStringLiteral("wrong 4"),
                QStringLiteral("wrong 5"), kRight, std::nullopt});
        // WHEN the right passcode comes at once after them
        // THEN it is not taken: the prompt shows the wait of 30 s
        QVERIFY(!awaitTask(auth.authenticate(QString())));
        QCOMPARE(m_prompt.views.back().note, Note::waiting);
        QCOMPARE(m_prompt.views.back().wait, 30000ms);

        // WHEN the prompt opens again 29 s later, THEN it still waits (cancelling it does not reset the count)
        m_now += 29s;
        script({kRight, std::nullopt});
        QVERIFY(!awaitTask(auth.authenticate(QString())));
        QCOMPARE(m_prompt.views.front().note, Note::waiting);
        QCOMPARE(m_prompt.views.front().wait, 1000ms);

        // WHEN a wrong entry comes after the wait, THEN the next wait is twice as long
        m_now += 1s;
        script({QStringLiteral("wrong 6"), std::nullopt});
        QVERIFY(!awaitTask(auth.authenticate(QString())));
        QCOMPARE(m_prompt.views.back().wait, 60000ms);

        // WHEN the right one comes after that wait, THEN it unlocks and the count starts over
        m_now += 60s;
        script({kRight});
        QVERIFY(awaitTask(auth.authenticate(QString())));
        script({QStringLiteral("wrong 7"), kRight});
        QVERIFY(awaitTask(auth.authenticate(QString())));
        QCOMPARE(m_prompt.notes(), QList<Note>{Note::wrong});
    }

    void newPasscodeIsAskedForTwice()
    {
        // GIVEN no passcode yet
        PasscodeLocalAuthentication auth = makeAuth();
        // WHEN the person types one too short, then two that differ, then the same one twice
        const QString chosen = QStringLiteral("river stone");
        script({QStringLiteral("12345"), chosen, QStringLiteral("river stones"), chosen, chosen});
        QVERIFY(awaitTask(auth.authenticate(QString())));
        // THEN the short and the differing ones are refused, and only a hash of the chosen one is kept
        QCOMPARE(m_prompt.notes(), (QList<Note>{Note::tooShort, Note::mismatch}));
        QCOMPARE(m_prompt.views.front().step, Step::choose);
        const QString stored = m_keychain.items().value(PasscodeLocalAuthentication::passcodeKey());
        QVERIFY(stored.startsWith(QStringLiteral("$argon2id$")));
        QVERIFY(!stored.contains(chosen));
        QVERIFY(awaitTask(PasscodeHasher().verify(stored, chosen)));
        QVERIFY(!awaitTask(PasscodeHasher().verify(stored, QStringLiteral("river stones"))));
        // AND nothing logged holds the passcode or its hash
        for (const QString &line : std::as_const(m_logged)) {
            QVERIFY2(!line.contains(chosen) && !line.contains(stored), qPrintable(line));
        }
    }

    void cancellingTheNewPasscodeKeepsNone()
    {
        PasscodeLocalAuthentication auth = makeAuth();
        script({QStringLiteral("river stone"), std::nullopt});
        QVERIFY(!awaitTask(auth.authenticate(QString())));
        QVERIFY(m_keychain.items().isEmpty());
        QVERIFY(!m_prompt.open);
    }

    void forgettingRemovesTheHash()
    {
        storePasscode(kRight);
        PasscodeLocalAuthentication auth = makeAuth();
        awaitTask(auth.forgetCredential());
        QVERIFY(!m_keychain.items().contains(PasscodeLocalAuthentication::passcodeKey()));
    }

    void availableOnlyWhenTheKeychainAnswers()
    {
        PasscodeLocalAuthentication auth = makeAuth();
        QVERIFY(awaitTask(auth.isDeviceSupported()));
        m_keychain.failKey(PasscodeLocalAuthentication::passcodeKey(), QStringLiteral("no_secret_service"));
        QVERIFY_THROWS_EXCEPTION(KeychainPlatformError, awaitTask(auth.isDeviceSupported()));
    }

    void keychainFailureClosesThePrompt()
    {
        // GIVEN a keychain that refuses to store the new hash
        PasscodeLocalAuthentication auth = makeAuth();
        m_keychain.failKey(PasscodeLocalAuthentication::passcodeKey(), QStringLiteral("locked"));
        script({QStringLiteral("river stone"), QStringLiteral("river stone")});
        // THEN the check fails and leaves no prompt over the window
        QVERIFY_THROWS_EXCEPTION(KeychainPlatformError, awaitTask(auth.authenticate(QString())));
        QVERIFY(!m_prompt.open);
    }

    void hashingLeavesTheEventLoopRunning()
    {
        // GIVEN a timer on the event loop, WHEN a passcode is hashed with the app's own limits
        int ticks = 0;
        QTimer timer;
        connect(&timer, &QTimer::timeout, this, [&ticks] { ++ticks; });
        timer.start(1);
        const QString hash = awaitTask(PasscodeHasher().hash(kRight));
        // THEN the loop went on meanwhile, and the hash is not the passcode
        QVERIFY(ticks > 0);
        QVERIFY(hash != kRight && !hash.contains(kRight));
        QVERIFY(awaitTask(PasscodeHasher().verify(hash, kRight)));
    }
};

QTEST_GUILESS_MAIN(TestPasscodeLocalAuthentication)
#include "tst_passcode_local_authentication.moc"
