#include "await_task.h"
#include "backend_fixture.h"
#include "channel_dictation_shell.h"
#include "dictation_handoff_scope.h"
#include "fake_host_channels.h"
#include "host/dictation/dictation.h"
#include "host/platform/atspi_accessible_tree.h"
#include "host/platform/fake_global_hot_keys.h"
#include "host/platform/fake_ready_sound.h"
#include "host/platform/fake_settings_pages.h"
#include "host/platform/xinput_key_watch.h"
#include "host/platform/xtest_synthetic_paste.h"
#include "private_session_bus.h"
#include "private_x_server.h"
#include "scripted_microphone.h"
#include "signed_in_client.h"
#include "test_speech.h"
#include "text_boxes_process.h"
#include "xtest_keys.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonObject>
#include <QGuiApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace corvella;
using namespace corvella::test;

namespace {

using PhaseKind = DictationPhase::Kind;
constexpr unsigned int kRightAltKeysym = 0xffea;
constexpr unsigned int kEscapeKeysym = 0xff1b;

std::unique_ptr<PrivateXServer> &endToEndXServer()
{
    static std::unique_ptr<PrivateXServer> server;
    return server;
}

} // namespace

// A whole take on a real X server: Right Alt held through XTest over a spoken sentence, the clip handed to the
// app, transcribed by the stand-in backend, and the text typed into another program's field.
class TestDictationEndToEnd : public QObject
{
    Q_OBJECT

public:
    static void initMain() { endToEndXServer() = std::make_unique<PrivateXServer>("1280x800x24"); }

private slots:
    void initTestCase()
    {
        if (!endToEndXServer()->running())
            QSKIP(qPrintable(endToEndXServer()->reason()));
        if (!PrivateSessionBus::available())
            QSKIP("dbus-daemon is not installed (scripts/install-deps.sh installs it)");
        const QString missing = speechToolsMissing();
        if (!missing.isEmpty())
            QSKIP(qPrintable(missing));
        QVERIFY(m_dir.isValid());
        startApp();
        startDesktop();
        speak();
        m_dictation = std::make_unique<Dictation>(
            *m_shell,
            DictationDesktop{*m_tree, *m_paste, m_pages, *m_keys, m_hotKeys, QGuiApplication::clipboard(), false, &m_ready},
            [this] { return std::make_unique<ScriptedMicrophone>(m_speech, false); }, &ChannelDictationShell::clockMs);
        // The app's answers reach the controller as the shell routes them.
        m_host->answerShell(QStringLiteral("dictationText"), [this](const QVariant &argument) {
            const QVariantMap map = argument.toMap();
            ++m_answers;
            m_dictation->received(map.value("text").toString(), map.value("take").toLongLong());
            return QVariant();
        });
        m_host->answerShell(QStringLiteral("dictationFailed"), [this](const QVariant &argument) {
            ++m_answers;
            m_dictation->failed(argument.toMap().value("reason").toString(), argument.toMap().value("take").toLongLong());
            return QVariant();
        });
        m_dictation->startWatching();
        QVERIFY(m_dictation->isWatching());
    }

    void cleanupTestCase()
    {
        m_dictation.reset();
        m_helper.stop();
        if (m_scope)
            m_scope->invalidate(dictationHandoffProvider);
        m_tree.reset();
        m_session.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("end-to-end-session"));
    }

    void aHeldTakeOverASentenceLandsInTheField()
    {
        focusField();
        // WHEN Right Alt is held while the sentence is spoken, then let go
        holdRightAlt();
        // THEN the ready sound said the microphone was on, and the transcript is typed into the field
        QCOMPARE(m_ready.plays, 1);
        QVERIFY(QTest::qWaitFor([&] { return m_dictation->phase().is(PhaseKind::inserted); }, 60000));
        const QString shown = command(QStringLiteral("show text"));
        QVERIFY2(shown.contains(QLatin1String("weather"), Qt::CaseInsensitive), qPrintable(shown));
        QVERIFY(QTest::qWaitFor([&] { return m_dictation->phase().is(PhaseKind::idle); }, 5000));
    }

    void escapeWhileWritingCancelsAndTheLateAnswerIsDropped()
    {
        // GIVEN the field still focused, and a transcription that takes a while
        const QString before = command(QStringLiteral("show text"));
        const int answersBefore = m_answers;
        const int clipsBefore = m_shell->clips;
        QVERIFY(m_backend.injectFault(QJsonObject{{"function", "transcribe"}, {"method", "POST"}, {"delay_ms", 3000}, {"count", 1}}));
        holdRightAlt();
        QVERIFY(QTest::qWaitFor([&] { return m_shell->clips > clipsBefore; }, 10000));
        QVERIFY(m_dictation->phase().is(PhaseKind::writing));
        // WHEN Esc is pressed while the app is still writing it down
        sendKey(kEscapeKeysym, true);
        sendKey(kEscapeKeysym, false);
        QVERIFY(QTest::qWaitFor([&] { return m_dictation->phase().is(PhaseKind::cancelled); }, 5000));
        // THEN the app's answer, when it comes, puts nothing in the field
        QVERIFY(QTest::qWaitFor([&] { return m_answers > answersBefore; }, 60000));
        QTest::qWait(500);
        QCOMPARE(command(QStringLiteral("show text")), before);
        QVERIFY(!m_dictation->phase().is(PhaseKind::inserted));
    }

