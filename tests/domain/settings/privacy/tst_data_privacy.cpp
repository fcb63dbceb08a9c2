/*
 * Checks the functions that decide and word the data and privacy settings: which retention periods
 * are offered, whether a new one deletes audio earlier, and the texts for retention, long dates
 * and the app lock. A retention value is a number of days, where -1 or no value means forever and
 * 0 means right after transcribing. The sweep flag tells whether the nightly clean-up runs, which
 * timed periods depend on. Inputs and localizations are passed as arguments, so the tests share no
 * state and can run in any order.
 */
#include "core/l10n/app_localizations.h"
#include "domain/settings/privacy/data_privacy.h"
#include "domain/settings/privacy/retention_settings.h"
#include "optional_value_metatypes.h"

#include <QTest>

using namespace corvella;

namespace {

const AppLocalizations &en() { return lookupAppLocalizations(QStringLiteral("en")); }
const AppLocalizations &my() { return lookupAppLocalizations(QStringLiteral("my")); }

// A value streamed into a row must have exactly its column's type. A bare std::nullopt has a type
// of its own, so this helper gives the empty value the type std::optional<qint64>.
std::optional<qint64> unset() { return std::nullopt; }

} // namespace

class TestDataPrivacy : public QObject
{
    Q_OBJECT

private slots:
    void choices_data()
    {
        QTest::addColumn<std::optional<qint64>>("current");
        QTest::addColumn<bool>("sweep");
        QTest::addColumn<QList<qint64>>("expected");
        // The order is part of the expectation, since lists compare element by element: forever
        // first, then the longest period down to 0.
        const QList<qint64> all{-1, 90, 30, 7, 0};
        // With the sweep off, the timed periods are left out; forever and 0 remain because neither
        // needs the nightly run.
        QTest::newRow("unset, off") << unset() << false << QList<qint64>{-1, 0};
        // The current 30 stays in the list although the sweep is off, so the user's present
        // setting can still be shown as one of the choices.
        QTest::newRow("30, off") << std::optional<qint64>(30) << false << QList<qint64>{-1, 30, 0};
        // A current value is kept only if it is one of the standard periods. 14 isn't, so it adds
        // nothing, and the last row shows the same with the sweep on.
        QTest::newRow("14, off") << std::optional<qint64>(14) << false << QList<qint64>{-1, 0};
        QTest::newRow("-5, off") << std::optional<qint64>(-5) << false << QList<qint64>{-1, 0};
        QTest::newRow("90, off") << std::optional<qint64>(90) << false << QList<qint64>{-1, 90, 0};
        QTest::newRow("unset, on") << unset() << true << all;
        QTest::newRow("14, on") << std::optional<qint64>(14) << true << all;
    }
    void choices()
    {
        QFETCH(std::optional<qint64>, current);
        QFETCH(bool, sweep);
        QFETCH(QList<qint64>, expected);
        QCOMPARE(retentionChoicesFor(current, sweep), expected);
    }

    void deletesSooner_data()
    {
        QTest::addColumn<std::optional<qint64>>("current");
        QTest::addColumn<qint64>("chosen");
        QTest::addColumn<bool>("sooner");
        QTest::newRow("unset to 0") << unset() << qint64(0) << true;
        // No value counts as forever, so even the longest timed period deletes sooner.
        QTest::newRow("unset to 90") << unset() << qint64(90) << true;
        QTest::newRow("30 to 7") << std::optional<qint64>(30) << qint64(7) << true;
        QTest::newRow("30 to 90") << std::optional<qint64>(30) << qint64(90) << false;
        // Sooner is strict: choosing the same period again, here or at 0, doesn't count.
        QTest::newRow("30 to 30") << std::optional<qint64>(30) << qint64(30) << false;
        QTest::newRow("7 to 0") << std::optional<qint64>(7) << qint64(0) << true;
        QTest::newRow("0 to 0") << std::optional<qint64>(0) << qint64(0) << false;
        // -1 has to be read as forever before comparing. As a plain number it is less than 30 and
        // would wrongly count as sooner.
        QTest::newRow("30 to forever") << std::optional<qint64>(30) << qint64(-1) << false;
        QTest::newRow("unset to forever") << unset() << qint64(-1) << false;
        // A current value outside the standard periods is still compared by its days: 7 is sooner
        // than 14, and 30 is not.
        QTest::newRow("14 to 7") << std::optional<qint64>(14) << qint64(7) << true;
        QTest::newRow("14 to 30") << std::optional<qint64>(14) << qint64(30) << false;
    }
    void deletesSooner()
    {
        QFETCH(std::optional<qint64>, current);
        QFETCH(qint64, chosen);
        QFETCH(bool, sooner);
        QCOMPARE(retentionDeletesSooner(current, chosen), sooner);
    }

