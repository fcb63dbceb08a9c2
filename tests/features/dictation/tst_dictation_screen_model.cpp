/*
 * Drives the dictation page's model against a fake host and checks what the page shows and which
 * requests it sends. The page asks the host for its settings when it is attached, and reads them
 * again after a switch, a clash action, a report from the host or a return to the app. Answers
 * arrive through the event loop, so tests wait for a state or a request count before they compare.
 * Live reports such as the microphone level go in through the shared signals object of the scope.
 * Every test gets a new scope and host, and its page is a local that is gone before cleanup()
 * runs.
 */
#include "core/app_listeners/app_listeners.h"
#include "core/l10n/current_app_locale.h"
#include "domain/mac/mac_dictation_signals.h"
#include "fake_host_channels.h"
#include "features/dictation/qml/dictation_screen_model.h"
#include "lifecycle/fake_lifecycle_source.h"
#include "providers/provider_scope.h"
#include "unreachable_app_environment.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace corvella;

namespace {

QVariantMap talkyClash()
{
    // The base clash of these tests; individual tests add "kept" to it or place it beside a note.
    return QVariantMap{{"id", "talky"}, {"kind", "app"}, {"weight", "clash"}, {"app", "Talky"}, {"bundleId", "com.talky"}};
}

} // namespace

class TestDictationScreenModel : public QObject
{
    Q_OBJECT

    std::unique_ptr<ProviderScope> m_scope;
    std::unique_ptr<test::FakeHostChannels> m_host;
    // Owned by the scope and set only when the lifecycle provider is first read.
    FakeLifecycleSource *m_lifecycle = nullptr;

    int asked(const QString &method) const { return m_host->shellCount(method); }
    QList<QVariantMap> sent(const QString &method) const { return m_host->shellArguments(method); }
    std::unique_ptr<DictationScreenModel> openPage()
    {
        // Attaching sends the first macSettings request, so a test must change the host's settings
        // before it calls this if the first answer should show them.
        auto page = std::make_unique<DictationScreenModel>();
        page->attachTo(*m_scope, m_host->appEnd(HostChannels::shell));
        return page;
    }
    // The same object the page listens to, so a change here acts like a report from the host.
    MacDictationSignals &signalsOfHost() { return m_scope->read(macDictationSignalsProvider); }
    void micLevel(double level) { signalsOfHost().setMicLevel(level); }

    QTemporaryDir m_folder;

private slots:
    void initTestCase()
    {
        // Resuming reloads the history, which reads the environment.
        QVERIFY(m_folder.isValid());
        test::useUnreachableAppEnvironment(m_folder);
    }

    void init()
    {
        // The locale is global to the process, and the tests compare English texts.
        setCurrentAppLocale(QStringLiteral("en"));
        m_scope = std::make_unique<ProviderScope>();
        // Has to be in place before a page is attached, as attaching is what reads the provider.
        m_scope->overrideWith(appLifecycleProvider, [this](ProviderScope &) {
            auto lifecycle = std::make_unique<FakeLifecycleSource>();
            m_lifecycle = lifecycle.get();
            return lifecycle;
        });
        m_host = std::make_unique<test::FakeHostChannels>();
        // The starting point of each test: allowed and ready, but switched off. Tests change
        // single keys, and the next read returns them.
        m_host->settings = QVariantMap{{"dictationOn", false}, {"inputMonitoring", true}, {"postEvents", true},
                                       {"mic", "granted"}, {"micName", "Desk mic"}};
    }
    void cleanup()
    {
        m_host.reset();
        m_scope.reset();
    }

    void theStripMovesFromCheckingToTheHostsLine()
    {
        auto page = openPage();
        // No event has been processed yet, so this is the state before the first answer; the
        // switch stays hidden because its position is not known.
        QCOMPARE(page->stripTitle(), QStringLiteral("Checking…"));
        QVERIFY(!page->showSwitch());
        QTRY_COMPARE(page->stripTitle(), QStringLiteral("Dictation is off"));
        QCOMPARE(page->secondLine(), QStringLiteral("Desk mic · far voices muted"));
        QVERIFY(page->showSwitch());
        QVERIFY(page->showMicTest());
        QVERIFY(!page->showClashCard());
    }

    void aNullAnswerKeepsWhatIsShown()
    {
        auto page = openPage();
        QTRY_VERIFY(page->hasStatus());
        // Scripts are found by the channel name, a space and the method. This one takes over from
        // the settings map and answers with a null value.
        m_host->scripted.insert(HostChannels::shell + QStringLiteral(" macSettings"), [](const QVariant &) { return QVariant(); });
        page->read();
        // The count shows only that the second request was made. The short pause after it lets the
        // null answer reach the page, which should show no change that could be waited for.
        QTRY_COMPARE(asked("macSettings"), 2);
        QTest::qWait(20);
        QCOMPARE(page->stripTitle(), QStringLiteral("Dictation is off"));
    }