private:
    // The app's side: the hand-off over a signed-in client of the stand-in backend.
    void startApp()
    {
        QVERIFY(m_backend.start());
        QString userId;
        std::unique_ptr<BackendClient> client = signedInClient(m_backend, QStringLiteral("dictation-e2e@example.com"), userId);
        QVERIFY(!userId.isEmpty());
        m_host = std::make_unique<FakeHostChannels>();
        m_scope = dictationHandoffScope(std::move(client), m_host->channels(), m_dir.path());
        m_shell = std::make_unique<ChannelDictationShell>(*m_host);
    }

    // The desktop's side: the accessibility bus, the key watch and the other program with its field.
    void startDesktop()
    {
        QVERIFY(m_bus.start());
        m_session = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(m_bus.address(), "end-to-end-session"));
        m_paste = std::make_unique<XTestSyntheticPaste>(applicationX11Connection());
        if (!m_paste->available())
            QSKIP("the X server has no XTest extension");
        m_keys = std::make_unique<XInputKeyWatch>(applicationX11Connection());
        if (!m_keys->canWatchKey(kRightAltKeysym))
            QSKIP("the X server shows no raw keys, or has no Right Alt");
        m_tree = std::make_unique<AtspiAccessibleTree>(*m_session);
        QSignalSpy ready(m_tree.get(), &AtspiAccessibleTree::ready);
        QVERIFY(ready.wait(10000));
        if (!m_tree->available())
            QSKIP("no accessibility bus (at-spi2-core is not installed; scripts/install-deps.sh installs it)");
        QVERIFY(m_helper.start(m_bus.address()));
    }

    // The sentence the microphone hears, spoken into a file and read at 16 kHz.
    void speak()
    {
        const QString wav = m_dir.filePath("said.wav");
        QVERIFY(speakInto(wav, QStringLiteral("the weather is fine today")));
        QFile file(wav);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const std::optional<std::vector<qint16>> samples = decodedBy16kFfmpeg(file.readAll());
        QVERIFY(samples && samples->size() > 16000);
        // A quiet half second first, as a user takes a breath after pressing the key.
        m_speech.assign(8000, 0);
        m_speech.insert(m_speech.end(), samples->begin(), samples->end());
    }

    void holdRightAlt()
    {
        sendKey(kRightAltKeysym, true);
        QVERIFY(QTest::qWaitFor([&] { return m_dictation->phase().is(PhaseKind::listening); }, 5000));
        QTest::qWait(int(m_speech.size() * 1000 / 16000) + 300);
        sendKey(kRightAltKeysym, false);
    }

    void focusField()
    {
        QSignalSpy reported(m_tree.get(), &AtspiAccessibleTree::focusReported);
        m_tree->follow();
        QCOMPARE(command(QStringLiteral("focus text")), QStringLiteral("focused"));
        // The accessibility bus hands the focus on only after the helper program has registered with it, and a
        // request for focus events made while the bus's registry was still starting (as on a machine running
        // the whole suite at once) is lost: ask again and move the focus away and back until one is reported.
        for (int attempt = 0; attempt < 6 && !QTest::qWaitFor([&] { return !reported.isEmpty(); }, 5000); ++attempt) {
            m_tree->stopFollowing();
            m_tree->follow();
            command(QStringLiteral("focus button"));
            QCOMPARE(command(QStringLiteral("focus text")), QStringLiteral("focused"));
        }
        QVERIFY(!reported.isEmpty());
    }

    QString command(const QString &line) { return m_helper.command(line); }

    QTemporaryDir m_dir;
    BackendFixture m_backend;
    std::unique_ptr<ProviderScope> m_scope;
    std::unique_ptr<FakeHostChannels> m_host;
    std::unique_ptr<ChannelDictationShell> m_shell;
    PrivateSessionBus m_bus;
    std::unique_ptr<QDBusConnection> m_session;
    std::unique_ptr<XTestSyntheticPaste> m_paste;
    std::unique_ptr<XInputKeyWatch> m_keys;
    std::unique_ptr<AtspiAccessibleTree> m_tree;
    TextBoxesProcess m_helper;
    FakeSettingsPages m_pages;
    FakeGlobalHotKeys m_hotKeys;
    FakeReadySound m_ready;
    std::vector<qint16> m_speech;
    int m_answers = 0;
    std::unique_ptr<Dictation> m_dictation;
};

QTEST_MAIN(TestDictationEndToEnd)
#include "tst_dictation_end_to_end.moc"
