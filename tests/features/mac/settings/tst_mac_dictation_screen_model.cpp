/*
 * Drives the dictation pane's model, and then the settings controller on its own, against a fake
 * host that records shell calls and answers from maps the tests can edit. Attaching a model sends
 * the first macSettings request by itself. Actions mark themselves as running at once, send their
 * call, and what the pane shows then follows a later read rather than the value that was asked
 * for. So the tests check marks straight after a call, and poll with the event loop running for
 * anything that depends on an answer. The main function runs both test classes and adds up their
 * failures.
 */
#include "core/app_listeners/app_listeners.h"
#include "core/l10n/app_localizations.h"
#include "core/l10n/current_app_locale.h"
#include "domain/mac/mac_dictation_signals.h"
#include "fake_host_channels.h"
#include "features/mac/settings/mac_dictation_screen_model.h"
#include "features/mac/settings/mac_settings_controller.h"
#include "features/mac/settings/mac_shortcut_message.h"
#include "host_channels/host_channel_error.h"
#include "lifecycle/fake_lifecycle_source.h"
#include "providers/provider_scope.h"

#include <QTest>

#include <QCoroTimer>

using namespace corvella;

class TestMacDictationScreenModel : public QObject
{
    Q_OBJECT

    std::unique_ptr<ProviderScope> m_scope;
    std::unique_ptr<test::FakeHostChannels> m_host;
    // Borrowed: the scope's provider holds the object. It is set when the override in init runs,
    // so use it once a pane has been attached and not after the scope is gone.
    FakeLifecycleSource *m_lifecycle = nullptr;

    int asked(const QString &method) const { return m_host->shellCount(method); }
    // Arguments of the recorded calls, in the order sent. Tests read them with value(n), which
    // gives an empty map when there was no such call, so a missing call fails the comparison
    // instead of reading past the end.
    QList<QVariantMap> sent(const QString &method) const { return m_host->shellArguments(method); }
    // Attaching is what starts the first read, so any change to the host's settings or scripted
    // answers that a test wants in that read has to come before this call.
    std::unique_ptr<MacDictationScreenModel> openPane()
    {
        auto pane = std::make_unique<MacDictationScreenModel>();
        pane->attachTo(*m_scope, m_host->appEnd(HostChannels::shell));
        return pane;
    }
    // Replaces the answer for one method; the call is still counted. An invalid QVariant for
    // macSettings leaves the pane not loaded.
    void script(const QString &method, std::function<QVariant(const QVariant &)> answer)
    {
        m_host->answerShell(method, std::move(answer));
    }

private slots:
    // Runs before each test function and each data row, so settings changed by one case do not
    // reach the next.
    void init()
    {
        // The expected shortcut messages below are English text, so the locale must not depend on
        // the machine.
        setCurrentAppLocale(QStringLiteral("en"));
        m_scope = std::make_unique<ProviderScope>();
        // Overridden before any pane is attached, so the pane listens to the fake lifecycle that
        // the tests can move to resumed.
        m_scope->overrideWith(appLifecycleProvider, [this](ProviderScope &) {
            auto lifecycle = std::make_unique<FakeLifecycleSource>();
            m_lifecycle = lifecycle.get();
            return lifecycle;
        });
        m_host = std::make_unique<test::FakeHostChannels>();
        m_host->settings = QVariantMap{{"dictationMode", "type"}, {"dictationOn", false}, {"mic", "undetermined"},
                                       {"dictationKey", "fn"}, {"dictationShortcut", "⌃⌥Space"}};
    }
    void cleanup()
    {
        // The reverse of the order in init. The panes are locals of the test functions and are
        // already destroyed by now.
        m_host.reset();
        m_scope.reset();
    }

