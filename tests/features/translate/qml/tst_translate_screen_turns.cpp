#include "await_task.h"
#include "backend_client/backend_client.h"
#include "backend_fixture.h"
#include "core/l10n/current_app_locale.h"
#include "core/providers/platform_providers.h"
#include "core/session/session_providers.h"
#include "domain/translate/data/translate_prefs.h"
#include "domain/audio/recorder/mic_recorder.h"
#include "features/translate/qml/translate_screen_model.h"
#include "providers/provider_scope.h"
#include "signed_in_client.h"
#include "speech_media.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace corvella;

namespace {

namespace media = test::speech_media;

// Plays a prepared clip: each take's file is a copy of it, complete once stopped.
class ClipRecorder : public MicRecorder
{
public:
    explicit ClipRecorder(QString clip, QStringList &takes)
        : takes(takes)
        , m_clip(std::move(clip))
    {
    }
    // Every take's path, for the test to see that none is left behind.
    QStringList &takes;
    QCoro::Task<bool> hasPermission(bool) override { co_return true; }
    void start(const RecorderConfig &, const QString &path) override
    {
        m_path = path;
        takes << path;
        QFile::remove(path);
        QFile::copy(m_clip, path);
    }
    void stop() override
    {
        QTimer::singleShot(0, this, [this] { Q_EMIT stopped(m_path); });
    }
    void pause() override {}
    void resume() override {}
    double takeLevelDbfs() override { return -20; }
    qint64 audioBytesTaken() const override { return 0; }
    void release() override {}

private:
    QString m_clip;
    QString m_path;
};

} // namespace

// The translate screen's turns over the stand-in backend with a spoken sentence: the first turn asks for the
// other language and is sent again with it, later turns continue the conversation.
class TestTranslateScreenTurns : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        setCurrentAppLocale(QStringLiteral("en"));
    }

    void spokenTurnsOverTheStandIn()
    {
        if (!media::hasProgram("espeak-ng") || !media::hasProgram("ffmpeg"))
            QSKIP("espeak-ng and ffmpeg are needed: run scripts/install-deps.sh");
        QTemporaryDir dir;
        const QString wav = dir.filePath("sentence.wav");
        const QString clip = dir.filePath("sentence.m4a");
        QVERIFY(media::espeakSpeech(wav, 3));
        QVERIFY(media::convert(wav, clip, {"-c:a", "aac", "-b:a", "64k", "-ar", "32000", "-ac", "1"}));

        // GIVEN Ada signed in, with no other language known yet
        test::BackendFixture backend;
        QVERIFY(backend.start());
        ProviderScope scope;
        const BackendClientOptions options = test::standInClientOptions(backend);
        scope.overrideWith(supabaseClientProvider, [options](ProviderScope &) { return std::make_unique<BackendClient>(options); });
        BackendClient &client = scope.read(supabaseClientProvider);
        awaitTask(client.initialize());
        QVERIFY(!test::signInWithEmailCode(client, backend, QStringLiteral("ada@example.com")).isEmpty());

        // This device knows nothing yet: no speaker, no other language.
        TranslatePrefs prefs(&scope.read(preferencesProvider));
        prefs.setSpeaker(QString());
        prefs.setTheirPick(std::nullopt);
        prefs.setLastHeard(QString());
        prefs.setMyLang(QStringLiteral("my"));
        TranslateScreenModel model;
        QStringList takes;
        model.attachTo(scope, std::make_unique<ClipRecorder>(clip, takes));
        int languageQuestions = 0;
        // The sheets answer a moment later, as a person would.
        connect(&model, &TranslateScreenModel::speakerWanted, &model,
                [&] { QTimer::singleShot(0, &model, [&] { model.answerSpeaker("female"); }); });
        // The privacy gate and a second tap both answer: only the first counts.
        connect(&model, &TranslateScreenModel::privacyWanted, &model, [&] {
            QTimer::singleShot(0, &model, [&] {
                model.answerPrivacy(true);
                model.answerPrivacy(true);
            });
        });
        connect(&model, &TranslateScreenModel::languageWanted, &model, [&] {
            ++languageQuestions;
            QTimer::singleShot(0, &model, [&] { model.answerLanguage("th"); });
        });
        const auto hold = [&] {
            model.key(Qt::Key_Space, true, false);
            if (!QTest::qWaitFor([&] { return model.holding(); }, 5000))
                return false;
            QTest::qWait(1500);
            model.key(Qt::Key_Space, false, false);
            return QTest::qWaitFor([&] { return model.buttonState() == "idle"; }, 20000);
        };
        // A first hold only asks who is speaking.
        model.press();
        QTRY_VERIFY(model.speaker() == "female");
        QTRY_COMPARE(model.buttonState(), QStringLiteral("idle"));
        QVERIFY(!model.holding());

        // WHEN Ada speaks a sentence
        QVERIFY(hold());
        // THEN the other language is asked once and the turn comes back translated on her side
        QCOMPARE(languageQuestions, 1);
        QCOMPARE(model.turns().size(), 1);
        const QVariantMap first = model.turns().first().toMap();
        const QString heard = first.value("heard").toString();
        QVERIFY2(!heard.isEmpty(), "nothing heard");
        QCOMPARE(first.value("translation").toString(), "[th] " + heard);
        QVERIFY(first.value("mine").toBool());
        QVERIFY(model.canSave());

        // WHEN she speaks again THEN no question comes and the turn joins the same conversation
        QVERIFY(hold());
        QCOMPARE(languageQuestions, 1);
        QCOMPARE(model.turns().size(), 2);
        QCOMPARE(backend.request("GET", "/rest/v1/translate_sessions?select=id", {}, backend.serviceKey()).array().size(), 1);
        // AND no clip is left behind (its own takes: other tests share the temporary folder)
        QVERIFY(!takes.isEmpty());
        for (const QString &take : std::as_const(takes))
            QVERIFY2(!QFile::exists(take), qPrintable(take));
    }
};

QTEST_GUILESS_MAIN(TestTranslateScreenTurns)
#include "tst_translate_screen_turns.moc"
