#include "audio/qt_audio_input_devices.h"
#include "private_sound_server.h"

#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

using namespace corvella;

namespace {

// Asks the test's sound server to do something, as the system's sound settings would.
bool pactl(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral("pactl"), arguments);
    return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

} // namespace

// The inputs over a real sound server of the test's own: a microphone that appears is listed, and a default
// chosen in the system's settings is followed.
class TestQtAudioInputDevices : public QObject
{
    Q_OBJECT

private slots:
    void followsInputsAndTheDefaultWhileTheAppRuns()
    {
        PrivateSoundServer server;
        const QString problem = server.start();
        if (!problem.isEmpty())
            QSKIP(qPrintable(QStringLiteral("no private sound server for this test: ") + problem));
        if (QStandardPaths::findExecutable(QStringLiteral("pactl")).isEmpty())
            QSKIP("pactl is not installed (scripts/install-deps.sh installs it)");

        // GIVEN the app's list, made while the test's pipe source is the only input
        QtAudioInputDevices devices;
        QTRY_COMPARE_WITH_TIMEOUT(devices.defaultInputId(), QByteArray("corvella_test_source"), 5000);
        QSignalSpy changes(&devices, &AudioInputDevices::changed);

        // WHEN a microphone is plugged in THEN it is listed, and the default stays
        QVERIFY(pactl({QStringLiteral("load-module"), QStringLiteral("module-null-source"),
                       QStringLiteral("source_name=corvella_second_mic")}));
        QTRY_VERIFY_WITH_TIMEOUT(devices.inputIds().contains(QByteArray("corvella_second_mic")), 5000);
        QVERIFY(!changes.isEmpty());
        QCOMPARE(devices.defaultInputId(), QByteArray("corvella_test_source"));

        // WHEN it is chosen as the default THEN the list follows
        QVERIFY(pactl({QStringLiteral("set-default-source"), QStringLiteral("corvella_second_mic")}));
        QTRY_COMPARE_WITH_TIMEOUT(devices.defaultInputId(), QByteArray("corvella_second_mic"), 5000);
        QCOMPARE(devices.defaultDevice().id(), QByteArray("corvella_second_mic"));
    }
};

QTEST_GUILESS_MAIN(TestQtAudioInputDevices)
#include "tst_qt_audio_input_devices.moc"
