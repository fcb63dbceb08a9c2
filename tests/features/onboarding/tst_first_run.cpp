// The first-run record of the sign-in screen and the language welcome's gate.
#include "domain/settings/first_run/first_run.h"
#include "features/onboarding/language_welcome.h"

#include "await_task.h"
#include "recording_keychain.h"

#include <QTest>

using namespace corvella;

namespace {

// A fixed clock with a fraction of 381 ms, so the stored text can be compared exactly, down to the
// milliseconds.
const QDateTime kFirstRun(QDate(2026, 3, 7), QTime(9, 15, 2, 381));

// The language is copied into the callback, but the keychain is used by reference and has to
// outlive the returned object.
FirstRun firstRunOf(RecordingKeychain &keychain, const QString &language = QStringLiteral("en"))
{
    return FirstRun(keychain, [language] { return language; }, [] { return kFirstRun; });
}

// The order is part of the contract. onboarding_seen comes last because it marks the record as
// complete: if an earlier write fails it stays missing, and the next ensure() starts over.
const QStringList kEnsureOrder{
    QStringLiteral("onboarding_started_at"), QStringLiteral("onboarding_language"), QStringLiteral("language_welcome_shown"),
    QStringLiteral("onboarding_completed_at"), QStringLiteral("onboarding_seen"),
};

// The language welcome's surroundings: what it may do and what it did.
struct Welcome
{
    RecordingKeychain keychain;
    std::optional<QString> chosen;
    bool mounted = true;
    bool interruptible = true;
    int shown = 0;
    // The flag as the keychain held it at the moment the dialog opened; reading it after the run
    // could not tell whether it was written before or after.
    std::optional<QString> flagWhenShown;
    QList<int> sleeps;

    // The callbacks read this object's fields when called, so it must stay alive and in place
    // while the gate is in use.
    LanguageWelcomeGate gate()
    {
        LanguageWelcomeGate g;
        g.keychain = &keychain;
        g.chosenLanguage = [this] { return chosen; };
        g.sleep = [this](int ms) -> QCoro::Task<void> {
            // Notes the wait and returns at once, so the test can check its length without
            // spending the time.
            sleeps << ms;
            co_return;
        };
        g.stillMounted = [this] { return mounted; };
        g.canInterrupt = [this] { return interruptible; };
        g.showDialog = [this]() -> QCoro::Task<void> {
            ++shown;
            flagWhenShown = keychain.items().value(QStringLiteral("language_welcome_shown"));
            co_return;
        };
        return g;
    }
};

} // namespace

class TestFirstRun : public QObject
{
    Q_OBJECT
private slots:
    void ensureWritesInOrder();
    void ensureStopsAtAFailingWrite_data();
    void ensureStopsAtAFailingWrite();
    void ensureWritesNothingWhenTheRecordCannotBeRead();
    void ensureRunsOnce();
    void noteLanguage_data();
    void noteLanguage();
    void timestampText_data();
    void timestampText();
    void welcome_data();
    void welcome();
};

void TestFirstRun::ensureWritesInOrder()
{
    RecordingKeychain keychain;
    FirstRun firstRun = firstRunOf(keychain);

    awaitTask(firstRun.ensure());

    QCOMPARE(keychain.writes, kEnsureOrder);
    const QHash<QString, QString> items = keychain.items();
    QCOMPARE(items.value(QStringLiteral("onboarding_started_at")), QStringLiteral("2026-03-07T09:15:02.381"));
    // The clock always returns the same moment, so start and completion carry the same text.
    QCOMPARE(items.value(QStringLiteral("onboarding_completed_at")), items.value(QStringLiteral("onboarding_started_at")));
    QCOMPARE(items.value(QStringLiteral("onboarding_language")), QStringLiteral("ORIGINAL"));
    QCOMPARE(items.value(QStringLiteral("language_welcome_shown")), QStringLiteral("true"));
    QCOMPARE(items.value(QStringLiteral("onboarding_seen")), QStringLiteral("true"));
}

