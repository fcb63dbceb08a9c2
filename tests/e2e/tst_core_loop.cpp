// The core loop as a person lives it, in the app itself: its root view against the stand-in backend, with a
// sound server of the test's own whose input plays a spoken sentence. It signs in by e-mail code, records the
// sentence for five seconds and finishes, sees the note page open and the sidebar count the note at once,
// transcribes it through the refinement picker and sees the sentence's words on the page, plays the note (the
// position starts to move and the speakers sound), finds it by a word of it, quits with Ctrl+Q, and
// starts again signed in with the note there.
//
// Each start of the app is a process of its own (this program, asked for one phase), as a person's starts are;
// the test starts the backend, the keyring, the sound server and the folders they share, and runs both phases.

#include "backend_fixture.h"
#include "e2e_phases.h"
#include "e2e_sound.h"
#include "private_keyring.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace corvella;

namespace {

const char *const kPhaseVariable = "CORVELLA_E2E_PHASE";

// The sentence the sound server's input plays: "go forward ten meters", 16 kHz mono.
QString speechFile()
{
    return QStringLiteral(CORVELLA_E2E_SPEECH);
}

} // namespace

class TestCoreLoop : public QObject
{
    Q_OBJECT

private slots:
    void recordQuitAndStartAgainSignedIn()
    {
        // GIVEN a sound server, a keyring and the stand-in of the test's own, and an empty home for the app
        PrivateSoundServer sound(e2e::appSoundSetup());
        const QString soundProblem = e2e::startAppSoundServer(sound);
        if (!soundProblem.isEmpty())
            QSKIP(qPrintable(QStringLiteral("PulseAudio cannot start here (%1): the core loop needs a sound server").arg(soundProblem)));
        if (!QFile::exists(speechFile()))
            QFAIL(qPrintable(QStringLiteral("the test speech is missing (pocketsphinx-testdata, scripts/install-deps.sh): ") + speechFile()));
        const QString missingTools = test::PrivateKeyring::missingTools();
        QVERIFY2(missingTools.isEmpty(), qPrintable(QStringLiteral("not installed (scripts/install-deps.sh): ") + missingTools));
        test::PrivateKeyring keyring;
        QVERIFY2(keyring.start(), qPrintable(keyring.scriptOutput()));
        test::BackendFixture backend;
        QVERIFY(backend.start());
        QTemporaryDir home;
        QVERIFY(home.isValid());
        QVERIFY(QDir(home.path()).mkpath(QStringLiteral("env")));
        QFile envFile(QDir(home.path()).filePath(QStringLiteral("env/.env.dev")));
        QVERIFY(envFile.open(QIODevice::WriteOnly));
        envFile.write(QStringLiteral("SUPABASE_URL=%1\nSUPABASE_ANON_KEY=%2\nWEB_BASE_URL=%1\n")
                          .arg(backend.url().toString(), backend.anonKey())
                          .toUtf8());
        envFile.close();

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home.path());
        for (const char *folder : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
            environment.insert(QString::fromLatin1(folder), QDir(home.path()).filePath(QString::fromLatin1(folder).toLower()));
        environment.insert(QStringLiteral("CORVELLA_ENV_DIR"), QDir(home.path()).filePath(QStringLiteral("env")));
        environment.insert(QStringLiteral("PULSE_SERVER"), QString::fromLocal8Bit(sound.address()));
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), keyring.busAddress());
        environment.insert(QStringLiteral("CORVELLA_E2E_BACKEND_DATA"), backend.dataDir());
        environment.insert(QStringLiteral("CORVELLA_E2E_SOURCE_FIFO"), sound.sourceFifo());
        environment.insert(QStringLiteral("CORVELLA_E2E_SPEECH"), speechFile());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), qEnvironmentVariable("QT_QPA_PLATFORM", QStringLiteral("offscreen")));

        // WHEN a person signs in, records a note and quits
        runPhase(environment, QStringLiteral("first"));
        if (QTest::currentTestFailed())
            return;
        // THEN the next start opens on their notes, still signed in
        runPhase(environment, QStringLiteral("again"));
    }

private:
    void runPhase(QProcessEnvironment environment, const QString &phase)
    {
        environment.insert(QString::fromLatin1(kPhaseVariable), phase);
        QProcess app;
        app.setProcessEnvironment(environment);
        app.setProcessChannelMode(QProcess::MergedChannels);
        app.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(app.waitForStarted(10000));
        QByteArray output;
        QElapsedTimer clock;
        clock.start();
        while (app.state() != QProcess::NotRunning && clock.elapsed() < 240000) {
            app.waitForReadyRead(200);
            output += app.readAll();
        }
        if (app.state() != QProcess::NotRunning) {
            app.kill();
            app.waitForFinished(5000);
        }
        output += app.readAll();
        const QString log = QString::fromLocal8Bit(output);
        // Only the phase's own lines: the app's log is long.
        QStringList steps;
        for (const QString &line : log.split(QLatin1Char('\n'))) {
            if (line.startsWith(QLatin1String("[e2e]")))
                steps << line;
        }
        qInfo().noquote() << steps.join(QLatin1Char('\n'));
        // A failure message is cut short: the whole log goes beside the kept screens when they are asked for.
        const QString screens = qEnvironmentVariable("CORVELLA_E2E_SCREENS");
        if (!screens.isEmpty()) {
            QFile whole(QDir(screens).filePath(phase + QStringLiteral(".log")));
            if (whole.open(QIODevice::WriteOnly))
                whole.write(output);
        }
        QVERIFY2(app.exitStatus() == QProcess::NormalExit && app.exitCode() == 0,
                 qPrintable(QStringLiteral("the %1 start failed (exit %2); its log:\n%3").arg(phase).arg(app.exitCode()).arg(log.right(20000))));
    }
};

int main(int argc, char **argv)
{
    const QByteArray phase = qgetenv(kPhaseVariable);
    if (!phase.isEmpty())
        return e2e::runAppPhase(argc, argv, QString::fromLatin1(phase));
    QCoreApplication application(argc, argv);
    TestCoreLoop test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_core_loop.moc"