    void notAllowedShowsOnlyTheGreyLine()
    {
        m_host->settings.insert("dictationAllowed", false);
        // The clash is there to show that "not allowed" wins: its card must stay hidden too.
        m_host->settings.insert("dictationClashes", QVariantList{talkyClash()});
        auto page = openPage();
        QTRY_VERIFY(page->hasStatus());
        QCOMPARE(page->stripTitle(), QStringLiteral("Dictation isn't available right now"));
        QVERIFY(page->secondLine().isEmpty());
        QVERIFY(!page->showMicTest());
        QVERIFY(!page->showSwitch());
        QVERIFY(!page->showClashCard());
    }

    void theSwitchWaitsForTheHostThenShowsTheReRead()
    {
        // GIVEN a host that turns dictation on, but whose settings then still say off
        m_host->scripted.insert(HostChannels::shell + QStringLiteral(" setDictation"), [](const QVariant &) { return true; });
        auto page = openPage();
        QTRY_VERIFY(page->hasStatus());
        // Taken before the switch, so that only the reads it causes are counted.
        const int reads = asked("macSettings");
        // WHEN the user switches it on, twice in a row
        page->setOn(true);
        // True as soon as setOn returns, before the host has answered; this is what makes the
        // second call do nothing.
        QVERIFY(page->switching());
        page->setOn(true);
        // THEN one request goes, the shared state follows the answer, and the page shows the re-read
        QTRY_VERIFY(!page->switching());
        QCOMPARE(sent("setDictation").size(), 1);
        QCOMPARE(sent("setDictation").first().value("on").toBool(), true);
        // The shared state takes the host's answer, while the page below goes by the settings it
        // reads again.
        QCOMPARE(signalsOfHost().dictationOn(), QVariant(true));
        // At least one more, not exactly one: the change of the shared state can itself cause a
        // read besides the one after the switch.
        QTRY_VERIFY(asked("macSettings") >= reads + 1);
        QTest::qWait(20);
        // The host's settings still say off, so the page goes back to off although the request
        // succeeded.
        QVERIFY(!page->dictationOn());
        QCOMPARE(page->stripTitle(), QStringLiteral("Dictation is off"));
    }

    void aFailedSwitchClearsAndReReads()
    {
        auto page = openPage();
        QTRY_VERIFY(page->hasStatus());
        const int reads = asked("macSettings");
        // setDictation is not scripted: the fake host fails it.
        page->setOn(true);
        QTRY_VERIFY(!page->switching());
        // Exactly one more here.
        QTRY_COMPARE(asked("macSettings"), reads + 1);
    }

    void theMicTestFollowsTheHostsLevels()
    {
        auto page = openPage();
        QTRY_VERIFY(page->hasStatus());
        // An invalid value means that no test is running, which differs from a level of 0.
        QVERIFY(!page->micLevel().isValid());
        page->toggleMicTest();
        QTRY_COMPARE(sent("testMic").size(), 1);
        QCOMPARE(sent("testMic").first().value("on").toBool(), true);
        micLevel(0.4);
        // Levels reach the page directly through the signals object, so there is no wait.
        QCOMPARE(page->micLevel().toDouble(), 0.4);
        page->toggleMicTest();
        // With a level showing, the same call asks the host to stop the test.
        QTRY_COMPARE(sent("testMic").size(), 2);
        QCOMPARE(sent("testMic").last().value("on").toBool(), false);
        // The host ends the test with -1: the button comes back.
        micLevel(-1);
        // The stop request alone does not end the test on the page; the host's -1 does, and it is
        // turned into an invalid value.
        QVERIFY(!page->micLevel().isValid());
    }

    void leavingMidTestStopsIt_data()
    {
        QTest::addColumn<bool>("listening");
        QTest::addColumn<int>("stops");
        QTest::newRow("a level shows") << true << 1;
        QTest::newRow("no test runs") << false << 0;
    }
    void leavingMidTestStopsIt()
    {
        QFETCH(bool, listening);
        QFETCH(int, stops);
        auto page = openPage();
        QTRY_VERIFY(page->hasStatus());
        // Only a level is set and toggleMicTest() is not called, so the one testMic request that
        // can follow is the stop.
        if (listening)
            micLevel(0.3);
        // Destroying the page is what leaving it means here, and it must send the stop on its way
        // out.
        page.reset();
        // A fixed pause, because the row without a test expects no request and so has nothing to
        // wait for.
        QTest::qWait(20);
        QCOMPARE(sent("testMic").size(), stops);
        if (stops)
            QCOMPARE(sent("testMic").first().value("on").toBool(), false);
    }

