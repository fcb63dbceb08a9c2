/*
 * Tests two separate parts of the set-up sheet. The offer is run with a preferences file in a
 * temporary directory and a presenter that finishes at once, so its whole task can be awaited and
 * its stored mark inspected. The sheet's state is attached to a fake host and polled, because its
 * answers arrive through the event loop. That state asks for permissions on opening, when the app
 * resumes and after an action, and the tests count those requests to know how far it has come.
 */
#include "core/app_listeners/app_listeners.h"
#include "fake_host_channels.h"
#include "features/mac/settings/mac_setup_offer.h"
#include "features/mac/settings/mac_setup_sheet_state.h"
#include "host_channels/host_channel_error.h"
#include "lifecycle/fake_lifecycle_source.h"
#include "preferences/preferences.h"
#include "providers/provider_scope.h"

#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>

using namespace corvella;

namespace {

// A sheet that closes as soon as it shows, and remembers whether the mark was stored by then.
class InstantSheet final : public MacSetupSheetPresenter
{
public:
    explicit InstantSheet(Preferences &preferences)
        : m_preferences(preferences)
    {
    }
    int shown = 0;
    bool markedBeforeShowing = false;

    // Finishes without suspending, so the offer's task can complete with no user to close a sheet.
    QCoro::Task<> show(QPointer<QQuickItem>) override
    {
        ++shown;
        // A key that was never stored counts as not marked. Storing it first means that a sheet
        // cut short still counts as offered.
        markedBeforeShowing = m_preferences.getBool(MacSetupOffer::kShownKey).value_or(false);
        co_return;
    }

private:
    // Borrowed, and must be the same object the offer writes to; otherwise the mark could not be
    // seen from inside show.
    Preferences &m_preferences;
};

} // namespace

// The first-run set-up sheet: offered once per computer and only when the app may interrupt, and its rows
// over a host program standing in.
class TestMacSetupSheet : public QObject
{
    Q_OBJECT

    std::unique_ptr<ProviderScope> m_scope;
    std::unique_ptr<test::FakeHostChannels> m_host;
    // The scope's provider holds the object; this pointer is filled in when the override runs and
    // is good only as long as the scope.
    FakeLifecycleSource *m_lifecycle = nullptr;

    int asked(const QString &method) const { return m_host->shellCount(method); }
    QList<QVariantMap> sent(const QString &method) const { return m_host->shellArguments(method); }
    void script(const QString &method, std::function<QVariant(const QVariant &)> answer)
    {
        m_host->answerShell(method, std::move(answer));
    }
    std::unique_ptr<MacSetupSheetState> openSheet()
    {
        auto sheet = std::make_unique<MacSetupSheetState>();
        sheet->attachTo(*m_scope, m_host->appEnd(HostChannels::shell));
        return sheet;
    }

private slots:
    void init()
    {
        m_scope = std::make_unique<ProviderScope>();
        m_scope->overrideWith(appLifecycleProvider, [this](ProviderScope &) {
            auto lifecycle = std::make_unique<FakeLifecycleSource>();
            m_lifecycle = lifecycle.get();
            return lifecycle;
        });
        m_host = std::make_unique<test::FakeHostChannels>();
        // The sheet's rows come from this map, which answers the permissions call, and not from
        // the settings map that the panes read.
        m_host->permissions = QVariantMap{{"mic", "undetermined"}, {"meetingAudio", false}, {"dictation", false}, {"openAtLogin", false}};
    }
    void cleanup()
    {
        m_host.reset();
        m_scope.reset();
    }

    void theSheetIsOfferedOnce_data()
    {
        QTest::addColumn<bool>("shownBefore");
        QTest::addColumn<bool>("contextThere");
        QTest::addColumn<bool>("mayInterrupt");
        QTest::addColumn<bool>("shows");
        QTest::addColumn<bool>("markedAfter");
        QTest::newRow("first time") << false << true << true << true << true;
        QTest::newRow("offered before") << true << true << true << false << true;
        // Not showing for lack of a window, or because of a recording in the next row, leaves the
        // mark unset, so the sheet can still be offered another time.
        QTest::newRow("no window") << false << false << true << false << false;
        QTest::newRow("a recording runs") << false << true << false << false << false;
    }

    void theSheetIsOfferedOnce()
    {
        QFETCH(bool, shownBefore);
        QFETCH(bool, contextThere);
        QFETCH(bool, mayInterrupt);
        // A fresh directory for each row, so a mark stored by one row cannot make the next look as
        // if it had been offered before.
        QTemporaryDir dir;
        Preferences preferences(dir.filePath("prefs.ini"));
        if (shownBefore)
            preferences.setBool(MacSetupOffer::kShownKey, true);
        InstantSheet sheet(preferences);
        MacSetupOffer offer(preferences, sheet);
        // Stands in as any non-null item; the presenter above ignores what it is given.
        QQuickItem window;
        int interruptAsked = 0;
        // The question is passed as a callback, which lets the test count whether the offer got as
        // far as asking it.
        const bool shown = awaitTaskHere(offer.maybeShow(contextThere ? &window : nullptr, [&] {
            ++interruptAsked;
            return mayInterrupt;
        }));
        QTEST(shown, "shows");
        QCOMPARE(sheet.shown, shown ? 1 : 0);
        QTEST(preferences.getBool(MacSetupOffer::kShownKey).value_or(false), "markedAfter");
        // The flag is set inside show, so it says nothing in rows where the sheet stayed away.
        if (shown)
            QVERIFY(sheet.markedBeforeShowing);
        // Offered before: the chain's question is not even asked.
        if (shownBefore)
            QCOMPARE(interruptAsked, 0);
    }

