/*
 * Opens the two panes on one fake host and compares the shell calls it recorded with what the
 * panes then show. A test sets the host's settings or scripts an answer, opens a pane, usually
 * waits for it to load, uses a control and polls until the calls have arrived. Each pane makes its
 * own macSettings request, so tests that act on a control take the count beforehand and expect one
 * more. The fake host records a write without applying it, which is why a shown value stays where
 * it was after a control is used.
 */
#include "core/app_listeners/app_listeners.h"
#include "core/l10n/current_app_locale.h"
#include "fake_host_channels.h"
#include "features/mac/settings/mac_general_screen_model.h"
#include "features/mac/settings/mac_recording_screen_model.h"
#include "host_channels/host_channel_error.h"
#include "lifecycle/fake_lifecycle_source.h"
#include "providers/provider_scope.h"

#include <QTest>

using namespace corvella;

// The General and Recording panes over a host program standing in: what each control sends, that nothing
// moves before the host answers, the permission actions with their busy mark, and the call-app rows.
class TestMacHostPanes : public QObject
{
    Q_OBJECT

    std::unique_ptr<ProviderScope> m_scope;
    std::unique_ptr<test::FakeHostChannels> m_host;

    // Counts calls from all open panes together, since they share the one host.
    int asked(const QString &method) const { return m_host->shellCount(method); }
    QList<QVariantMap> sent(const QString &method) const { return m_host->shellArguments(method); }
    template <typename Pane>
    std::unique_ptr<Pane> openPane()
    {
        // Both models are attached in the same way, so one template serves them. Attaching already
        // sends the first read.
        auto pane = std::make_unique<Pane>();
        pane->attachTo(*m_scope, m_host->appEnd(HostChannels::shell));
        return pane;
    }
    void script(const QString &method, std::function<QVariant(const QVariant &)> answer)
    {
        m_host->answerShell(method, std::move(answer));
    }

private slots:
    void init()
    {
        setCurrentAppLocale(QStringLiteral("en"));
        m_scope = std::make_unique<ProviderScope>();
        // No pointer to the fake is kept, as no test here moves the app between states.
        m_scope->overrideWith(appLifecycleProvider, [](ProviderScope &) { return std::make_unique<FakeLifecycleSource>(); });
        m_host = std::make_unique<test::FakeHostChannels>();
        // The values are picked to tell stages apart: pillMode is "always" here, "back" before an
        // answer and "never" when a test changes it. Teams is both a call app and muted, while
        // Skype is only muted. Prompts are on, which the call-app rows need in order to take a
        // change.
        m_host->settings = QVariantMap{{"openAtLogin", false}, {"startHidden", false}, {"closeQuits", false},
                                       {"meetingPrompts", true}, {"meetingAutoStop", false}, {"pillMode", "always"},
                                       {"callApps", QVariantList{"Zoom", "Teams", "Slack"}}, {"mutedApps", QVariantList{"Teams", "Skype"}},
                                       {"mic", "undetermined"}, {"meetingAudio", false}};
    }
    void cleanup()
    {
        // The host is released before the scope, the reverse of init; the panes were locals of the
        // test and are gone by now.
        m_host.reset();
        m_scope.reset();
    }

    void beforeTheFirstAnswerNothingIsOfferedOrSent()
    {
        // An empty answer leaves a pane not loaded, so the controls below act in the state before
        // any settings are known.
        script("macSettings", [](const QVariant &) { return QVariant(); });
        auto general = openPane<MacGeneralScreenModel>();
        auto recording = openPane<MacRecordingScreenModel>();
        // One request from each pane.
        QTRY_COMPARE(asked("macSettings"), 2);
        QVERIFY(!general->loaded());
        QVERIFY(!general->openAtLogin() && !general->closeQuits());
        QCOMPARE(recording->pillMode(), QStringLiteral("back"));
        QCOMPARE(recording->mic(), QStringLiteral("undetermined"));
        QVERIFY(!recording->meetingPrompts() && !recording->meetingAudio());
        QVERIFY(recording->callApps().isEmpty());
        general->setOpenAtLogin(true);
        general->chooseCloseQuits(true);
        recording->choosePillMode(QStringLiteral("never"));
        recording->setMeetingPrompts(true);
        recording->setAskForApp(QStringLiteral("Zoom"), false);
        // A call that should not happen cannot be awaited, so a stray one gets 20 ms to show up
        // before the count is checked.
        QTest::qWait(20);
        QCOMPARE(asked("setMacSetting"), 0);
    }

