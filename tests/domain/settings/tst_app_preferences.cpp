/*
 * Checks how settings kept in a keychain become state in memory and how a choice is written back.
 * The theme, text scale and language notifiers read their key on construction and use a default
 * when it is missing or unreadable. The in-memory keychain answers at once, so a test can compare
 * state right after construction, while SlowKeychainStore opens a gap before the answer. During
 * that gap the theme can stand on the look last shown, kept in Preferences. The log sink and the
 * current locale are shared by the whole process, so init sets them anew before each test.
 */
#include "core/l10n/current_app_locale.h"
#include "domain/settings/providers/app_locale_notifier.h"
#include "domain/settings/providers/selected_language.h"
#include "domain/settings/providers/tabletop_mode_notifier.h"
#include "domain/settings/providers/text_scale_notifier.h"
#include "domain/settings/providers/theme_notifier.h"
#include "keychain/in_memory_keychain_store.h"
#include "logging/log.h"
#include "preferences/preferences.h"

#include <QCoroTask>
#include <QCoroTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace corvella;

namespace {

// Runs a task that never suspends on the in-memory keychain and rethrows its failure.
void runNow(QCoro::Task<void> task)
{
    // The wrapper coroutine writes here through a reference, so it must finish before this
    // function returns. That is why the task may not suspend: a later failure would go unseen here
    // and be written to a dead variable.
    std::exception_ptr failure;
    // The task and the reference are parameters because a coroutine keeps its parameters in its
    // frame. Captures would live in the lambda object, which is gone after this statement. QCoro
    // starts a task at once, so the body runs without being awaited.
    [](QCoro::Task<void> inner, std::exception_ptr &out) -> QCoro::Task<void> {
        try {
            co_await std::move(inner);
        } catch (...) {
            // The outer task is dropped, and an exception left inside it would be lost with it.
            out = std::current_exception();
        }
    }(std::move(task), failure);
    if (failure)
        std::rethrow_exception(failure);
}

// Answers every read a little later, as a keychain service does.
class SlowKeychainStore : public InMemoryKeychainStore
{
public:
    static constexpr int kDelayMs = 30;

    // The key is taken by value so that it outlives the suspension below.
    QCoro::Task<std::optional<QString>> read(QString key) override
    {
        // The timer fires from the event loop, so a test on this store has to wait with QTRY_
        // macros or qWait to see an answer.
        co_await QCoro::sleepFor(std::chrono::milliseconds(kDelayMs));
        co_return co_await InMemoryKeychainStore::read(std::move(key));
    }
};

} // namespace