    void beforeTheFirstAnswerThePaneOffersNothing()
    {
        // A host that never answers.
        script("macSettings", [](const QVariant &) { return QVariant(); });
        auto pane = openPane();
        QTRY_COMPARE(asked("macSettings"), 1);
        // Nothing can be polled for when no change is expected, so the loop runs for a moment to
        // give a wrong state time to appear.
        QTest::qWait(20);
        QVERIFY(!pane->loaded());
        // Without an answer the pane takes the copy form, although an answer that lacks a mode
        // gives the typing form, as the next test shows.
        QVERIFY(pane->copyOnly());
        QVERIFY(!pane->dictationOn());
        QCOMPARE(pane->shortcut(), QStringLiteral("⌃⌥Space"));
        QVERIFY(!pane->showUseDefault());
        QVERIFY(pane->clashRows().isEmpty());
        QCOMPARE(pane->mic(), QStringLiteral("undetermined"));
        // Switches and choices do nothing yet.
        pane->setOn(true);
        pane->pickKey(QStringLiteral("rightOption"));
        pane->setHandsFree(true);
        pane->recordShortcut();
        QTest::qWait(20);
        // Counts cannot be negative, so a sum of zero means that none of the three calls was sent.
        QCOMPARE(asked("setDictation") + asked("setMacSetting") + asked("recordDictationShortcut"), 0);
    }

    void theModeChoosesTheForm_data()
    {
        QTest::addColumn<QVariant>("mode");
        QTest::addColumn<bool>("copyOnly");
        QTest::newRow("copy") << QVariant("copy") << true;
        QTest::newRow("type") << QVariant("type") << false;
        // An invalid variant stands for a settings answer with no dictationMode key at all.
        QTest::newRow("none") << QVariant() << false;
    }
    void theModeChoosesTheForm()
    {
        QFETCH(QVariant, mode);
        if (mode.isValid())
            m_host->settings.insert("dictationMode", mode);
        else
            m_host->settings.remove("dictationMode");
        auto pane = openPane();
        QTRY_VERIFY(pane->loaded());
        QTEST(pane->copyOnly(), "copyOnly");
    }

    // Two sources are kept apart here: the reply to setDictation goes to the shared signals, while
    // the pane's switch follows the macSettings answer.
    void aSwitchKeepsItsPlaceUntilTheHostAnswers()
    {
        // GIVEN a host that starts watching but whose settings still say off
        script("setDictation", [](const QVariant &) { return true; });
        auto pane = openPane();
        QTRY_VERIFY(pane->loaded());
        pane->setOn(true);
        // Checked before the event loop runs again, so the mark must be set inside setOn itself
        // and not when the reply comes.
        QVERIFY(pane->switching());
        QVERIFY(!pane->dictationOn());
        QTRY_VERIFY(!pane->switching());
        QCOMPARE(sent("setDictation").value(0).value("on"), QVariant(true));
        // The signals already hold the host's true here, while the pane still shows off two lines
        // down.
        QCOMPARE(m_scope->read(macDictationSignalsProvider).dictationOn(), QVariant(true));
        // One read on opening and one after the switch.
        QTRY_COMPARE(asked("macSettings"), 2);
        QVERIFY(!pane->dictationOn());
        // WHEN the host's next answer says on, THEN the switch shows it
        m_host->settings.insert("dictationOn", true);
        // Changing the map alone is not seen by the pane; resuming the app makes it read again.
        m_lifecycle->setState(AppLifecycleState::resumed);
        QTRY_VERIFY(pane->dictationOn());
    }

    // Reads go 1 on opening, 2 after the hands-free switch, 3 after the key choice. Each is
    // awaited before the next step, so the second write is surely at index 1.
    void aWriteShowsOnlyTheReRead()
    {
        auto pane = openPane();
        QTRY_VERIFY(pane->loaded());
        // The fake host takes the change but does not apply it.
        pane->setHandsFree(true);
        QTRY_COMPARE(asked("macSettings"), 2);
        QCOMPARE(sent("setMacSetting").value(0), (QVariantMap{{"key", "dictationHandsFree"}, {"on", true}}));
        QVERIFY(!pane->handsFree());
        pane->pickKey(QStringLiteral("rightOption"));
        QTRY_COMPARE(asked("macSettings"), 3);
        // A choice sends its value next to "on" set to true; the plain switch above sends no
        // value.
        QCOMPARE(sent("setMacSetting").value(1),
                 (QVariantMap{{"key", "dictationKey"}, {"on", true}, {"value", "rightOption"}}));
        QCOMPARE(pane->dictationKey(), QStringLiteral("fn"));
    }