void TestFirstRun::ensureStopsAtAFailingWrite_data()
{
    QTest::addColumn<int>("failing");
    // One row for each key, named after it. The row carries the key's position, from which the
    // test derives what must have happened before the failure.
    for (int i = 0; i < kEnsureOrder.size(); ++i)
        QTest::newRow(qPrintable(kEnsureOrder.at(i))) << i;
}

void TestFirstRun::ensureStopsAtAFailingWrite()
{
    QFETCH(int, failing);

    RecordingKeychain keychain;
    keychain.refusedWrites.insert(kEnsureOrder.at(failing));
    FirstRun firstRun = firstRunOf(keychain);

    // Failures are logged, not thrown: the sign-in screen does not wait for the record.
    awaitTask(firstRun.ensure());

    // The keychain notes a key before refusing it, so the failing one is included: with failing =
    // 2 the first three keys were tried, and the loop below finds only the first two kept.
    QCOMPARE(keychain.writes, kEnsureOrder.mid(0, failing + 1));
    const QStringList kept = keychain.items().keys();
    for (int i = 0; i < kEnsureOrder.size(); ++i)
        QCOMPARE(kept.contains(kEnsureOrder.at(i)), i < failing);

    // Without onboarding_seen the record is written again next time.
    keychain.refusedWrites.clear();
    keychain.writes.clear();
    awaitTask(firstRun.ensure());
    // The second run writes all five again, also those that were kept the first time; it does not
    // resume at the failed one.
    QCOMPARE(keychain.writes, kEnsureOrder);
}

void TestFirstRun::ensureWritesNothingWhenTheRecordCannotBeRead()
{
    RecordingKeychain keychain;
    // A read that fails is not the same as a missing item. Treating it as missing would write over
    // a record that may well exist.
    keychain.failKey(QStringLiteral("onboarding_seen"), QStringLiteral("locked"));
    FirstRun firstRun = firstRunOf(keychain);

    awaitTask(firstRun.ensure());

    // The keychain also notes refused writes, so an empty list means that none was even tried.
    QVERIFY(keychain.writes.isEmpty());
}

void TestFirstRun::ensureRunsOnce()
{
    RecordingKeychain keychain;
    // The finished mark alone is enough to stop ensure(), even though the other four items are
    // missing.
    keychain.setItem(QStringLiteral("onboarding_seen"), QStringLiteral("true"));
    FirstRun firstRun = firstRunOf(keychain);

    awaitTask(firstRun.ensure());

    QVERIFY(keychain.writes.isEmpty());
}

void TestFirstRun::noteLanguage_data()
{
    QTest::addColumn<QString>("appLanguage");
    QTest::addColumn<QString>("expected");

    QTest::newRow("Burmese keeps the spoken language") << QStringLiteral("my") << QStringLiteral("NONE");
    QTest::newRow("English") << QStringLiteral("en") << QStringLiteral("ORIGINAL");
}

void TestFirstRun::noteLanguage()
{
    QFETCH(QString, appLanguage);
    QFETCH(QString, expected);

    RecordingKeychain keychain;
    // With the record marked as complete ensure() would write nothing, but writeNoteLanguage()
    // still stores the language, so a later change of the app's language gets through.
    keychain.setItem(QStringLiteral("onboarding_seen"), QStringLiteral("true"));
    FirstRun firstRun = firstRunOf(keychain, appLanguage);

    awaitTask(firstRun.writeNoteLanguage());

    QCOMPARE(keychain.items().value(QStringLiteral("onboarding_language")), expected);
}