class TestAppPreferences : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // init also runs before each data row, so a row starts with an empty log.
        logged.clear();
        setLogSink([this](const QString &line) { logged << line; });
        // Some tests set the locale to "my", and without this the next one would start with it.
        setCurrentAppLocale(std::nullopt);
    }
    // The sink captures this, so it is taken out before the test object can go away.
    void cleanup() { setLogSink(nullptr); }

    void themeFromStoredText_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("expected");
        QTest::newRow("nothing stored") << QVariant() << "system";
        QTest::newRow("dark") << QVariant("dark") << "dark";
        QTest::newRow("light") << QVariant("light") << "light";
        // Names match by exact case, so this counts as unknown.
        QTest::newRow("capitalised name") << QVariant("Dark") << "system";
        QTest::newRow("empty text") << QVariant("") << "system";
        QTest::newRow("number") << QVariant("2") << "system";
    }
    void themeFromStoredText()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, expected);
        InMemoryKeychainStore keychain;
        // An invalid QVariant leaves the key absent, which differs from the row that stores empty
        // text.
        if (stored.isValid())
            keychain.setItem(QStringLiteral("theme_mode"), stored.toString());
        ThemeNotifier notifier(keychain);
        QCOMPARE(notifier.modeName(), expected);
        QVERIFY(notifier.settled());
    }

    void themeIsSettledOnceItsReadIsAnswered()
    {
        // GIVEN a dark look stored in a keychain that answers after a while
        SlowKeychainStore slow;
        slow.setItem(QStringLiteral("theme_mode"), QStringLiteral("dark"));
        ThemeNotifier waiting(slow);
        // The spy is attached while the read is still pending, so it catches the change that the
        // answer brings.
        QSignalSpy changed(&waiting, &ThemeNotifier::stateChanged);
        // THEN the look is not settled until the answer is in
        QVERIFY(!waiting.settled());
        QTRY_VERIFY(waiting.settled());
        QCOMPARE(waiting.modeName(), QStringLiteral("dark"));
        // The new look and the settled state arrive in one signal, so a listener is not told
        // twice.
        QCOMPARE(changed.count(), 1);

        // AND a look chosen while the read is under way is not undone by the older stored one
        ThemeNotifier choosing(slow);
        choosing.choose(QStringLiteral("light"));
        QVERIFY(choosing.settled());
        // 90 ms leaves time for the 30 ms read to come back. Without the wait, the check below
        // would pass before the stored "dark" had a chance to replace the choice.
        QTest::qWait(3 * SlowKeychainStore::kDelayMs);
        QCOMPARE(choosing.modeName(), QStringLiteral("light"));

        // AND an unreadable stored look settles as the system's
        InMemoryKeychainStore failing;
        failing.failKey(QStringLiteral("theme_mode"), QStringLiteral("-25308"));
        ThemeNotifier unreadable(failing);
        // A failed read must settle too, or code waiting for settled() would wait without end.
        QVERIFY(unreadable.settled());
        QCOMPARE(unreadable.modeName(), QStringLiteral("system"));
    }

    // The look last shown stands from the start until the keychain answers, and follows what it answers.
    void lastShownLookStandsUntilTheKeychainAnswers_data()
    {
        QTest::addColumn<QString>("lastShown");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("expected");
        QTest::newRow("the same as stored") << "dark" << QVariant("dark") << "dark";
        QTest::newRow("another stored since") << "dark" << QVariant("light") << "light";
        // The keychain has the last word: with nothing stored, the look goes back to the system's
        // even though dark was shown before.
        QTest::newRow("nothing stored any more") << "dark" << QVariant() << "system";
        QTest::newRow("none shown before") << QString() << QVariant("dark") << "dark";
    }
    void lastShownLookStandsUntilTheKeychainAnswers()
    {
        QFETCH(QString, lastShown);
        QFETCH(QVariant, stored);
        QFETCH(QString, expected);
        QTemporaryDir folder;
        Preferences preferences(folder.filePath(QStringLiteral("prefs.ini")));
        if (!lastShown.isEmpty())
            preferences.setString(QString::fromLatin1(ThemeNotifier::lastShownKey), lastShown);
        SlowKeychainStore slow;
        if (stored.isValid())
            slow.setItem(QStringLiteral("theme_mode"), stored.toString());

        ThemeNotifier theme(slow, &preferences);
        // Before the answer: the look last shown, if any, and settled on it.
        QCOMPARE(theme.settled(), !lastShown.isEmpty());
        if (!lastShown.isEmpty())
            QCOMPARE(theme.modeName(), lastShown);
        // After it: what the keychain holds, kept for the next start.
        QTRY_COMPARE(theme.modeName(), expected);
        QVERIFY(theme.settled());
        // The answer replaces the kept look, also when it is the default. In the row with nothing
        // stored, "system" is written over "dark", so the next start doesn't begin dark.
        QCOMPARE(preferences.getString(QString::fromLatin1(ThemeNotifier::lastShownKey)),
                 std::optional<QString>(expected));
    }

    void aChosenLookIsKeptForTheNextStart()
    {
        QTemporaryDir folder;
        Preferences preferences(folder.filePath(QStringLiteral("prefs.ini")));
        InMemoryKeychainStore keychain;
        ThemeNotifier theme(keychain, &preferences);
        runNow(theme.setTheme(ThemeModes::dark));
        QCOMPARE(preferences.getString(QString::fromLatin1(ThemeNotifier::lastShownKey)),
                 std::optional<QString>("dark"));
        // A second notifier on the same stores plays the part of the next start.
        QCOMPARE(ThemeNotifier(keychain, &preferences).modeName(), QStringLiteral("dark"));
    }

    void textScaleFromStoredText_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<double>("factor");
        QTest::newRow("nothing stored") << QVariant() << 1.0;
        QTest::newRow("small") << QVariant("small") << 0.85;
        QTest::newRow("large") << QVariant("large") << 1.15;
        QTest::newRow("xl") << QVariant("xl") << 1.3;
        QTest::newRow("xxl") << QVariant("xxl") << 1.5;
        QTest::newRow("unknown name") << QVariant("huge") << 1.0;
        // As with the theme, case matters: "XL" falls back to 1.0 where "xl" gives 1.3.
        QTest::newRow("wrong case") << QVariant("XL") << 1.0;
    }
    void textScaleFromStoredText()
    {
        QFETCH(QVariant, stored);
        QFETCH(double, factor);
        InMemoryKeychainStore keychain;
        if (stored.isValid())
            keychain.setItem(QStringLiteral("text_scale"), stored.toString());
        TextScaleNotifier notifier(keychain);
        QCOMPARE(notifier.factor(), factor);
    }

    void unreadablePreferenceFallsBackAloneAndNamesItsKey()
    {
        InMemoryKeychainStore keychain;
        keychain.setItem(QStringLiteral("theme_mode"), QStringLiteral("dark"));
        keychain.setItem(QStringLiteral("text_scale"), QStringLiteral("xl"));
        // The key holds a valid "xl", so the medium scale seen below comes from the failing read
        // and not from a missing value.
        keychain.failKey(QStringLiteral("text_scale"), QStringLiteral("-25308"));

        ThemeNotifier theme(keychain);
        TextScaleNotifier textScale(keychain);

        QCOMPARE(theme.modeName(), QStringLiteral("dark"));
        QCOMPARE(textScale.optionName(), QStringLiteral("medium"));
        // Comparing the whole list also proves that the readable theme logged nothing.
        QCOMPARE(logged, QStringList{QStringLiteral("[Settings] text_scale unreadable, using the default: -25308")});
    }

    void choosingALanguageStoresItAndSyncsTheProfile()
    {
        InMemoryKeychainStore keychain;
        AppLocaleNotifier locale(keychain);
        QCOMPARE(locale.state(), std::nullopt);
        QStringList synced;
        locale.setProfileSync([&](const QString &code) { synced << code; });

        // One call has four effects, checked in turn below: the notifier's state, the process-wide
        // locale, the keychain item and the profile sync.
        runNow(locale.set(QStringLiteral("my")));

        QCOMPARE(locale.state(), std::optional<QString>(QStringLiteral("my")));
        QCOMPARE(currentAppLocale(), std::optional<QString>(QStringLiteral("my")));
        QCOMPARE(keychain.items().value(QStringLiteral("app_locale")), QStringLiteral("my"));
        QCOMPARE(synced, QStringList{QStringLiteral("my")});
    }

    void storedLanguageLoadsIntoStateAndMirror()
    {
        InMemoryKeychainStore keychain;
        keychain.setItem(QStringLiteral("app_locale"), QStringLiteral("my"));
        AppLocaleNotifier locale(keychain);
        QCOMPARE(locale.languageCodeOrEmpty(), QStringLiteral("my"));
        QCOMPARE(currentAppLocale(), std::optional<QString>(QStringLiteral("my")));
    }

    void failedLanguageWriteReachesTheCallerAndSkipsTheSync()
    {
        InMemoryKeychainStore keychain;
        AppLocaleNotifier locale(keychain);
        bool synced = false;
        locale.setProfileSync([&](const QString &) { synced = true; });
        // Set after the notifier was built, so its first read succeeds and the failure hits the
        // write.
        keychain.failKey(QStringLiteral("app_locale"), QStringLiteral("locked"));

        QVERIFY_THROWS_EXCEPTION(KeychainPlatformError, runNow(locale.set(QStringLiteral("en"))));
        QCOMPARE(locale.languageCodeOrEmpty(), QStringLiteral("en")); // kept in memory for this run
        // The sync depends on a successful write, so the profile isn't sent a language that the
        // keychain failed to store.
        QVERIFY(!synced);
    }

    void themeChoiceIsStoredByName()
    {
        InMemoryKeychainStore keychain;
        ThemeNotifier theme(keychain);
        runNow(theme.setTheme(ThemeModes::dark));
        QCOMPARE(keychain.items().value(QStringLiteral("theme_mode")), QStringLiteral("dark"));
    }

    void tabletopModeIsOnAtEveryStart()
    {
        InMemoryKeychainStore keychain;
        // A stored "false" is there to show that it has no influence on the start.
        keychain.setItem(QStringLiteral("tabletop_mode"), QStringLiteral("false"));
        TabletopModeNotifier tabletop(keychain);
        QVERIFY(tabletop.enabled());
    }

    void selectedLanguageDefaultsToOriginal()
    {
        ProviderScope scope;
        QCOMPARE(scope.read(selectedLanguageProvider).selected(), QStringLiteral("ORIGINAL"));
        setSelectedLanguage(scope, QStringLiteral("my"));
        QCOMPARE(scope.read(selectedLanguageProvider).selected(), QStringLiteral("my"));
    }

private:
    QStringList logged;
};

QTEST_GUILESS_MAIN(TestAppPreferences)
#include "tst_app_preferences.moc"