    void theHostsReportsAndResumingReRead()
    {
        auto page = openPage();
        // The base for the exact counts below: 2 after the clash, 3 after the dictation state and
        // 4 after resuming.
        QTRY_COMPARE(asked("macSettings"), 1);
        // GIVEN the host reports a new clash
        m_host->settings.insert("dictationOn", true);
        // Changed before the signal, since the signal carries no details and the page fetches them
        // by reading the settings again.
        m_host->settings.insert("dictationClashes", QVariantList{talkyClash()});
        signalsOfHost().countClash();
        // THEN the page reads again and shows the card
        QTRY_VERIFY(page->showClashCard());
        QCOMPARE(page->clashRows().size(), 1);
        QCOMPARE(page->stripTitle(), QStringLiteral("Talky also uses fn"));
        signalsOfHost().setDictationOn(true);
        QTRY_COMPARE(asked("macSettings"), 3);
        // The pointer is set only if the page has read the lifecycle provider; without this check
        // the next line could use a null pointer.
        QVERIFY(m_lifecycle);
        // Leaves the resumed state first, so that coming back to it is a change.
        m_lifecycle->setState(AppLifecycleState::inactive);
        m_lifecycle->setState(AppLifecycleState::resumed);
        QTRY_COMPARE(asked("macSettings"), 4);
    }

    void useTheOtherKeySwitchesAndReReads()
    {
        m_host->settings.insert("dictationClashes", QVariantList{talkyClash()});
        auto page = openPage();
        QTRY_VERIFY(page->showClashCard());
        const QVariantMap row = page->clashRows().first().toMap();
        const QVariantMap use = row.value("buttons").toList().first().toMap();
        QCOMPARE(use.value("label").toString(), QStringLiteral("Use Right Alt"));
        const int reads = asked("macSettings");
        // Sends back the action and key of the button itself, as the view does, so the row's
        // contents and the handling of the action are tested together.
        page->clashAction(0, use.value("action").toString(), use.value("key").toString());
        QTRY_COMPARE(sent("setMacSetting").size(), 1);
        // The label shows "Right Alt", but the host is sent its own name for the key,
        // "rightOption".
        QCOMPARE(sent("setMacSetting").first(),
                 (QVariantMap{{"key", "dictationKey"}, {"on", true}, {"value", "rightOption"}}));
        QTRY_COMPARE(asked("macSettings"), reads + 1);
    }

    void keepBothTurnsTheRowIntoKeptWithUndo()
    {
        m_host->settings.insert("dictationClashes", QVariantList{talkyClash()});
        m_host->scripted.insert(HostChannels::shell + QStringLiteral(" dictationClash"), [this](const QVariant &argument) {
            // The host remembers the kept clash; its next settings say so.
            QVariantMap kept = talkyClash();
            // True for "keep" and false for "undo", so this one script serves both halves of the
            // test.
            kept.insert("kept", argument.toMap().value("action") == QStringLiteral("keep"));
            m_host->settings.insert("dictationClashes", QVariantList{kept});
            return QVariant();
        });
        auto page = openPage();
        QTRY_VERIFY(page->showClashCard());
        page->clashAction(0, QStringLiteral("keep"), QString());
        QTRY_VERIFY(page->clashRows().first().toMap().value("kept").toBool());
        // The request names the clash by id, app and bundle id; its kind and weight are not sent.
        QCOMPARE(sent("dictationClash").first(),
                 (QVariantMap{{"action", "keep"}, {"id", "talky"}, {"app", "Talky"}, {"bundleId", "com.talky"}}));
        const QVariantMap kept = page->clashRows().first().toMap();
        QCOMPARE(kept.value("keptText").toString(), QStringLiteral("Kept both"));
        QCOMPARE(kept.value("icon").toString(), QStringLiteral("kept"));
        const QVariantList buttons = kept.value("buttons").toList();
        // A kept row offers nothing but Undo.
        QCOMPARE(buttons.size(), 1);
        QCOMPARE(buttons.first().toMap().value("label").toString(), QStringLiteral("Undo"));
        // Undoing reads again too, and the row returns to its open form.
        const int reads = asked("macSettings");
        page->clashAction(0, QStringLiteral("undo"), QString());
        QTRY_VERIFY(!page->clashRows().first().toMap().value("kept").toBool());
        // One read for one action; the wait above has already seen its result, so the count can be
        // compared at once.
        QCOMPARE(asked("macSettings"), reads + 1);
    }

    void clashesBeforeNotes()
    {
        QVariantMap note{{"id", "n"}, {"kind", "remapper"}, {"weight", "note"}, {"app", "Keys"}};
        // The note comes first in the host's list, so the order checked below can only come from
        // the page's sorting.
        m_host->settings.insert("dictationClashes", QVariantList{note, talkyClash()});
        auto page = openPage();
        QTRY_VERIFY(page->showClashCard());
        const QVariantList rows = page->clashRows();
        QCOMPARE(rows.first().toMap().value("icon").toString(), QStringLiteral("open"));
        QCOMPARE(rows.last().toMap().value("icon").toString(), QStringLiteral("note"));
    }
};

QTEST_MAIN(TestDictationScreenModel)
#include "tst_dictation_screen_model.moc"