    // The first column is a key into the table of controls in the test below, the second the whole
    // argument expected. Each row asks for something other than the starting settings, which is
    // why prompts are turned off while the other switches go on.
    void eachControlSendsItsSetting_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QVariantMap>("argument");
        QTest::newRow("open at login") << "openAtLogin" << QVariantMap{{"key", "openAtLogin"}, {"on", true}};
        QTest::newRow("start hidden") << "startHidden" << QVariantMap{{"key", "startHidden"}, {"on", true}};
        QTest::newRow("closing quits") << "closeQuits" << QVariantMap{{"key", "closeQuits"}, {"on", true}};
        QTest::newRow("meeting prompts off") << "meetingPrompts" << QVariantMap{{"key", "meetingPrompts"}, {"on", false}};
        QTest::newRow("auto stop") << "meetingAutoStop" << QVariantMap{{"key", "meetingAutoStop"}, {"on", true}};
        // A choice travels as "on" set to true plus its value.
        QTest::newRow("floating bar") << "pillMode" << QVariantMap{{"key", "pillMode"}, {"on", true}, {"value", "never"}};
        // Muting is sent as "on" set to false with the app's name, so the host is told whether to
        // ask, not whether to mute.
        QTest::newRow("mute a call app") << "askForApp" << QVariantMap{{"key", "askForApp"}, {"on", false}, {"app", "Zoom"}};
    }

    void eachControlSendsItsSetting()
    {
        QFETCH(QString, control);
        QFETCH(QVariantMap, argument);
        auto general = openPane<MacGeneralScreenModel>();
        auto recording = openPane<MacRecordingScreenModel>();
        QTRY_VERIFY(general->loaded() && recording->loaded());
        // Is 2 at this point, one for each loaded pane. The later check for one more therefore
        // also shows that only the pane that was used reads again.
        const int reads = asked("macSettings");
        const QHash<QString, std::function<void()>> controls{
            {"openAtLogin", [&] { general->setOpenAtLogin(true); }},
            {"startHidden", [&] { general->setStartHidden(true); }},
            {"closeQuits", [&] { general->chooseCloseQuits(true); }},
            {"meetingPrompts", [&] { recording->setMeetingPrompts(false); }},
            {"meetingAutoStop", [&] { recording->setMeetingAutoStop(true); }},
            {"pillMode", [&] { recording->choosePillMode("never"); }},
            {"askForApp", [&] { recording->setAskForApp("Zoom", false); }}};
        // A name with no entry in the table gives an empty function, and calling that throws, so a
        // data row without its control cannot pass unnoticed.
        controls.value(control)();
        // Compares the complete list, so a second write would fail as well as a wrong one.
        QTRY_COMPARE(sent("setMacSetting"), QList<QVariantMap>{argument});
        // Then the pane reads again, and shows what the host answered: this host changed nothing.
        QTRY_COMPARE(asked("macSettings"), reads + 1);
        // These two checks matter in the rows for openAtLogin and pillMode, where the control
        // asked for the opposite of what is shown.
        QVERIFY(!general->openAtLogin());
        QCOMPARE(recording->pillMode(), QStringLiteral("always"));
    }

    void callAppsFollowTheHostsLists()
    {
        auto recording = openPane<MacRecordingScreenModel>();
        QTRY_VERIFY(recording->loaded());
        // In the host's order; muted apps unticked; an app only in the muted list is not shown.
        const QVariantList rows = recording->callApps();
        QCOMPARE(rows.size(), 3);
        // "asked" is the reverse of being muted: with Teams and Skype muted, the rows read true,
        // false, true.
        QCOMPARE(rows.at(0).toMap(), (QVariantMap{{"name", "Zoom"}, {"asked", true}}));
        QCOMPARE(rows.at(1).toMap(), (QVariantMap{{"name", "Teams"}, {"asked", false}}));
        QCOMPARE(rows.at(2).toMap(), (QVariantMap{{"name", "Slack"}, {"asked", true}}));
    }

    // The rows stay listed while prompts are off, but a change to one of them is dropped before it
    // reaches the host.
    void callAppsTakeNoChangeWithPromptsOff()
    {
        m_host->settings.insert("meetingPrompts", false);
        auto recording = openPane<MacRecordingScreenModel>();
        QTRY_VERIFY(recording->loaded());
        QCOMPARE(recording->callApps().size(), 3);
        recording->setAskForApp("Zoom", false);
        QTest::qWait(20);
        QCOMPARE(asked("setMacSetting"), 0);
    }

    void theMicrophoneRowAsksOrOpensSettings_data()
    {
        QTest::addColumn<QString>("mic");
        QTest::addColumn<QString>("method");
        QTest::newRow("never asked") << "undetermined" << "requestMic";
        // The empty string is a sign to the test to remove the key, not a value that the host
        // sends.
        QTest::newRow("no answer yet") << "" << "requestMic";
        QTest::newRow("refused") << "denied" << "openPrivacy";
    }

    // Both routes share the "mic" mark and end in a new read. That differs from the dictation
    // pane, where opening the privacy settings does not read again.
    void theMicrophoneRowAsksOrOpensSettings()
    {
        QFETCH(QString, mic);
        QFETCH(QString, method);
        if (mic.isEmpty())
            m_host->settings.remove("mic");
        else
            m_host->settings.insert("mic", mic);
        bool answered = false;
        script("requestMic", [&answered](const QVariant &) {
            answered = true;
            return true;
        });
        auto recording = openPane<MacRecordingScreenModel>();
        QTRY_VERIFY(recording->loaded());
        const int reads = asked("macSettings");
        recording->micAction();
        // Checked without running the event loop, so the mark has to be set before micAction
        // returns.
        QCOMPARE(recording->busy(), QStringLiteral("mic"));
        QTRY_COMPARE(asked(method), 1);
        QTRY_VERIFY(recording->busy().isEmpty());
        QTRY_COMPARE(asked("macSettings"), reads + 1);
        if (method == QLatin1String("openPrivacy"))
            QCOMPARE(sent("openPrivacy"), QList<QVariantMap>{(QVariantMap{{"pane", "microphone"}})});
        // Also proves the negative: with "denied" the system request is not made at all.
        QCOMPARE(answered, method == QLatin1String("requestMic"));
    }

    void meetingAudioOpensItsSettingsUnlessAllowed_data()
    {
        QTest::addColumn<QVariant>("answer");
        QTest::addColumn<bool>("opensSettings");
        QTest::newRow("allowed") << QVariant(true) << false;
        QTest::newRow("refused") << QVariant(false) << true;
        QTest::newRow("no answer") << QVariant() << true;
        // The text "true" would turn into a yes under QVariant's own conversion to bool. Expecting
        // the settings to open here holds the pane to a real boolean.
        QTest::newRow("not a yes") << QVariant("true") << true;
    }

    void meetingAudioOpensItsSettingsUnlessAllowed()
    {
        QFETCH(QVariant, answer);
        QFETCH(bool, opensSettings);
        script("requestMeetingAudio", [answer](const QVariant &) { return answer; });
        auto recording = openPane<MacRecordingScreenModel>();
        QTRY_VERIFY(recording->loaded());
        recording->meetingAudioAction();
        QCOMPARE(recording->busy(), QStringLiteral("meeting"));
        QTRY_VERIFY(recording->busy().isEmpty());
        // Needs no polling: the mark covers the request and the opening that may follow, so once
        // it is empty both have been sent.
        QCOMPARE(sent("openPrivacy"), opensSettings ? QList<QVariantMap>{(QVariantMap{{"pane", "audio"}})} : QList<QVariantMap>{});
    }

    void aFailedPermissionActionClearsItsMarkAndReadsAgain()
    {
        // The return type is spelled out because a body that only throws would be deduced as void,
        // which does not fit the function type that script takes.
        script("requestMeetingAudio", [](const QVariant &) -> QVariant {
            throw HostChannelError(HostChannelFailure::notImplemented, QStringLiteral("requestMeetingAudio"));
        });
        auto recording = openPane<MacRecordingScreenModel>();
        QTRY_VERIFY(recording->loaded());
        const int reads = asked("macSettings");
        recording->meetingAudioAction();
        QTRY_VERIFY(recording->busy().isEmpty());
        QTRY_COMPARE(asked("macSettings"), reads + 1);
        // An error is not treated as a refusal: a false answer opens the settings, a failed call
        // does not.
        QCOMPARE(asked("openPrivacy"), 0);
    }
};

// The models are tested without windows, so an application object with just an event loop is
// enough.
QTEST_GUILESS_MAIN(TestMacHostPanes)
#include "tst_mac_host_panes.moc"
