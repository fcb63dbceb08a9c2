// The recorder's import mode end to end against the stand-in backend: a speech recording picked on the import
// card goes through the app's audio import (its length read by the media framework and FFprobe, sent inline to
// the stand-in, heard by its recogniser) and comes back as a transcribed note, which the panel hands over.

#include "../panel/panel_bench.h"
#include "await_task.h"
#include "backend_fixture.h"
#include "import_stand_in.h"
#include "core/api/api_client.h"
#include "core/api/transcription_api.h"
#include "core/l10n/current_app_locale.h"
#include "core/recording_strip/recording_state.h"
#include "domain/audio/enhance/audio_enhance_service.h"
#include "domain/imports/intake/app_audio_import_notifier.h"
#include "domain/imports/intake/audio_import_providers.h"
#include "domain/imports/intake/import_run_services.h"
#include "features/recording/import_mode/app_recorder_import_source.h"
#include "features/recording/import_mode/import_mode_controller.h"
#include "quiet_import_environment.h"
#include "ffmpeg/ffmpeg_runner.h"
#include "signed_in_client.h"
#include "speech_media.h"

#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>

using namespace corvella;
using namespace corvella::test;

namespace {

class NoWakeLock : public ImportWakeLock
{
public:
    void set(bool) override {}
};

// The desktop's file dialog, answered with the file the test chose.
class ChosenFilePicker : public FilePicker
{
public:
    explicit ChosenFilePicker(QString path) : m_path(std::move(path)) {}
    int opened = 0;

    QCoro::Task<std::optional<PickedFile>> pick(PickKind) override
    {
        ++opened;
        co_return PickedFile{m_path, std::nullopt};
    }

private:
    QString m_path;
};

QStringList wordsOf(const QString &text)
{
    QStringList words;
    for (const QString &word : text.toLower().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        QString letters;
        for (const QChar c : word)
            if (c.isLetter() || c == QLatin1Char('\''))
                letters.append(c);
        if (!letters.isEmpty())
            words << letters;
    }
    return words;
}

} // namespace

class TestImportModeStandIn : public QObject
{
    Q_OBJECT

    BackendFixture m_backend;
    ImportStandIn m_standIn;
    speech_media::Recording m_speech;

    QJsonObject noteRow(const QString &id)
    {
        const QJsonArray rows =
            awaitTask(m_standIn.client->from(QStringLiteral("notes")).select().eq(QStringLiteral("id"), id).execute()).data.toArray();
        return rows.isEmpty() ? QJsonObject() : rows.first().toObject();
    }

private slots:
    void initTestCase()
    {
        const QList<speech_media::Recording> recordings = speech_media::librivoxRecordings();
        if (recordings.isEmpty())
            QSKIP("pocketsphinx-testdata is missing (scripts/install-deps.sh installs it)");
        if (!speech_media::hasProgram(QStringLiteral("ffprobe")))
            QSKIP("FFmpeg is missing (scripts/install-deps.sh installs it)");
        m_speech = recordings.first();
        QVERIFY(m_standIn.work.isValid());
        QVERIFY(m_backend.start());
        setCurrentAppLocale(QStringLiteral("en"));
        QVERIFY(m_standIn.signIn(m_backend, QStringLiteral("card-importer@example.com"), QStringLiteral("device-import-mode-test")));
    }

    void cleanupTestCase()
    {
        m_standIn.close();
    }

    void pickedFileBecomesATranscribedNote()
    {
        // GIVEN the app's audio import over the stand-in, whose file dialog answers a short speech recording
        auto picker = std::make_shared<ChosenFilePicker>(m_speech.path);
        AudioImportDependencies dependencies;
        dependencies.host = std::make_shared<DefaultsImportHost>();
        dependencies.wakeLock = std::make_shared<NoWakeLock>();
        dependencies.picker = picker;
        addMediaReads(dependencies, m_standIn.ffmpeg, *m_standIn.enhance, [this] { return m_standIn.work.path(); });
        const ImportRunServices services = m_standIn.runServices();
        dependencies.run = importRunDependencies(services);
        AppAudioImportNotifier import(std::move(dependencies));
        AppRecorderImportSource source(import);

        // AND the recorder panel hosting the app's import mode over it (no styles: the spoken language is kept)
        RecordingStateNotifier recording;
        PanelBench bench;
        ImportModeParts modeParts;
        modeParts.recording = &recording;
        modeParts.transcription = &bench.transcription;
        modeParts.imports = &source;
        ImportModeController importMode(modeParts, std::make_shared<QuietImportModeEnvironment>());
        RecordingPanelServices panelServices = bench.services();
        panelServices.imports = &source;
        panelServices.importMode = &importMode;
        RecordingPanelController panel(panelServices);

        // WHEN the shell asks to import a file, THEN the card opens
        panel.enterImportMode();
        QVERIFY(panel.importMode());
        QVERIFY(panel.expanded());

        // WHEN the person picks the file on the card, THEN its length is read and Transcribe is offered
        awaitTask(import.pickFile());
        QCOMPARE(picker->opened, 1);
        QTRY_VERIFY_WITH_TIMEOUT(import.state().canTranscribe(), 30000);
        QVERIFY(*import.state().durationSeconds > 1);
        QVERIFY(panel.importMode());

        // WHEN Transcribe is pressed, THEN the card gives way to the run
        panel.pressTranscribe();
        QVERIFY(!panel.importMode());

        // THEN the stand-in's recogniser makes the note, and the panel hands it over and opens it
        QTRY_VERIFY_WITH_TIMEOUT(!bench.publishedNotes.isEmpty(), 120000);
        const QString noteId = bench.publishedNotes.first();
        QCOMPARE(bench.routes, QStringList{QStringLiteral("/note/") + noteId + QStringLiteral("?fresh=1")});
        QCOMPARE(import.state().step, AudioImportStep::idle);
        QCOMPARE(panel.mode(), PanelMode::idle);
        QVERIFY(!panel.expanded());

        // AND the note holds what was said
        const QJsonObject row = noteRow(noteId);
        QCOMPARE(row.value(QStringLiteral("user_id")).toString(), m_standIn.userId);
        const QStringList heard = wordsOf(row.value(QStringLiteral("original_text")).toString());
        QStringList shared;
        for (const QString &word : wordsOf(m_speech.reference))
            if (word.size() > 3 && heard.contains(word) && !shared.contains(word))
                shared << word;
        QVERIFY2(shared.size() >= 2, qPrintable(row.value(QStringLiteral("original_text")).toString()));
    }
};

QTEST_MAIN(TestImportModeStandIn)
#include "tst_import_mode_standin.moc"
