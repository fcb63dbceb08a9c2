/*
 * Checks how MacSettings::fromAnswer turns a loosely typed answer from the host into settings. An
 * answer that is not a map gives no settings at all, while a map, even an empty one, gives
 * settings in which a missing or wrongly typed key takes its default without affecting the others.
 * The tests share no state and can run in any order.
 */
#include "domain/mac/mac_settings.h"

#include <QTest>

using namespace corvella;

class TestMacSettings : public QObject
{
    Q_OBJECT

private slots:
    void answersThatAreNotMapsChangeNothing_data()
    {
        QTest::addColumn<QVariant>("answer");
        QTest::newRow("null") << QVariant();
        QTest::newRow("text") << QVariant(QStringLiteral("settings"));
        // The list holds a map, which shows that a map wrapped in a list is not unwrapped.
        QTest::newRow("list") << QVariant(QVariantList{QVariantMap{}});
    }
    void answersThatAreNotMapsChangeNothing()
    {
        QFETCH(QVariant, answer);
        QVERIFY(!MacSettings::fromAnswer(answer));
    }

    // Each row states the whole expected result, so the columns for keys it leaves out must show
    // the defaults: false, "back", false, no apps, no clashes.
    void eachKeyFallsBackOnItsOwn_data()
    {
        QTest::addColumn<QVariantMap>("answer");
        QTest::addColumn<bool>("meetingPrompts");
        QTest::addColumn<QString>("pillMode");
        QTest::addColumn<bool>("copyOnly");
        QTest::addColumn<QStringList>("callApps");
        QTest::addColumn<int>("clashes");
        QTest::newRow("empty") << QVariantMap{} << false << "back" << false << QStringList{} << 0;
        // A QVariant holding the text "true" converts to true, so a plain toBool would switch the
        // prompts on. The value must really be a bool; the number 1 in the next row is refused for
        // the same reason.
        QTest::newRow("bools only when exactly true")
            << QVariantMap{{"meetingPrompts", "true"}, {"pillMode", QVariant()}} << false << "back" << false << QStringList{} << 0;
        QTest::newRow("a number is no true") << QVariantMap{{"meetingPrompts", 1}} << false << "back" << false << QStringList{} << 0;
        QTest::newRow("true") << QVariantMap{{"meetingPrompts", true}, {"pillMode", "always"}} << true << "always" << false
                              << QStringList{} << 0;
        QTest::newRow("copy") << QVariantMap{{"dictationMode", "copy"}} << false << "back" << true << QStringList{} << 0;
        QTest::newRow("type") << QVariantMap{{"dictationMode", "type"}} << false << "back" << false << QStringList{} << 0;
        // Entries here are converted and not dropped: 42 becomes "42" and true becomes "true", in
        // the order given.
        QTest::newRow("call apps of other types as text")
            << QVariantMap{{"callApps", QVariantList{"Talky", 42, true}}} << false << "back" << false
            << QStringList{"Talky", "42", "true"} << 0;
        QTest::newRow("no clash list") << QVariantMap{{"dictationClashes", "none"}} << false << "back" << false << QStringList{} << 0;
        // Of the two entries only the map is kept; the text "b" is dropped, which leaves one
        // clash.
        QTest::newRow("clashes without the non-maps")
            << QVariantMap{{"dictationClashes", QVariantList{QVariantMap{{"id", "a"}, {"kind", "app"}}, "b"}}} << false << "back"
            << false << QStringList{} << 1;
    }
    void eachKeyFallsBackOnItsOwn()
    {
        QFETCH(QVariantMap, answer);
        const std::optional<MacSettings> settings = MacSettings::fromAnswer(answer);
        // QVERIFY leaves the test when it fails, so the lines below never read an empty optional.
        QVERIFY(settings);
        QTEST(settings->host.meetingPrompts, "meetingPrompts");
        QTEST(settings->host.pillMode, "pillMode");
        QTEST(settings->copyOnly, "copyOnly");
        QTEST(settings->host.callApps, "callApps");
        QTEST(int(settings->clashes.size()), "clashes");
    }

    // An empty map leaves every field at its default, so the permission flags and dictation itself
    // must start as off.
    void theDictationDefaults()
    {
        const std::optional<MacSettings> settings = MacSettings::fromAnswer(QVariantMap{});
        QVERIFY(settings);
        QCOMPARE(settings->host.mic, QStringLiteral("undetermined"));
        QCOMPARE(settings->host.dictationKey, QStringLiteral("fn"));
        QCOMPARE(settings->host.dictationShortcut, QStringLiteral("⌃⌥Space"));
        QVERIFY(!settings->host.dictationOn);
        QVERIFY(!settings->host.inputMonitoring);
        QVERIFY(!settings->host.postEvents);
    }
};

QTEST_GUILESS_MAIN(TestMacSettings)
#include "tst_mac_settings.moc"