void TestFirstRun::timestampText_data()
{
    QTest::addColumn<QDateTime>("time");
    QTest::addColumn<int>("extraMicroseconds");
    QTest::addColumn<QString>("expected");

    QTest::newRow("milliseconds only") << kFirstRun << 0 << QStringLiteral("2026-03-07T09:15:02.381");
    // QDateTime goes no finer than milliseconds, so the microseconds come separately and are added
    // as three more digits: 381 and 250 give .381250, and 1 is padded to .381001. With 0 the
    // fraction stays at three digits.
    QTest::newRow("with microseconds") << kFirstRun << 250 << QStringLiteral("2026-03-07T09:15:02.381250");
    QTest::newRow("one microsecond") << kFirstRun << 1 << QStringLiteral("2026-03-07T09:15:02.381001");
    // A whole second keeps its .000, so the fraction is never left out.
    QTest::newRow("whole second") << QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)) << 0 << QStringLiteral("2026-01-02T03:04:05.000");
}

void TestFirstRun::timestampText()
{
    QFETCH(QDateTime, time);
    QFETCH(int, extraMicroseconds);
    QFETCH(QString, expected);

    QCOMPARE(firstRunTimestampText(time, extraMicroseconds), expected);
}

void TestFirstRun::welcome_data()
{
    QTest::addColumn<QString>("storedFlag");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<bool>("interruptible");
    QTest::addColumn<bool>("readFails");
    QTest::addColumn<bool>("expectShown");
    QTest::addColumn<QString>("expectFlag");

    QTest::newRow("due") << QString() << QString() << true << false << true << QStringLiteral("true");
    QTest::newRow("shown before") << QStringLiteral("true") << QString() << true << false << false << QStringLiteral("true");
    // Only the exact text "true" counts as shown. Another value is treated as not shown and
    // replaced when the welcome appears.
    QTest::newRow("flag not exactly true") << QStringLiteral("yes") << QString() << true << false << true << QStringLiteral("true");
    // Somebody who already chose a language doesn't see the welcome, yet the flag is stored, so it
    // counts as done from then on.
    QTest::newRow("language chosen before") << QString() << QStringLiteral("my") << true << false << false << QStringLiteral("true");
    // Here the flag must stay unset, in contrast to the row above: storing it would lose the
    // welcome for good, although it was never seen.
    QTest::newRow("busy: tried again later") << QString() << QString() << false << false << false << QString();
    // When the flag cannot be read the welcome stays away and the run still ends normally with
    // false instead of throwing.
    QTest::newRow("keychain fails") << QString() << QString() << true << true << false << QString();
}

void TestFirstRun::welcome()
{
    QFETCH(QString, storedFlag);
    QFETCH(QString, chosen);
    QFETCH(bool, interruptible);
    QFETCH(bool, readFails);
    QFETCH(bool, expectShown);
    QFETCH(QString, expectFlag);

    Welcome w;
    // An empty column means that the item is absent, not that it is stored with an empty text; the
    // same goes for the chosen language below.
    if (!storedFlag.isEmpty())
        w.keychain.setItem(QStringLiteral("language_welcome_shown"), storedFlag);
    if (!chosen.isEmpty())
        w.chosen = chosen;
    w.interruptible = interruptible;
    if (readFails)
        w.keychain.failKey(QStringLiteral("language_welcome_shown"), QStringLiteral("locked"));

    QCOMPARE(awaitTask(maybeShowLanguageWelcome(w.gate())), expectShown);

    QCOMPARE(w.shown, expectShown ? 1 : 0);
    if (readFails)
        w.keychain.clearFailures();
    QCOMPARE(w.keychain.items().value(QStringLiteral("language_welcome_shown")), expectFlag);
    if (expectShown) {
        // Written before the dialog opens, so a dialog closed any way is not shown again.
        QCOMPARE(w.flagWhenShown, std::optional<QString>(QStringLiteral("true")));
        // Exactly one wait of 800 ms; a second wait or another length fails here.
        QCOMPARE(w.sleeps, QList<int>{800});
    }
}

QTEST_GUILESS_MAIN(TestFirstRun)
#include "tst_first_run.moc"
