#include "core/l10n/app_localizations.h"
#include "core/l10n/current_app_locale.h"
#include "core/providers/platform_providers.h"
#include "domain/settings/providers/app_locale_notifier.h"
#include "keychain/in_memory_keychain_store.h"
#include "main/root_view_model.h"
#include "providers/provider_scope.h"

#include <QSignalSpy>
#include <QTest>

using namespace corvella;

class TestRootViewModel : public QObject
{
    Q_OBJECT
private slots:
    void languageFollowsTheChoiceElseTheSystem_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("system");
        QTest::addColumn<QString>("expected");
        QTest::newRow("nothing chosen, Burmese system") << QVariant() << "my-MM" << "my";
        QTest::newRow("nothing chosen, French system") << QVariant() << "fr-FR" << "en";
        QTest::newRow("Burmese chosen on an English system") << QVariant("my") << "en-US" << "my";
        QTest::newRow("English chosen on a Burmese system") << QVariant("en") << "my-MM" << "en";
    }
    void languageFollowsTheChoiceElseTheSystem()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, system);
        QFETCH(QString, expected);
        overridePlatformLanguagesForTesting(QStringList{system});
        setCurrentAppLocale(std::nullopt);
        ProviderScope scope;
        scope.overrideWith(keychainStoreProvider, [stored](ProviderScope &) -> std::unique_ptr<KeychainStore> {
            auto store = std::make_unique<InMemoryKeychainStore>();
            if (stored.isValid())
                store->setItem(QStringLiteral("app_locale"), stored.toString());
            return store;
        });
        RootViewModel model(&scope, nullptr);
        QCOMPARE(model.languageCode(), expected);
        overridePlatformLanguagesForTesting(std::nullopt);
    }

    void choosingALanguageUpdatesTheRoot()
    {
        ProviderScope scope;
        scope.overrideWith(keychainStoreProvider, [](ProviderScope &) -> std::unique_ptr<KeychainStore> {
            return std::make_unique<InMemoryKeychainStore>();
        });
        RootViewModel model(&scope, nullptr);
        QSignalSpy changed(&model, &RootViewModel::appearanceChanged);
        scope.read(appLocaleProvider).choose(QStringLiteral("my"));
        QCOMPARE(model.languageCode(), QStringLiteral("my"));
        QVERIFY(changed.count() >= 1);
    }

    void darkChrome_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("platformDark");
        QTest::addColumn<bool>("expected");
        QTest::newRow("dark on a light system") << "dark" << false << true;
        QTest::newRow("light on a dark system") << "light" << true << false;
        QTest::newRow("system follows dark") << "system" << true << true;
        QTest::newRow("system follows light") << "system" << false << false;
    }
    void darkChrome()
    {
        QFETCH(QString, mode);
        QFETCH(bool, platformDark);
        QFETCH(bool, expected);
        QCOMPARE(isDarkChrome(mode, platformDark), expected);
    }

    void followsStoredPreferences()
    {
        // GIVEN stored preferences for a dark look, extra-large text and Burmese
        ProviderScope scope;
        scope.overrideWith(keychainStoreProvider, [](ProviderScope &) -> std::unique_ptr<KeychainStore> {
            auto store = std::make_unique<InMemoryKeychainStore>();
            store->setItem(QStringLiteral("theme_mode"), QStringLiteral("dark"));
            store->setItem(QStringLiteral("text_scale"), QStringLiteral("xl"));
            store->setItem(QStringLiteral("app_locale"), QStringLiteral("my"));
            return store;
        });

        // WHEN the root view model reads them
        RootViewModel model(&scope, nullptr);

        // THEN the look and language follow them
        QVERIFY(model.darkChrome());
        QCOMPARE(model.textScale(), 1.3);
        QCOMPARE(model.languageCode(), QStringLiteral("my"));
    }
};

QTEST_MAIN(TestRootViewModel)
#include "tst_root_view_model.moc"