    void theMicrophoneIsAskedForThenReRead()
    {
        bool answered = false;
        script("requestMic", [&](const QVariant &) {
            // The grant is written to the settings before the reply goes out, so the read that
            // follows the request finds it.
            m_host->settings.insert("mic", "granted");
            answered = true;
            return true;
        });
        auto pane = openPane();
        QTRY_VERIFY(pane->loaded());
        pane->micAction();
        QTRY_COMPARE(pane->mic(), QStringLiteral("granted"));
        QVERIFY(answered);
        QCOMPARE(asked("openPrivacy"), 0);
    }

    void aRefusedMicrophoneOpensItsPrivacyPane()
    {
        m_host->settings.insert("mic", "denied");
        auto pane = openPane();
        QTRY_VERIFY(pane->loaded());
        // Taken after loading, as the baseline that the last check must still match.
        const int reads = asked("macSettings");
        pane->micAction();
        // The mark names the privacy pane being opened, is set at once, and is cleared when the
        // call has ended.
        QCOMPARE(pane->opening(), QStringLiteral("microphone"));
        QTRY_VERIFY(pane->opening().isEmpty());
        QCOMPARE(sent("openPrivacy").value(0).value("pane"), QVariant("microphone"));
        QTest::qWait(20);
        // Coming back from the system's settings reads them again, not the opening itself.
        QCOMPARE(asked("macSettings"), reads);
    }

    // An error code and a symbol choose the text. For "taken" with ⌃K the symbol is put into the
    // sentence, while "modifier" needs none. An error the pane has no text for, here "busy", gives
    // an empty message, the same as success or a cancelled recording.
    void theShortcutAnswerChoosesTheMessage_data()
    {
        QTest::addColumn<QVariant>("answer");
        QTest::addColumn<QString>("message");
        QTest::newRow("accepted") << QVariant(QVariantMap{{"symbol", "⌃⌥D"}}) << QString();
        QTest::newRow("modifier") << QVariant(QVariantMap{{"error", "modifier"}})
                                  << QStringLiteral("Use Ctrl or Alt with a key, like Ctrl+Alt+Space.");
        QTest::newRow("taken") << QVariant(QVariantMap{{"error", "taken"}, {"symbol", "⌃K"}})
                               << QStringLiteral("⌃K is used by another app. Try another one.");
        QTest::newRow("system") << QVariant(QVariantMap{{"error", "system"}, {"symbol", "⌃⌥T"}})
                                << QStringLiteral("Your computer uses ⌃⌥T for one of its shortcuts. Try another one.");
        QTest::newRow("other") << QVariant(QVariantMap{{"error", "busy"}, {"symbol", "⌃K"}}) << QString();
        QTest::newRow("cancelled") << QVariant() << QString();
    }
    void theShortcutAnswerChoosesTheMessage()
    {
        QFETCH(QVariant, answer);
        // Set before the pane opens, because init leaves the mode at "type" and the pane picks the
        // mode up in its first read.
        m_host->settings.insert("dictationMode", "copy");
        m_host->shortcutAnswer = answer;
        auto pane = openPane();
        QTRY_VERIFY(pane->loaded());
        pane->recordShortcut();
        QVERIFY(pane->recording());
        QTRY_VERIFY(!pane->recording());
        QTEST(pane->shortcutError(), "message");
        // The pane reads again in every row, also after an error or a cancelled recording.
        QTRY_COMPARE(asked("macSettings"), 2);
    }