    void labels_data()
    {
        QTest::addColumn<std::optional<qint64>>("days");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("burmese");
        QTest::newRow("unset") << unset() << "Keep forever" << "အမြဲ သိမ်းထားမယ်";
        QTest::newRow("-1") << std::optional<qint64>(-1) << "Keep forever" << "အမြဲ သိမ်းထားမယ်";
        QTest::newRow("0") << std::optional<qint64>(0) << "Delete right after transcribing" << "စာသားပြောင်းပြီးတာနဲ့ ဖျက်မယ်";
        // English needs a singular for 1, while the Burmese text has the same form for 1 and 30.
        QTest::newRow("1") << std::optional<qint64>(1) << "1 day" << "1 ရက်";
        QTest::newRow("30") << std::optional<qint64>(30) << "30 days" << "30 ရက်";
    }
    void labels()
    {
        QFETCH(std::optional<qint64>, days);
        QFETCH(QString, english);
        QFETCH(QString, burmese);
        QCOMPARE(retentionLabel(en(), days), english);
        QCOMPARE(retentionLabel(my(), days), burmese);
    }

    void confirmBody()
    {
        const QString offZero = retentionConfirmBody(en(), 0, false);
        const QString onZero = retentionConfirmBody(en(), 0, true);
        QVERIFY(offZero.startsWith("From now on, each recording is deleted"));
        // Comparing with the whole first text plus one sentence proves that the sweep flag changes
        // nothing else in the text for 0.
        QCOMPARE(onZero, offZero + " Recordings you already have are deleted tonight.");
        // For a timed period the flag makes no difference to the question asked.
        QCOMPARE(retentionConfirmBody(en(), 30, true), retentionConfirmBody(en(), 30, false));
        QVERIFY(retentionConfirmBody(en(), 30, false).startsWith("Audio older than 30 days will be deleted for good"));
    }

    void savedMessage_data()
    {
        QTest::addColumn<qint64>("saved");
        QTest::addColumn<bool>("sweep");
        QTest::addColumn<QString>("expected");
        QTest::newRow("forever") << qint64(-1) << true << "Saved. Your recordings are kept.";
        // Deletion after transcribing doesn't wait for the nightly run, so the message promises it
        // even with the sweep off.
        QTest::newRow("after transcribing") << qint64(0) << false << "Saved. Each new recording is deleted once it's transcribed.";
        QTest::newRow("timed, sweep on") << qint64(30) << true << "Saved. Older recordings are removed in the nightly clean-up.";
        // The period is saved, but with the sweep off nothing is removed by age, so the message
        // says the recordings are kept.
        QTest::newRow("timed, sweep off") << qint64(30) << false << "Timed deletion is paused right now, so your recordings are kept.";
    }
    void savedMessage()
    {
        QFETCH(qint64, saved);
        QFETCH(bool, sweep);
        QFETCH(QString, expected);
        QCOMPARE(retentionSavedMessage(en(), saved, sweep), expected);
    }

    void longDate()
    {
        QCOMPARE(formatLongDate(en(), QDate(2026, 1, 5)), "Jan 5, 2026");
        QCOMPARE(formatLongDate(my(), QDate(2026, 1, 5)), "2026 ဇန် 5 ရက်");
        QCOMPARE(formatLongDate(en(), QDate(2026, 10, 1)), "Oct 1, 2026");
        // An invalid date gives empty text. QString equality treats null and empty alike, so
        // either would pass.
        QCOMPARE(formatLongDate(en(), QDate()), QString());
    }

    void appLockLabel_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("expected");
        // The 300 seconds are ignored while the lock is off.
        QTest::newRow("off") << false << 300 << "Off";
        QTest::newRow("0 s") << true << 0 << "On · Immediately";
        // A positive delay is shown as at least one minute: 1 / 60 is 0 in whole minutes, which
        // would otherwise read as no delay.
        QTest::newRow("1 s") << true << 1 << "On · After 1 minute";
        QTest::newRow("59 s") << true << 59 << "On · After 1 minute";
        QTest::newRow("60 s") << true << 60 << "On · After 1 minute";
        QTest::newRow("61 s") << true << 61 << "On · After 1 minute";
        // Minutes are cut, not rounded: 90 / 60 gives 1, and 2 minutes first appears at 120.
        QTest::newRow("90 s") << true << 90 << "On · After 1 minute";
        QTest::newRow("120 s") << true << 120 << "On · After 2 minutes";
        QTest::newRow("300 s") << true << 300 << "On · After 5 minutes";
        QTest::newRow("900 s") << true << 900 << "On · After 15 minutes";
        // A negative delay reads the same as 0.
        QTest::newRow("negative") << true << -5 << "On · Immediately";
    }
    void appLockLabel()
    {
        QFETCH(bool, enabled);
        QFETCH(int, seconds);
        QFETCH(QString, expected);
        AppLockSettings settings;
        settings.enabled = enabled;
        settings.lockAfterSeconds = seconds;
        QCOMPARE(appLockStateLabel(en(), settings), expected);
    }

    void appLockLabelInBurmese()
    {
        AppLockSettings settings;
        settings.enabled = true;
        settings.lockAfterSeconds = 300;
        QCOMPARE(appLockStateLabel(my(), settings), "ဖွင့်ထားတယ် · 5 မိနစ်ကြာရင်");
    }
};

QTEST_GUILESS_MAIN(TestDataPrivacy)
#include "tst_data_privacy.moc"
