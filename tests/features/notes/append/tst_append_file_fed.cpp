// Appending spoken words to a note end to end: the app's recorder fed from a file of speech records through the
// append sheet, and the recording the sheet hands on is transcribed and joined below the note's text by the
// stand-in backend.
#include "../../recording/panel/panel_bench.h"
#include "../../../domain/transcription/recording/transcription_harness.h"
#include "await_task.h"
#include "core/l10n/current_app_locale.h"
#include "features/notes/append/append_recording_sheet_state.h"
#include "domain/capture/recording_notifier.h"
#include "domain/capture/whole_take_collector.h"
#include "file_fed_recorder.h"
#include "test_speech.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace corvella;
using namespace corvella::test;

class TestAppendFileFed : public QObject
{
    Q_OBJECT

    BackendFixture m_backend;
    std::unique_ptr<TranscriptionHarness> m_harness;

private slots:
    void initTestCase()
    {
        const QString missing = missingSpeechTools();
        if (!missing.isEmpty())
            QSKIP(qPrintable(missing));
        QVERIFY(m_backend.start());
        setCurrentAppLocale(QStringLiteral("en"));
        m_harness = std::make_unique<TranscriptionHarness>(m_backend, QStringLiteral("append-fed@example.com"));
        QVERIFY(!m_harness->userId.isEmpty());
    }

    void cleanupTestCase() { m_harness.reset(); }

    void aRecordedAppendExtendsTheNoteBelowASeparator()
    {
        // GIVEN a note, and the recorder fed from eight seconds of speech
        const Note note = m_harness->storedNote({{"title", "Shopping"},
                                                 {"original_text", "buy tea"},
                                                 {"refined_text", "Buy tea."},
                                                 {"language", "en"},
                                                 {"style_id", QJsonValue::Null}});
        QTemporaryDir dir;
        const QString source = makeSpeech(dir, 8);
        QVERIFY(!source.isEmpty());
        MacMeetingAudio meeting;
        const std::unique_ptr<AudioService> audio = fileFedAudioService(source, dir.path(), meeting);
        RecordingNotifier session(*audio, RecordingNotifier::Seams{});
        // The app's recorder panel reacts to the take as well: it binds a chunk session to it.
        PanelBench bench;
        RecordingPanelController panel(bench.services(&session));
        LaidEndToEndJoiner joiner;
        WholeTakeCollector wholeTake(session, bench.chunks, joiner);
        const std::unique_ptr<AppendRecorder> recorder = sessionAppendRecorder(session, wholeTake);
        AppendRecordingSheetState sheet(recorder.get());

        // WHEN the sheet records six seconds and finishes
        awaitTask(sheet.start());
        QCOMPARE(sheet.phase(), AppendRecordingSheetState::Phase::recording);
        QTRY_VERIFY_WITH_TIMEOUT(session.state().elapsed >= std::chrono::seconds(6), 30'000);
        awaitTask(sheet.finish());
        QCOMPARE(session.state().status, RecordingStatus::idle);
        QVERIFY(sheet.result());
        QVERIFY(sheet.result()->durationSeconds >= 6);

        // AND the processing screen's append runs on what it handed on
        auto notifier = m_harness->makeNotifier();
        awaitTask(notifier->appendToNote(sheet.result()->audio, note, QString(), std::nullopt, sheet.result()->durationSeconds));

        // THEN the note's original text is extended below a separator line
        const QString original = m_harness->noteRow(note.id()).value(QStringLiteral("original_text")).toString();
        QVERIFY2(original.startsWith(QStringLiteral("buy tea\n\n---\n\n")), qPrintable(original));
        QVERIFY(original.size() > QStringLiteral("buy tea\n\n---\n\n").size());
    }
};

QTEST_MAIN(TestAppendFileFed)
#include "tst_append_file_fed.moc"
