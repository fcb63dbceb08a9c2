/*
 * Checks the host's Linux services against a fake program runner and a real socket in a temporary
 * folder. A pane name becomes a SettingsPage through forPane(), and LinuxSettingsPages::open()
 * turns a page into a program to start; the runner records each start, so the tests compare whole
 * command lines without running anything. The restart test lets one SingleInstance listen,
 * restarts through LinuxAppRestarter, and uses a second one on the same socket to see that nobody
 * answers any more.
 */
#include "await_task.h"
#include "host/platform/linux_app_restarter.h"
#include "host/platform/linux_microphone_access.h"
#include "host/platform/linux_settings_pages.h"
#include "host/single_instance.h"

#include <QTemporaryDir>
#include <QTest>

using namespace corvella;

namespace {

// Programs as a test installs them; remembers what was started.
class FakeProgramRunner final : public ProgramRunner
{
public:
    // Bare names; find() answers one of them with its path under /usr/bin and any other with an
    // empty string.
    QStringList installed;
    bool starts = true;
    QList<QStringList> started;

    QString find(const QString &name) const override
    {
        return installed.contains(name) ? QStringLiteral("/usr/bin/") + name : QString();
    }
    bool startDetached(const QString &program, const QStringList &arguments) override
    {
        // Recorded whatever the result, so a start that fails is in the list too.
        started.append(QStringList{program} + arguments);
        return starts;
    }
};

} // namespace

// Lets SettingsPage be a column type of the data tables; the macro has to stand outside any
// namespace.
Q_DECLARE_METATYPE(SettingsPage)

// The desktop's services of the host: settings pages, microphone access, starting again.
class TestHostPlatform : public QObject
{
    Q_OBJECT

private slots:
    void aPaneNameOnlyChoosesARow_data()
    {
        QTest::addColumn<QString>("pane");
        QTest::addColumn<SettingsPage>("page");
        QTest::newRow("microphone") << "microphone" << SettingsPage::microphone;
        QTest::newRow("input monitoring") << "inputMonitoring" << SettingsPage::inputMonitoring;
        QTest::newRow("accessibility") << "accessibility" << SettingsPage::accessibility;
        // The last three names share one answer: screenCapture is also what an empty or unknown
        // name gives.
        QTest::newRow("audio") << "audio" << SettingsPage::screenCapture;
        QTest::newRow("empty") << "" << SettingsPage::screenCapture;
        // A known name at the start of the text does not count, and the text only chooses a page;
        // it does not become part of a command.
        QTest::newRow("a command") << "microphone; rm -rf ~" << SettingsPage::screenCapture;
    }

    void aPaneNameOnlyChoosesARow()
    {
        QFETCH(QString, pane);
        QFETCH(SettingsPage, page);
        QCOMPARE(SettingsPages::forPane(pane), page);
    }

    void theFirstInstalledSettingsProgramOpens_data()
    {
        QTest::addColumn<QStringList>("installed");
        QTest::addColumn<SettingsPage>("page");
        QTest::addColumn<QList<QStringList>>("started");
        QTest::addColumn<bool>("opened");
        using Starts = QList<QStringList>;
        // With both installed GNOME's program wins, and exactly one start is recorded.
        QTest::newRow("GNOME microphone") << QStringList{"gnome-control-center", "systemsettings"}
                                          << SettingsPage::microphone
                                          << Starts{{"/usr/bin/gnome-control-center", "microphone"}} << true;
        QTest::newRow("GNOME typing") << QStringList{"gnome-control-center"} << SettingsPage::accessibility
                                      << Starts{{"/usr/bin/gnome-control-center", "universal-access"}} << true;
        QTest::newRow("KDE sound") << QStringList{"systemsettings"} << SettingsPage::screenCapture
                                   << Starts{{"/usr/bin/systemsettings", "kcm_pulseaudio"}} << true;
        QTest::newRow("KDE keyboard") << QStringList{"systemsettings", "pavucontrol"} << SettingsPage::keyboard
                                      << Starts{{"/usr/bin/systemsettings", "kcm_keyboard"}} << true;
        QTest::newRow("only the mixer") << QStringList{"pavucontrol"} << SettingsPage::sound
                                        << Starts{{"/usr/bin/pavucontrol", "--tab=3"}} << true;
        // The mixer has nothing for the keyboard, so it is not started in its place and open()
        // answers false.
        QTest::newRow("no program for the keyboard") << QStringList{"pavucontrol"} << SettingsPage::keyboard
                                                     << Starts{} << false;
        QTest::newRow("nothing installed") << QStringList{} << SettingsPage::microphone << Starts{} << false;
    }

    void theFirstInstalledSettingsProgramOpens()
    {
        QFETCH(QStringList, installed);
        QFETCH(SettingsPage, page);
        QFETCH(QList<QStringList>, started);
        QFETCH(bool, opened);
        FakeProgramRunner runner;
        runner.installed = installed;
        LinuxSettingsPages pages(runner);
        QCOMPARE(pages.open(page), opened);
        QCOMPARE(runner.started, started);
    }

    void aProgramThatDoesNotStartGivesWayToTheNext()
    {
        FakeProgramRunner runner;
        runner.installed = {"gnome-control-center", "systemsettings"};
        runner.starts = false;
        LinuxSettingsPages pages(runner);
        QVERIFY(!pages.open(SettingsPage::sound));
        // Two starts: the failure of the first program led to a try of the second, and false came
        // only after both.
        QCOMPARE(runner.started.size(), 2);
    }

    void nobodyIsAskedForTheMicrophone()
    {
        LinuxMicrophoneAccess access;
        QCOMPARE(access.state(), QStringLiteral("granted"));
        QVERIFY(awaitTask(access.request()));
    }

    void aRestartStopsAnsweringLaterStartsFirst_data()
    {
        QTest::addColumn<bool>("starts");
        QTest::newRow("started") << true;
        QTest::newRow("failed") << false;
    }

    void aRestartStopsAnsweringLaterStartsFirst()
    {
        QFETCH(bool, starts);
        QTemporaryDir dir;
        const QString socket = dir.filePath(QStringLiteral("instance"));
        SingleInstance running(socket);
        QVERIFY(running.listen());
        FakeProgramRunner runner;
        runner.starts = starts;
        LinuxAppRestarter restarter(running, runner, QStringLiteral("/opt/corvella/corvella"), {"corvella://notes/a"});
        // restart() answers what the runner answered, and the argument given to the restarter goes
        // along to the new start.
        QCOMPARE(restarter.restart(), starts);
        QCOMPARE(runner.started, (QList<QStringList>{{"/opt/corvella/corvella", "corvella://notes/a"}}));
        // The new start finds nobody to hand over to, so it runs.
        SingleInstance next(socket);
        // Holds in the failed row too, where no new program took over: running still exists but no
        // longer answers.
        QVERIFY(!next.handOff(QString()));
    }
};

QTEST_GUILESS_MAIN(TestHostPlatform)
#include "tst_host_platform.moc"
