/*
 * Checks the texts and link handling that DataScreenState gives a settings page. Each test builds
 * a set of callbacks with reading(), passes it in through setReading(), then compares the strings
 * and flags the page object returns. The link test also installs its own opener, so no browser
 * starts. The expected texts are English, so init() has to set the locale before each row.
 */
#include "core/l10n/current_app_locale.h"
#include "features/settings/qml/data_screen_state.h"
#include "optional_value_metatypes.h"

#include <QTest>

#include <stdexcept>

using namespace corvella;

namespace {

// The lambdas capture by value because they are called after this function has returned. The app
// lock is fixed at on with 300 seconds, which the page shows as "After 5 minutes".
DataScreenState::Reading reading(bool loaded, std::optional<qint64> days, bool sweep)
{
    DataScreenState::Reading r;
    r.profileLoaded = [loaded] { return loaded; };
    r.retention = [days] { return days; };
    r.sweepOn = [sweep] { return sweep; };
    r.appLock = []() -> std::optional<std::pair<bool, int>> { return std::make_pair(true, 300); };
    r.webBase = QStringLiteral("https://corvella.example");
    return r;
}

} // namespace

class TestDataScreenState : public QObject
{
    Q_OBJECT

private slots:
    void init() { setCurrentAppLocale(QStringLiteral("en")); }

    void keepRecordingsValue_data()
    {
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<std::optional<qint64>>("days");
        QTest::addColumn<bool>("sweep");
        QTest::addColumn<QString>("value");
        // The same 30 days with the sweep on reads "30 days" once loaded; while the profile loads,
        // the value stays empty.
        QTest::newRow("profile loading") << false << std::optional<qint64>(30) << true << "";
        QTest::newRow("unset") << true << std::optional<qint64>() << false << "Keep forever";
        // Zero days keeps its plain text with the sweep off, while 30 days gains the "paused"
        // suffix.
        QTest::newRow("0, sweep off") << true << std::optional<qint64>(0) << false << "Delete right after transcribing";
        QTest::newRow("30, sweep off") << true << std::optional<qint64>(30) << false << "30 days · paused";
        QTest::newRow("30, sweep on") << true << std::optional<qint64>(30) << true << "30 days";
    }
    void keepRecordingsValue()
    {
        QFETCH(bool, loaded);
        QFETCH(std::optional<qint64>, days);
        QFETCH(bool, sweep);
        QFETCH(QString, value);
        DataScreenState page;
        page.setReading(reading(loaded, days, sweep));
        QCOMPARE(page.retentionValue(), value);
        QCOMPARE(page.retentionLoading(), !loaded);
    }

    void appLockValueWaitsForTheLockState()
    {
        DataScreenState page;
        DataScreenState::Reading r = reading(true, std::nullopt, false);
        // The comma expression applies the reading before the value is read, and the extra
        // parentheses stop the macro from splitting it into two arguments.
        QCOMPARE((page.setReading(r), page.appLockValue()), "On · After 5 minutes");
        // An unknown lock state must give an empty text, not one that claims the lock is off.
        r.appLock = []() -> std::optional<std::pair<bool, int>> { return std::nullopt; };
        page.setReading(r);
        QCOMPARE(page.appLockValue(), QString());
    }

    void webRows_data()
    {
        QTest::addColumn<int>("opener"); // 0 opens, 1 refuses, 2 throws
        QTest::addColumn<bool>("opened");
        QTest::newRow("opens") << 0 << true;
        QTest::newRow("refuses") << 1 << false;
        QTest::newRow("throws") << 2 << false;
    }
    void webRows()
    {
        QFETCH(int, opener);
        QFETCH(bool, opened);
        DataScreenState page;
        page.setReading(reading(true, std::nullopt, false));
        QStringList asked;
        // The address is recorded before the opener refuses or throws, so the list of addresses
        // can be checked in all three rows.
        page.setOpener([&asked, opener](const QString &address) {
            asked << address;
            if (opener == 2)
                throw std::runtime_error("no browser");
            return opener == 0;
        });
        // In the throwing row the exception has to come back as false. The second call shows that
        // a failed first page does not block the next one.
        QCOMPARE(page.openWebPage(QStringLiteral("privacy")), opened);
        QCOMPARE(page.openWebPage(QStringLiteral("security")), opened);
        QCOMPARE(asked, (QStringList{"https://corvella.example/privacy", "https://corvella.example/security"}));
        QCOMPARE(page.domainLine(), "Opens on corvella.example.");
    }
};

QTEST_GUILESS_MAIN(TestDataScreenState)
#include "tst_data_screen_state.moc"
