/*
 * Writes raw values into a settings file through Preferences and reads them back through
 * TranslatePrefs, which sits on the same object. That way a test can store what the typed setters
 * would not, such as an unknown code or a value of the wrong type, and see what the reader makes
 * of it. Writing is checked in the other direction, by looking at the raw key after a setter has
 * run. Each test starts from an empty file.
 */
#include "domain/translate/data/translate_prefs.h"
#include "preferences/preferences.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace corvella;

// This device's translate preferences: defaults for codes no longer known, the speaker read exactly, the pick
// removed, and the recent list kept newest first without duplicates.
class TestTranslatePrefs : public QObject
{
    Q_OBJECT

private:
    // The order of these three matters on destruction: the wrapper goes first, then the
    // preferences it points to, then the folder that holds their file.
    QTemporaryDir m_dir;
    std::unique_ptr<Preferences> m_preferences;
    std::unique_ptr<TranslatePrefs> m_prefs;

private slots:
    void init()
    {
        // The folder lives as long as the test object, so the file of the previous test has to go
        // before new preferences open the same path.
        QFile::remove(m_dir.filePath("prefs.ini"));
        m_preferences = std::make_unique<Preferences>(m_dir.filePath("prefs.ini"));
        m_prefs = std::make_unique<TranslatePrefs>(m_preferences.get());
    }

    void storedCodesReadBackOrFallBack_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("read");
        QTest::newRow("my language kept") << TranslatePrefs::kMyLang << "th" << "th";
        QTest::newRow("my language unknown") << TranslatePrefs::kMyLang << "KLINGON" << "my";
        // Burmese is a known code and still reads as "th" here, while the same value is kept as
        // the user's own language.
        QTest::newRow("last language Burmese") << TranslatePrefs::kLastLang << "my" << "th";
        QTest::newRow("last language unknown") << TranslatePrefs::kLastLang << "xx" << "th";
        QTest::newRow("last language kept") << TranslatePrefs::kLastLang << "VIETNAMESE" << "VIETNAMESE";
        QTest::newRow("their pick unknown") << TranslatePrefs::kTheirPick << "auto" << "";
        QTest::newRow("their pick kept") << TranslatePrefs::kTheirPick << "ja" << "ja";
        QTest::newRow("last heard unknown") << TranslatePrefs::kLastHeard << "zz" << "";
        QTest::newRow("speaker female") << TranslatePrefs::kSpeaker << "female" << "female";
        // The match is exact on case: "Female" counts as no speaker, the same as "robot".
        QTest::newRow("speaker capitalised") << TranslatePrefs::kSpeaker << "Female" << "";
        QTest::newRow("speaker other") << TranslatePrefs::kSpeaker << "robot" << "";
    }
    void storedCodesReadBackOrFallBack()
    {
        QFETCH(QString, key);
        QFETCH(QString, stored);
        QFETCH(QString, read);
        m_preferences->setString(key, stored);
        // The optional getters are flattened with an empty string, so an empty expected value in
        // the table means that nothing was read.
        QString got;
        if (key == TranslatePrefs::kMyLang)
            got = m_prefs->myLang();
        else if (key == TranslatePrefs::kLastLang)
            got = m_prefs->lastLang();
        else if (key == TranslatePrefs::kTheirPick)
            got = m_prefs->theirPick().value_or(QString());
        else if (key == TranslatePrefs::kLastHeard)
            got = m_prefs->lastHeard().value_or(QString());
        else
            got = m_prefs->speaker().value_or(QString());
        QCOMPARE(got, read);
    }

    void nothingStoredGivesTheDefaults()
    {
        QCOMPARE(m_prefs->myLang(), "my");
        QCOMPARE(m_prefs->lastLang(), "th");
        // Here the optionals themselves are tested, which the flattened comparison in the data
        // test cannot do.
        QVERIFY(!m_prefs->theirPick());
        QVERIFY(!m_prefs->lastHeard());
        QVERIFY(!m_prefs->speaker());
        QVERIFY(m_prefs->recent().isEmpty());
    }

    void aValueOfAnotherTypeReadsAsTheDefault()
    {
        // A number under a text key gives the default language, and a plain text under the list
        // key gives an empty list, not a list holding "ja".
        m_preferences->setInt(TranslatePrefs::kMyLang, 3);
        m_preferences->setString(TranslatePrefs::kRecentLangs, "ja");
        QCOMPARE(m_prefs->myLang(), "my");
        QVERIFY(m_prefs->recent().isEmpty());
    }

    void clearingThePickRemovesTheKey()
    {
        m_prefs->setTheirPick(QStringLiteral("ko"));
        QCOMPARE(m_prefs->theirPick(), QStringLiteral("ko"));
        m_prefs->setTheirPick(std::nullopt);
        // Setting no pick has to delete the key itself; an empty text left behind would still
        // count as contained.
        QVERIFY(!m_preferences->contains(TranslatePrefs::kTheirPick));
        QVERIFY(!m_prefs->theirPick());
    }

    void addRecentPutsTheCodeFirst_data()
    {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("added");
        QTest::addColumn<QStringList>("kept");
        QTest::newRow("already listed") << QStringList{"ko", "ja", "th", "zh"} << "ja" << QStringList{"ja", "ko", "th", "zh"};
        // Four entries are kept: "ja" goes in front of ko, th, zh, en, and "en" falls off the end.
        // In the row above the code was already listed, so it moves to the front and nothing is
        // lost.
        QTest::newRow("list full") << QStringList{"ko", "th", "zh", "en"} << "ja" << QStringList{"ja", "ko", "th", "zh"};
        QTest::newRow("empty") << QStringList{} << "VIETNAMESE" << QStringList{"VIETNAMESE"};
    }
    void addRecentPutsTheCodeFirst()
    {
        QFETCH(QStringList, stored);
        QFETCH(QString, added);
        QFETCH(QStringList, kept);
        // For the empty row the key is not written at all, so addRecent also has to cope with a
        // missing list.
        if (!stored.isEmpty())
            m_preferences->setStringList(TranslatePrefs::kRecentLangs, stored);
        m_prefs->addRecent(added);
        QCOMPARE(m_preferences->getStringList(TranslatePrefs::kRecentLangs), kept);
        QCOMPARE(m_prefs->recent(), kept);
    }

    void recentDropsCodesNoLongerKnownAndKeepsTheOrder()
    {
        m_preferences->setStringList(TranslatePrefs::kRecentLangs, {"zh", "gone", "ja"});
        QCOMPARE(m_prefs->recent(), (QStringList{"zh", "ja"}));
        // Written as given: the filter applies when reading.
        m_prefs->addRecent(QStringLiteral("nope"));
        // The unknown "gone" keeps its place and takes up one of the four entries, although
        // recent() would leave it out.
        QCOMPARE(m_preferences->getStringList(TranslatePrefs::kRecentLangs), (QStringList{"nope", "zh", "gone", "ja"}));
    }
};

QTEST_GUILESS_MAIN(TestTranslatePrefs)
#include "tst_translate_prefs.moc"
