/*
 * Runs translate codes through the lookup functions and compares the results with fixed values,
 * without a window, a network or a store. The code list comes first: its size, its leading entries
 * and what it must leave out. A data table then takes one code per row through the table code,
 * native name, label and voice lookups. A code outside the list does not fail: it takes the
 * ORIGINAL entry's answers.
 */
#include "core/models/translate_config.h"
#include "domain/translate/models/translate_languages.h"

#include <QSet>
#include <QTest>

using namespace corvella;

// The translate codes over the output-language table: their order, the names and flags they give, and which
// of them can be spoken aloud.
class TestTranslateLanguages : public QObject
{
    Q_OBJECT

private slots:
    void allCodesStartWithTheFeaturedAndHoldEveryOtherLanguageOnce()
    {
        const QStringList &codes = translateAllCodes();
        QCOMPARE(codes.size(), 110);
        // Seven short codes lead, and the table codes follow them, VIETNAMESE first.
        QCOMPARE(codes.mid(0, 9), (QStringList{"my", "th", "ja", "ko", "ms", "zh", "en", "VIETNAMESE", "AFRIKAANS"}));
        // A language with a short code must not come back under its table code: "th" is listed, so
        // THAI is not.
        for (const char *left : {"ORIGINAL", "NONE", "THAI", "MALAY", "ENGLISH", "auto"})
            QVERIFY2(!codes.contains(QLatin1String(left)), left);
        // A set drops repeats, so equal sizes prove that no code is listed twice.
        QCOMPARE(QSet<QString>(codes.cbegin(), codes.cend()).size(), codes.size());
        QVERIFY(isTranslateCode("SCOTS_GAELIC"));
        QVERIFY(!isTranslateCode("auto"));
    }

    void aCodeNamesItsLanguage_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("tableCode");
        QTest::addColumn<QString>("nativeName");
        QTest::addColumn<bool>("hasVoice");
        QTest::newRow("Burmese, short") << "my" << "NONE" << QStringLiteral("မြန်မာ") << true;
        QTest::newRow("Malay") << "ms" << "MALAY" << "Bahasa Melayu" << true;
        QTest::newRow("Japanese") << "ja" << "JAPANESE" << QStringLiteral("日本語") << true;
        QTest::newRow("a table code") << "VIETNAMESE" << "VIETNAMESE" << QStringLiteral("Tiếng Việt") << true;
        QTest::newRow("no voice") << "UKRAINIAN" << "UKRAINIAN" << QStringLiteral("Українська") << false;
        QTest::newRow("auto") << "auto" << "ORIGINAL" << "Same as source" << true;
        // An unknown code reads the same as "auto", voice included.
        QTest::newRow("unknown") << "KLINGON" << "ORIGINAL" << "Same as source" << true;
    }
    void aCodeNamesItsLanguage()
    {
        QFETCH(QString, code);
        QFETCH(QString, tableCode);
        QFETCH(QString, nativeName);
        QFETCH(bool, hasVoice);
        QCOMPARE(translateLang(code).code(), tableCode);
        QCOMPARE(translateNativeName(code), nativeName);
        // The label is the flag, one space and the native name.
        QCOMPARE(translateLangLabel(code), translateFlag(code) + QLatin1Char(' ') + nativeName);
        QCOMPARE(translateHasVoice(code), hasVoice);
    }

    void flagsComeFromTheTable()
    {
        QCOMPARE(translateFlag("ja"), QStringLiteral("🇯🇵"));
        QCOMPARE(translateLangLabel("ja"), QStringLiteral("🇯🇵 日本語"));
        QCOMPARE(translateFlag("auto"), QStringLiteral("🌐"));
    }

    void theFeatureFollowsTheRemoteSwitch()
    {
        // A default config has the switch off, so the feature stays hidden until it is turned on.
        TranslateConfig config;
        QVERIFY(!translateAvailable(config));
        config.enabled = true;
        QVERIFY(translateAvailable(config));
    }
};

QTEST_GUILESS_MAIN(TestTranslateLanguages)
#include "tst_translate_languages.moc"