    void theRowsShowWhatTheHostSays()
    {
        auto sheet = openSheet();
        QTRY_COMPARE(asked("permissions"), 1);
        QCOMPARE(sheet->mic(), QStringLiteral("undetermined"));
        QVERIFY(!sheet->meetingAudio() && !sheet->dictation() && !sheet->openAtLogin());
        m_host->permissions = QVariantMap{{"mic", "granted"}, {"meetingAudio", true}, {"dictation", "yes"}, {"openAtLogin", true}};
        // Back from the system's settings, the sheet asks again.
        m_lifecycle->setState(AppLifecycleState::resumed);
        // Polling one row is enough: all four come from the same answer, so the others can be
        // checked directly afterwards.
        QTRY_COMPARE(sheet->mic(), QStringLiteral("granted"));
        QVERIFY(sheet->meetingAudio());
        QVERIFY(!sheet->dictation()); // only an exact true counts
        QVERIFY(sheet->openAtLogin());
        // A null answer leaves the rows as they are.
        script("permissions", [](const QVariant &) { return QVariant(); });
        m_lifecycle->setState(AppLifecycleState::resumed);
        // One request on opening and one for each of the two resumes. The second resume counts
        // although the state was already resumed.
        QTRY_COMPARE(asked("permissions"), 3);
        QCOMPARE(sheet->mic(), QStringLiteral("granted"));
    }

    // The first column is both the key of the action and the busy mark it should set. An empty
    // argument map stands for a call that sends no arguments.
    void eachActionSendsItsCall_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("mic");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QVariantMap>("argument");
        QTest::newRow("microphone, never asked") << "mic" << "undetermined" << "requestMic" << QVariantMap{};
        QTest::newRow("microphone, refused") << "mic" << "denied" << "openPrivacy" << QVariantMap{{"pane", "microphone"}};
        // In this row and the two below, "granted" has no part in the action. It differs from the
        // value set in init, so waiting for it shows that the first answer has arrived.
        QTest::newRow("meeting audio refused") << "meeting" << "granted" << "openPrivacy" << QVariantMap{{"pane", "audio"}};
        QTest::newRow("dictation") << "dictation" << "granted" << "turnOnDictation" << QVariantMap{};
        QTest::newRow("open at login") << "login" << "granted" << "setOpenAtLogin" << QVariantMap{{"on", true}};
    }

    void eachActionSendsItsCall()
    {
        QFETCH(QString, action);
        QFETCH(QString, mic);
        QFETCH(QString, method);
        QFETCH(QVariantMap, argument);
        m_host->permissions.insert("mic", mic);
        // The refusal is what sends the meeting row on to openPrivacy; with true it would end
        // after the request.
        script("requestMeetingAudio", [](const QVariant &) { return false; });
        script("turnOnDictation", [](const QVariant &) { return true; });
        auto sheet = openSheet();
        QTRY_COMPARE(sheet->mic(), mic);
        const QHash<QString, std::function<void()>> actions{{"mic", [&] { sheet->allowMic(); }},
                                                            {"meeting", [&] { sheet->allowMeetingAudio(); }},
                                                            {"dictation", [&] { sheet->turnOnDictation(); }},
                                                            {"login", [&] { sheet->setOpenAtLogin(true); }}};
        actions.value(action)();
        // Set before the action returns, and cleared only after its call has gone out, so the list
        // of calls can be compared without polling.
        QCOMPARE(sheet->busy(), action);
        QTRY_VERIFY(sheet->busy().isEmpty());
        QCOMPARE(sent(method), QList<QVariantMap>{argument});
        // The outcome shows through the asking that follows.
        QTRY_COMPARE(asked("permissions"), 2);
    }

    // A second action is dropped while one runs, not queued: after the mark has cleared, the login
    // call has still not been sent. With the audio request answered true, there is no reason to
    // open the privacy settings either.
    void theLoginSwitchWaitsForTheRunningAction()
    {
        script("requestMeetingAudio", [](const QVariant &) { return true; });
        auto sheet = openSheet();
        QTRY_COMPARE(asked("permissions"), 1);
        sheet->allowMeetingAudio();
        sheet->setOpenAtLogin(true);
        QTRY_VERIFY(sheet->busy().isEmpty());
        QCOMPARE(asked("setOpenAtLogin"), 0);
        QCOMPARE(asked("openPrivacy"), 0);
    }

    void aFailedActionClearsItsMarkAndAsksAgain()
    {
        // Needs its explicit return type, since a lambda that only throws would otherwise return
        // void and not be accepted by script.
        script("turnOnDictation", [](const QVariant &) -> QVariant {
            throw HostChannelError(HostChannelFailure::notImplemented, QStringLiteral("turnOnDictation"));
        });
        auto sheet = openSheet();
        QTRY_COMPARE(asked("permissions"), 1);
        sheet->turnOnDictation();
        QTRY_VERIFY(sheet->busy().isEmpty());
        // The failed action is followed by a new request just like a successful one: 1 on opening,
        // 2 now.
        QTRY_COMPARE(asked("permissions"), 2);
    }

private:
    // Runs an event loop until the task ends and hands back its result. The task is taken by value
    // and moved on, as it cannot be copied.
    static bool awaitTaskHere(QCoro::Task<bool> task) { return QCoro::waitFor(std::move(task)); }
};

// The offer test creates a QQuickItem, so this file uses the main macro that can set up a GUI
// application.
QTEST_MAIN(TestMacSetupSheet)
#include "tst_mac_setup_sheet.moc"
