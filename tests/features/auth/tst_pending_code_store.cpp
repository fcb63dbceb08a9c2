/*
 * Covers the store that remembers which address a sign-in code was sent to, and the small
 * functions beside it for validity, countdown, its text and Gmail detection. The functions take
 * both times as arguments, while the store gets its clock from the fixture, so tables can place a
 * code at an exact age. A read has three outcomes: a fresh entry is returned, an expired or future
 * one is removed, and an incomplete one is ignored but left in place.
 */
#include "features/auth/pending_code_store.h"
#include "preferences/preferences.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace corvella;

namespace {

const QDateTime kStoreNow = QDateTime::fromMSecsSinceEpoch(1'780'000'000'000LL);

struct CodeStoreFixture
{
    // Declaration order matters: the folder gives the preferences their path, and the store uses
    // the preferences and now.
    QTemporaryDir dir;
    Preferences preferences{dir.filePath(QStringLiteral("prefs.ini"))};
    QDateTime now = kStoreNow;
    PendingCodeStore store{preferences, [this] { return now; }};
};

} // namespace

class TestPendingCodeStore : public QObject
{
    Q_OBJECT

private slots:
    void validity_data()
    {
        QTest::addColumn<qint64>("ageMs");
        QTest::addColumn<bool>("valid");
        QTest::newRow("just sent") << qint64(0) << true;
        QTest::newRow("599 s") << qint64(599'000) << true;
        // A code is valid from age 0 up to but not including 600 seconds: 599.999 passes and 600
        // does not. A negative age means a sending time in the future, for instance after the
        // clock was set back, and is refused even at 1 ms.
        QTest::newRow("599.999 s") << qint64(599'999) << true;
        QTest::newRow("600 s") << qint64(600'000) << false;
        QTest::newRow("an hour") << qint64(3'600'000) << false;
        QTest::newRow("1 ms in the future") << qint64(-1) << false;
    }
    void validity()
    {
        QFETCH(qint64, ageMs);
        QFETCH(bool, valid);
        // Subtracting the age gives the sending time, so an age of -1 lies 1 ms after now.
        QCOMPARE(pendingCodeStillValid(kStoreNow.addMSecs(-ageMs), kStoreNow), valid);
    }

    void readRestoresOrClears_data()
    {
        QTest::addColumn<qint64>("ageMs");
        QTest::addColumn<bool>("restored");
        QTest::newRow("599 s old is restored") << qint64(599'000) << true;
        QTest::newRow("600 s old is removed") << qint64(600'000) << false;
        QTest::newRow("sent in the future is removed") << qint64(-5'000) << false;
    }
    void readRestoresOrClears()
    {
        QFETCH(qint64, ageMs);
        QFETCH(bool, restored);
        CodeStoreFixture f;
        f.store.save(QStringLiteral("ada@example.com"), kStoreNow.addMSecs(-ageMs));

        const std::optional<PendingEmailCode> code = f.store.read();

        QCOMPARE(code.has_value(), restored);
        // Reading has a side effect: when the entry is not valid, both keys are gone afterwards.
        QCOMPARE(f.preferences.contains(PendingCodeStore::emailKey), restored);
        QCOMPARE(f.preferences.contains(PendingCodeStore::sentAtKey), restored);
        if (restored) {
            QCOMPARE(code->email, QStringLiteral("ada@example.com"));
            // Compared as milliseconds, the form in which the time is stored.
            QCOMPARE(code->sentAt.toMSecsSinceEpoch(), kStoreNow.addMSecs(-ageMs).toMSecsSinceEpoch());
        }
    }

    void saveUsesNowAndStoresMilliseconds()
    {
        CodeStoreFixture f;
        // Without a time argument the store takes the sending time from its clock, here the fixed
        // now.
        f.store.save(QStringLiteral("ada@example.com"));
        QCOMPARE(f.preferences.getString(PendingCodeStore::emailKey), QStringLiteral("ada@example.com"));
        QCOMPARE(f.preferences.getInt(PendingCodeStore::sentAtKey), kStoreNow.toMSecsSinceEpoch());
    }

    void incompleteEntriesAreLeftAlone_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<bool>("withSentAt");
        // An empty address or a missing time is not treated like an expired code: read returns
        // nothing, yet the keys that were there stay.
        QTest::newRow("empty address") << QString() << true;
        QTest::newRow("no sent-at") << QStringLiteral("ada@example.com") << false;
    }
    void incompleteEntriesAreLeftAlone()
    {
        QFETCH(QString, email);
        QFETCH(bool, withSentAt);
        CodeStoreFixture f;
        // Written directly to the preferences, since save stores both keys and could not leave one
        // out.
        f.preferences.setString(PendingCodeStore::emailKey, email);
        if (withSentAt)
            f.preferences.setInt(PendingCodeStore::sentAtKey, kStoreNow.toMSecsSinceEpoch());

        QVERIFY(!f.store.read());
        QVERIFY(f.preferences.contains(PendingCodeStore::emailKey));
        QCOMPARE(f.preferences.contains(PendingCodeStore::sentAtKey), withSentAt);
    }

    void clearRemovesBothKeys()
    {
        CodeStoreFixture f;
        f.store.save(QStringLiteral("ada@example.com"));
        f.store.clear();
        QVERIFY(!f.preferences.contains(PendingCodeStore::emailKey));
        QVERIFY(!f.preferences.contains(PendingCodeStore::sentAtKey));
        QVERIFY(!f.store.read());
    }

    void secondsLeft_data()
    {
        QTest::addColumn<qint64>("elapsedMs");
        QTest::addColumn<int>("left");
        QTest::newRow("just sent") << qint64(0) << 60;
        // Part of a second counts as a whole one: after 999 ms 59.001 s remain and show as 60, and
        // after 59.5 s the last half shows as 1. So 0 appears only when the wait is really over.
        QTest::newRow("0.999 s") << qint64(999) << 60;
        QTest::newRow("1 s") << qint64(1000) << 59;
        QTest::newRow("45 s") << qint64(45'000) << 15;
        QTest::newRow("59.5 s") << qint64(59'500) << 1;
        QTest::newRow("60 s") << qint64(60'000) << 0;
        QTest::newRow("two minutes") << qint64(120'000) << 0;
        // Plain subtraction would give 90, so the result is held at 60, just as late times are
        // held at 0.
        QTest::newRow("in the future") << qint64(-30'000) << 60;
    }
    void secondsLeft()
    {
        QFETCH(qint64, elapsedMs);
        QFETCH(int, left);
        QCOMPARE(resendSecondsLeft(kStoreNow.addMSecs(-elapsedMs), kStoreNow), left);
    }

    void countdown_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("60") << 60 << QStringLiteral("1:00");
        QTest::newRow("59") << 59 << QStringLiteral("0:59");
        QTest::newRow("5") << 5 << QStringLiteral("0:05");
        QTest::newRow("0") << 0 << QStringLiteral("0:00");
        // 125 is two full minutes and 5 seconds. Seconds are padded to two digits, minutes are
        // not.
        QTest::newRow("125") << 125 << QStringLiteral("2:05");
    }
    void countdown()
    {
        QFETCH(int, seconds);
        QFETCH(QString, text);
        QCOMPARE(formatCountdown(seconds), text);
    }

    void gmail_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("gmail");
        QTest::newRow("gmail") << QStringLiteral("ada@gmail.com") << true;
        QTest::newRow("upper case and spaces") << QStringLiteral("  Ada@GMail.COM ") << true;
        QTest::newRow("older alias") << QStringLiteral("ada@googlemail.com") << true;
        QTest::newRow("other domain") << QStringLiteral("ada@example.com") << false;
        // The whole domain has to match. A test for an address that merely ends in gmail.com would
        // accept this one.
        QTest::newRow("look-alike domain") << QStringLiteral("ada@notgmail.com") << false;
    }
    void gmail()
    {
        QFETCH(QString, address);
        QFETCH(bool, gmail);
        QCOMPARE(isGmailAddress(address), gmail);
    }
};

QTEST_GUILESS_MAIN(TestPendingCodeStore)
#include "tst_pending_code_store.moc"
