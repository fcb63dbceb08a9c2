/*
 * Pins down how loosely typed answers from the host become typed values. The readers take a
 * QVariant, and the tests feed them good values, wrong types and nothing at all. Two outcomes
 * recur: an answer of the wrong overall shape gives an empty optional, while a bad or missing key
 * inside a map falls back to that key's default. The stop answer is stricter, since without a
 * usable path there is no result. Slots ending in _data supply rows to the slot of the same name,
 * and QTEST compares a value with the named column of the current row.
 */
#include "domain/mac/host_protocol.h"
#include "domain/mac/host_readers.h"

#include <QTest>

#include <limits>

using namespace corvella;

// The slots share no fields, so they can be run alone or in any order.
class TestHostReaders : public QObject
{
    Q_OBJECT

private slots:
    void aStopAnswerNamesTheCaptureOrNothing_data()
    {
        QTest::addColumn<QVariant>("answer");
        QTest::addColumn<bool>("some");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("offsetMs");
        QTest::addColumn<bool>("heard");
        const QString file = QStringLiteral("meeting.caf");
        QTest::newRow("null: nothing captured") << QVariant() << false << QString() << 0 << false;
        QTest::newRow("not a map") << QVariant(file) << false << QString() << 0 << false;
        // The path decides whether there is a result at all: good values for the offset and heard
        // do not make up for a missing one. An empty path or one that is not text is treated the
        // same way.
        QTest::newRow("no path") << QVariant(QVariantMap{{"offsetMs", qlonglong(250)}, {"heard", true}}) << false
                                 << QString() << 0 << false;
        QTest::newRow("empty path") << QVariant(QVariantMap{{"path", ""}}) << false << QString() << 0 << false;
        QTest::newRow("path not text") << QVariant(QVariantMap{{"path", qlonglong(7)}}) << false << QString() << 0
                                       << false;
        QTest::newRow("no offset counts as 0") << QVariant(QVariantMap{{"path", file}}) << true << file << 0 << false;
        QTest::newRow("all of it") << QVariant(QVariantMap{{"path", file}, {"offsetMs", qlonglong(250)}, {"heard", true}})
                                   << true << file << 250 << true;
        // Any number type is accepted for the offset, so 120.0 reads as 120. Text is not parsed:
        // "250" in a later row counts as 0.
        QTest::newRow("offset as a double") << QVariant(QVariantMap{{"path", file}, {"offsetMs", 120.0}}) << true << file
                                            << 120 << false;
        // A negative offset is raised to 0 and the capture itself is still accepted.
        QTest::newRow("offset below 0") << QVariant(QVariantMap{{"path", file}, {"offsetMs", qlonglong(-5)}}) << true
                                        << file << 0 << false;
        QTest::newRow("offset as text") << QVariant(QVariantMap{{"path", file}, {"offsetMs", "250"}}) << true << file
                                        << 0 << false;
        // 1 shifted left by 40 is 1099511627776, far above the int maximum of 2147483647. The
        // reader must clamp it, since a plain narrowing to int would keep only the low 32 bits,
        // which are 0 here.
        QTest::newRow("offset past an int") << QVariant(QVariantMap{{"path", file}, {"offsetMs", qlonglong(1) << 40}})
                                            << true << file << std::numeric_limits<int>::max() << false;
        QTest::newRow("heard as text is not heard") << QVariant(QVariantMap{{"path", file}, {"heard", "true"}}) << true
                                                    << file << 0 << false;
    }
    void aStopAnswerNamesTheCaptureOrNothing()
    {
        QFETCH(QVariant, answer);
        QFETCH(bool, some);
        const std::optional<HostAudioStop> stop = hostAudioStop(answer);
        QCOMPARE(stop.has_value(), some);
        // Rows without a result stop here, because the optional must not be dereferenced. Their
        // path, offset and heard columns are fillers that nothing compares.
        if (!stop)
            return;
        QTEST(stop->path, "path");
        QTEST(stop->offsetMs, "offsetMs");
        QTEST(stop->heard, "heard");
    }