    void aNewRecordingClearsTheLastMessage()
    {
        m_host->settings.insert("dictationMode", "copy");
        m_host->shortcutAnswer = QVariantMap{{"error", "taken"}, {"symbol", "⌃K"}};
        auto pane = openPane();
        QTRY_VERIFY(pane->loaded());
        pane->recordShortcut();
        QTRY_VERIFY(!pane->shortcutError().isEmpty());
        m_host->shortcutAnswer = QVariant();
        pane->recordShortcut();
        // Still empty before any new answer can arrive, so it is the start of a recording that
        // clears the old message.
        QVERIFY(pane->shortcutError().isEmpty());
        // A recording is already running, so this call is dropped: the count below is 2 for three
        // calls.
        pane->recordShortcut();
        QTRY_VERIFY(!pane->recording());
        QCOMPARE(asked("recordDictationShortcut"), 2);
    }

    void closingThePaneMidRecordingCancelsIt()
    {
        m_host->settings.insert("dictationMode", "copy");
        // A host that waits for keys until it is told to stop.
        script("recordDictationShortcut", [](const QVariant &) { return QVariant(); });
        auto pane = openPane();
        QTRY_VERIFY(pane->loaded());
        pane->recordShortcut();
        QVERIFY(pane->recording());
        // Destroying the model must itself send the cancel, otherwise this host would go on
        // waiting for keys. The fake host outlives the pane and can still record the call.
        pane.reset();
        QTRY_COMPARE(asked("cancelDictationShortcut"), 1);
    }

    // The offer to go back shows while the host's shortcut differs from ⌃⌥Space. The write carries
    // a name for the default, not its symbols.
    void useTheDefaultShortcut()
    {
        m_host->settings.insert("dictationMode", "copy");
        m_host->settings.insert("dictationShortcut", "⌃⌥D");
        auto pane = openPane();
        QTRY_VERIFY(pane->loaded());
        QVERIFY(pane->showUseDefault());
        pane->useDefaultShortcut();
        QTRY_COMPARE(sent("setMacSetting").size(), 1);
        QCOMPARE(sent("setMacSetting").first(),
                 (QVariantMap{{"key", "dictationShortcut"}, {"on", true}, {"value", "controlOptionSpace"}}));
        // The fake host does not apply writes, so the test makes the change itself and resumes the
        // app to have it read.
        m_host->settings.insert("dictationShortcut", "⌃⌥Space");
        m_lifecycle->setState(AppLifecycleState::resumed);
        QTRY_VERIFY(!pane->showUseDefault());
    }

    void theHostsClashCounterReReads()
    {
        auto pane = openPane();
        QTRY_VERIFY(pane->loaded());
        QVERIFY(pane->clashRows().isEmpty());
        m_host->settings.insert("dictationClashes", QVariantList{QVariantMap{{"id", "t"}, {"kind", "app"}, {"weight", "clash"},
                                                                             {"app", "Talky"}}});
        // The new clash is already in the settings but unseen; raising the shared counter is what
        // makes the pane read again.
        m_scope->read(macDictationSignalsProvider).countClash();
        QTRY_COMPARE(pane->clashRows().size(), 1);
    }
};

// Works on the controller without a pane, so the tests can choose how long an action runs and when
// it fails. No settings are filled in, since these tests need an answer to arrive but not its
// content.
class TestMacSettingsController : public QObject
{
    Q_OBJECT

    std::unique_ptr<ProviderScope> m_scope;
    std::unique_ptr<test::FakeHostChannels> m_host;

private slots:
    void init()
    {
        m_scope = std::make_unique<ProviderScope>();
        m_scope->overrideWith(appLifecycleProvider, [](ProviderScope &) { return std::make_unique<FakeLifecycleSource>(); });
        m_host = std::make_unique<test::FakeHostChannels>();
    }
    void cleanup()
    {
        m_host.reset();
        m_scope.reset();
    }