    void theWindowCountsAsSeenUnlessTheHostSaysFalse_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<bool>("fullScreen");
        // The two readers lean in opposite directions. Only a real false makes the window count as
        // hidden, and only a real true makes it full screen, so anything else gives visible and
        // not full screen.
        QTest::newRow("false") << QVariant(false) << false << false;
        QTest::newRow("true") << QVariant(true) << true << true;
        QTest::newRow("null") << QVariant() << true << false;
        QTest::newRow("text false") << QVariant(QStringLiteral("false")) << true << false;
        // A number is not taken as a bool: 0 does not hide the window, and 1 in the next row does
        // not make it full screen.
        QTest::newRow("int 0") << QVariant(qlonglong(0)) << true << false;
        QTest::newRow("int 1") << QVariant(qlonglong(1)) << true << false;
    }
    void theWindowCountsAsSeenUnlessTheHostSaysFalse()
    {
        QFETCH(QVariant, value);
        QTEST(hostWindowVisible(value), "visible");
        QTEST(hostFullScreen(value), "fullScreen");
    }

    void aMicLevelIsANumberUpToOneOrNone_data()
    {
        QTest::addColumn<QVariant>("argument");
        QTest::addColumn<bool>("some");
        QTest::addColumn<double>("level");
        QTest::newRow("a level") << QVariant(QVariantMap{{"level", 0.42}}) << true << 0.42;
        // Silence is a level of 0.0 and must stay distinct from having no level, which is an empty
        // optional.
        QTest::newRow("silence") << QVariant(QVariantMap{{"level", 0.0}}) << true << 0.0;
        QTest::newRow("an int") << QVariant(QVariantMap{{"level", qlonglong(1)}}) << true << 1.0;
        // Too high and below zero are handled differently: 1.7 is capped to 1.0, while -1.0 means
        // there is no level and is not raised to 0.
        QTest::newRow("above one") << QVariant(QVariantMap{{"level", 1.7}}) << true << 1.0;
        QTest::newRow("the test stopped") << QVariant(QVariantMap{{"level", -1.0}}) << false << 0.0;
        QTest::newRow("no level") << QVariant(QVariantMap{}) << false << 0.0;
        QTest::newRow("level as text") << QVariant(QVariantMap{{"level", "0.5"}}) << false << 0.0;
        QTest::newRow("no argument") << QVariant() << false << 0.0;
    }
    void aMicLevelIsANumberUpToOneOrNone()
    {
        QFETCH(QVariant, argument);
        QFETCH(bool, some);
        const std::optional<double> level = hostMicLevel(argument);
        QCOMPARE(level.has_value(), some);
        // In rows without a level the 0.0 column is a filler, so it is compared only when a value
        // came back.
        if (level)
            QTEST(*level, "level");
    }

    void aCommandArgumentIsTextOrNothing_data()
    {
        QTest::addColumn<QVariant>("argument");
        QTest::addColumn<QString>("text");
        QTest::newRow("a note id") << QVariant(QStringLiteral("n1")) << QStringLiteral("n1");
        QTest::newRow("none") << QVariant() << QString();
        // QVariant would turn 3 into the text "3" if asked for a string, so this row shows that
        // the type is checked before the value is read.
        QTest::newRow("a number") << QVariant(qlonglong(3)) << QString();
        QTest::newRow("a list") << QVariant(QVariantList{QStringLiteral("home")}) << QString();
    }
    void aCommandArgumentIsTextOrNothing()
    {
        QFETCH(QVariant, argument);
        QTEST(hostTextArgument(argument), "text");
    }

    // The second map mixes two sorts of bad value. Some have the wrong type, such as the number 1
    // for pillMode or plain text for callApps. Others are text but not an accepted word, such as
    // "maybe" for mic or "capsLock" for dictationKey, and the empty shortcut is refused too.
    void settingsTheHostLeavesOutKeepWhatTheAppAssumes()
    {
        // GIVEN a host that answers with an empty map, and one whose every value has the wrong type
        const QVariantMap wrongTypes{{"openAtLogin", "true"}, {"pillMode", qlonglong(1)}, {"mic", "maybe"},
                                     {"dictationMode", "paste"}, {"dictationKey", "capsLock"},
                                     {"dictationShortcut", ""}, {"dictationAllowed", qlonglong(0)},
                                     {"callApps", "Meet"}, {"micName", false}};
        for (const QVariant &answer : {QVariant(QVariantMap{}), QVariant(wrongTypes)}) {
            // WHEN the settings are read THEN each key holds its default
            const std::optional<MacHostSettings> settings = hostSettings(answer);
            // QVERIFY leaves the test function when it fails, so the lines below never dereference
            // an empty optional.
            QVERIFY(settings);
            QCOMPARE(settings->openAtLogin, false);
            QCOMPARE(settings->pillMode, QStringLiteral("back"));
            QCOMPARE(settings->mic, QStringLiteral("undetermined"));
            QCOMPARE(settings->dictationMode, QStringLiteral("type"));
            QCOMPARE(settings->dictationKey, QStringLiteral("fn"));
            QCOMPARE(settings->dictationShortcut, QStringLiteral("⌃⌥Space"));
            // This default is true, unlike openAtLogin. The number 0 in the second map is not a
            // bool, so it must not switch the setting off.
            QCOMPARE(settings->dictationAllowed, true);
            QVERIFY(settings->callApps.isEmpty());
            QVERIFY(settings->micName.isEmpty());
        }
    }

    void settingsTheHostSendsAreReadAsSent()
    {
        namespace s = host_protocol::setting;
        const QVariantMap clash{{"id", "karabiner"}, {"kind", "remap"}};
        // The keys come from the protocol constants, whereas the test above spells them out as
        // text. Where that test shows a default, the value here differs from it, so a reader that
        // skipped such a key would fail.
        const QVariantMap answer{{s::openAtLogin, true}, {s::startHidden, true}, {s::closeQuits, true},
                                 {s::meetingPrompts, true}, {s::meetingAutoStop, true}, {s::pillMode, "never"},
                                 {s::callApps, QVariantList{"Meet", qlonglong(4), "Zoom"}},
                                 {s::mutedApps, QVariantList{"Teams"}}, {s::mic, "denied"}, {s::meetingAudio, true},
                                 {s::dictationMode, "copy"}, {s::dictationOn, true}, {s::dictationKey, "leftOption"},
                                 {s::dictationHandsFree, true}, {s::dictationShortcut, "⌃⇧D"},
                                 {s::dictationShortcutTaken, true}, {s::dictationClashes, QVariantList{clash, "odd"}},
                                 {s::inputMonitoring, true}, {s::postEvents, true}, {s::dictationAllowed, false},
                                 {s::micName, "USB mic"}};
        const std::optional<MacHostSettings> settings = hostSettings(answer);
        QVERIFY(settings);
        // These flags are checked in one expression, so a failure reports the whole expression and
        // does not say which flag was false.
        QVERIFY(settings->openAtLogin && settings->startHidden && settings->closeQuits && settings->meetingPrompts
                && settings->meetingAutoStop && settings->meetingAudio && settings->dictationOn
                && settings->dictationHandsFree && settings->dictationShortcutTaken && settings->inputMonitoring
                && settings->postEvents);
        QCOMPARE(settings->pillMode, QStringLiteral("never"));
        // Entries of another type are dropped, the rest kept in order.
        QCOMPARE(settings->callApps, (QStringList{"Meet", "Zoom"}));
        QCOMPARE(settings->mutedApps, (QStringList{"Teams"}));
        QCOMPARE(settings->mic, QStringLiteral("denied"));
        QCOMPARE(settings->dictationMode, QStringLiteral("copy"));
        QCOMPARE(settings->dictationKey, QStringLiteral("leftOption"));
        QCOMPARE(settings->dictationShortcut, QStringLiteral("⌃⇧D"));
        // The text entry is dropped and the clash stays a plain map here; it is not yet turned
        // into a typed clash.
        QCOMPARE(settings->dictationClashes, (QVariantList{clash}));
        QCOMPARE(settings->dictationAllowed, false);
        QCOMPARE(settings->micName, QStringLiteral("USB mic"));
    }

    // An answer that is not a map gives no result at all, which differs from an empty map, where
    // the settings are returned with defaults. Callers can thus tell "no answer" from "an answer
    // with nothing set". The empty list and false show that being non-null is not enough.
    void noAnswerLeavesTheShownValuesAlone_data()
    {
        QTest::addColumn<QVariant>("answer");
        QTest::newRow("null") << QVariant();
        QTest::newRow("a list") << QVariant(QVariantList{});
        QTest::newRow("false") << QVariant(false);
    }
    void noAnswerLeavesTheShownValuesAlone()
    {
        QFETCH(QVariant, answer);
        QVERIFY(!hostSettings(answer));
        QVERIFY(!hostPermissions(answer));
    }

    void permissionsAreReadKeyByKey()
    {
        // "sometimes" is not a known state, so mic falls back to undetermined. The other keys are
        // missing, and the single bad value does not void the whole answer.
        const std::optional<MacPermissions> defaults = hostPermissions(QVariantMap{{"mic", "sometimes"}});
        QVERIFY(defaults);
        QCOMPARE(defaults->mic, QStringLiteral("undetermined"));
        QVERIFY(!defaults->meetingAudio && !defaults->dictation && !defaults->openAtLogin);
        // As with the settings, dictationAllowed is the one flag here that starts out true, so
        // only a real false from the host turns it off.
        QVERIFY(defaults->dictationAllowed);

        // Each value is the opposite of, or different from, the default checked above, so a key
        // that was not read would show up as a failure.
        const std::optional<MacPermissions> sent = hostPermissions(QVariantMap{
            {"mic", "granted"}, {"meetingAudio", true}, {"dictation", true}, {"dictationAllowed", false},
            {"openAtLogin", true}});
        QVERIFY(sent);
        QCOMPARE(sent->mic, QStringLiteral("granted"));
        QVERIFY(sent->meetingAudio && sent->dictation && sent->openAtLogin);
        QVERIFY(!sent->dictationAllowed);
    }
};

// No window or display is needed, since the readers are called directly with values built in the
// tests.
QTEST_GUILESS_MAIN(TestHostReaders)
#include "tst_host_readers.moc"