    void aFailedActionClearsItsMarkAndReReadsFirst()
    {
        MacSettingsController controller;
        controller.attachTo(*m_scope, m_host->appEnd(HostChannels::shell));
        QTRY_VERIFY(controller.loaded());
        bool rethrown = false;
        // Starts at -1 so that a catch block that never ran cannot be mistaken for a count of
        // zero.
        int readsWhenRethrown = -1;
        // The lambda captures nothing on purpose of lifetime: its closure is a temporary that ends
        // with this statement, while the coroutine is still asleep. What it needs comes in as
        // reference parameters, which the coroutine frame keeps and which refer to locals of this
        // test.
        runMacSettingsTask(&controller, [](MacSettingsController &c, bool &failed, int &reads,
                                           test::FakeHostChannels &host) -> QCoro::Task<> {
            const QString kind = QStringLiteral("mic");
            std::function<QCoro::Task<>()> failing = []() -> QCoro::Task<> {
                // Suspends before throwing, so control returns to the test and the busy mark can
                // be seen while the action runs.
                co_await QCoro::sleepFor(std::chrono::milliseconds(5));
                const QString method = QStringLiteral("requestMic");
                throw HostChannelError(HostChannelFailure::notImplemented, method);
            };
            try {
                co_await c.run(kind, failing);
            } catch (const HostChannelError &) {
                failed = true;
                // Counted at the moment the error reaches the caller. The expected 2 is the read
                // on attaching plus one made before the rethrow; a read started afterwards would
                // leave 1 here.
                reads = int(host.methodsOn(HostChannels::shell).count(QStringLiteral("macSettings")));
            }
        }(controller, rethrown, readsWhenRethrown, *m_host), QStringLiteral("test"));
        QCOMPARE(controller.busy(), QStringLiteral("mic"));
        QTRY_VERIFY(rethrown);
        QVERIFY(controller.busy().isEmpty());
        QCOMPARE(readsWhenRethrown, 2);
    }

    // There is one mark, not one for each action. "meeting" replaces "mic", and when the first
    // action ends after 30 ms the mark becomes empty although the second runs for 200 ms. The 150
    // ms limit lies between the two, so the second action's end cannot be what cleared it.
    void aSecondActionTakesTheMarkAndTheFirstsEndClearsIt()
    {
        MacSettingsController controller;
        controller.attachTo(*m_scope, m_host->appEnd(HostChannels::shell));
        QTRY_VERIFY(controller.loaded());
        controller.runSoon(QStringLiteral("mic"), []() -> QCoro::Task<> { co_await QCoro::sleepFor(std::chrono::milliseconds(30)); });
        controller.runSoon(QStringLiteral("meeting"), []() -> QCoro::Task<> { co_await QCoro::sleepFor(std::chrono::milliseconds(200)); });
        QCOMPARE(controller.busy(), QStringLiteral("meeting"));
        QTRY_VERIFY_WITH_TIMEOUT(controller.busy().isEmpty(), 150);
    }

    void aLateAnswerIsIgnored()
    {
        auto controller = std::make_unique<MacSettingsController>();
        controller->attachTo(*m_scope, m_host->appEnd(HostChannels::shell));
        // Destroyed before the event loop has delivered an answer. The request still reaches the
        // host, and the wait at the end gives its answer time to come back; the test passes if
        // that does no harm.
        controller.reset();
        QTRY_COMPARE(m_host->methodsOn(HostChannels::shell).count(QStringLiteral("macSettings")), 1);
        QTest::qWait(20);
    }
};

// Written out because the usual test macros run a single class. The sum is zero only when both
// classes pass, which makes it usable as the exit code.
int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    int failures = 0;
    {
        TestMacSettingsController controller;
        failures += QTest::qExec(&controller, argc, argv);
    }
    {
        TestMacDictationScreenModel pane;
        failures += QTest::qExec(&pane, argc, argv);
    }
    return failures;
}

#include "tst_mac_dictation_screen_model.moc"
