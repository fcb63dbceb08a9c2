#include "bar_world.h"
#include "domain/audio/store/local_audio_store.h"
#include "features/notes/player_bar/player_bar_transcription.h"
#include "domain/transcription/recording/refinement_picker.h"
#include "domain/transcription/voice_memo/voice_memo_transcribe_providers.h"
#include "domain/settings/providers/selected_language.h"

#include <QTest>

using namespace corvella;
using PressOutcome = PlayerBarTranscription::PressOutcome;

namespace {

// A picker that records what it was asked and answers as the test says.
class RecordingPicker : public RefinementPicker
{
public:
    QStringList languages;
    QList<std::optional<QString>> styles;
    std::optional<RefinementChoices> answer;

    QCoro::Task<std::optional<RefinementChoices>> pickForTranscription(QString language,
                                                                       std::optional<QString> styleId) override
    {
        languages << language;
        styles << styleId;
        co_return answer;
    }
};

Note noteWith(const QString &id, const QString &language, std::optional<QString> mode, std::optional<QString> styleId)
{
    NoteFields fields;
    fields.id = id;
    fields.userId = QStringLiteral("user");
    fields.language = language;
    fields.transcriptionMode = std::move(mode);
    fields.styleId = std::move(styleId);
    return Note(std::move(fields));
}

} // namespace

// The bar's part in a note's transcription: the one-at-a-time rule, the picker and what it starts with, and
// marking the recording done once.
class TestPlayerBarTranscription : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<BarWorld> m_world;
    RecordingPicker *m_picker = nullptr;

private slots:
    void init()
    {
        m_world = std::make_unique<BarWorld>();
        m_world->scope.overrideWith(refinementPickerProvider, [this](ProviderScope &) {
            auto picker = std::make_unique<RecordingPicker>();
            m_picker = picker.get();
            return std::unique_ptr<RefinementPicker>(std::move(picker));
        });
        m_world->scope.read(refinementPickerProvider);
    }
    void cleanup()
    {
        m_picker = nullptr;
        m_world.reset();
    }

    void anotherNoteHoldsTheTurn()
    {
        // GIVEN note A transcribing
        QVERIFY(m_world->scope.read(activeVoiceMemoTranscribeNoteIdProvider).claim(QStringLiteral("note-a")));
        PlayerBarTranscription b(m_world->scope, QStringLiteral("note-b"));

        // WHEN transcribe is pressed on note B
        const PressOutcome outcome = awaitTask(b.transcribePressed(noteWith(QStringLiteral("note-b"), "ENGLISH", std::nullopt, std::nullopt)));

        // THEN nothing starts and nobody was asked
        QCOMPARE(outcome, PressOutcome::anotherInProgress);
        QVERIFY(m_picker->languages.isEmpty());
        QCOMPARE(b.state().step, voice_memo_transcribe::VoiceMemoTranscribeStep::idle);
    }

    void thePickerStartsFromTheNote_data()
    {
        QTest::addColumn<QString>("noteLanguage");
        QTest::addColumn<QString>("asked");
        QTest::newRow("the note's language") << "ENGLISH" << "ENGLISH";
        QTest::newRow("Burmese takes the app's choice") << "NONE" << "JAPANESE";
        QTest::newRow("none takes the app's choice") << "" << "JAPANESE";
    }
    void thePickerStartsFromTheNote()
    {
        QFETCH(QString, noteLanguage);
        QFETCH(QString, asked);
        setSelectedLanguage(m_world->scope, QStringLiteral("JAPANESE"));
        PlayerBarTranscription bar(m_world->scope, QStringLiteral("note-c"));

        // WHEN a simple-mode note is pressed and the picker is dismissed
        const PressOutcome outcome = awaitTask(bar.transcribePressed(
            noteWith(QStringLiteral("note-c"), noteLanguage, QStringLiteral("simple"), QStringLiteral("style-7"))));

        // THEN the picker was asked with the language and the note's style, and nothing started
        QCOMPARE(m_picker->languages, QStringList{asked});
        QCOMPARE(m_picker->styles.value(0), std::optional<QString>(QStringLiteral("style-7")));
        QCOMPARE(outcome, PressOutcome::dismissed);
        QCOMPARE(bar.state().step, voice_memo_transcribe::VoiceMemoTranscribeStep::idle);
        QVERIFY(!m_world->scope.read(activeVoiceMemoTranscribeNoteIdProvider).noteId());
    }

    void summaryModeAsksNothing()
    {
        PlayerBarTranscription bar(m_world->scope, QStringLiteral("note-d"));
        const PressOutcome outcome = awaitTask(bar.transcribePressed(
            noteWith(QStringLiteral("note-d"), "ENGLISH", QStringLiteral("summary"), std::nullopt)));
        QCOMPARE(outcome, PressOutcome::started);
        QVERIFY(m_picker->languages.isEmpty());
    }

    void marksTheRecordingDoneOnce()
    {
        // GIVEN a note with text whose recording is still marked processing
        const QString noteId = PlayerFixture::newNoteId();
        m_world->storeRecording(noteId, 30);
        awaitTask(m_world->store->setTranscriptStatus(noteId, QStringLiteral("processing")));
        PlayerBarTranscription bar(m_world->scope, noteId);

        // WHEN the bar settles with text and nothing running, several times over
        bar.barChanged(false, true, QStringLiteral("processing"));
        bar.barChanged(false, true, QStringLiteral("processing"));
        QVERIFY(bar.markedDone());
        const auto status = [&] {
            const std::optional<LocalAudioEntry> entry = awaitTask(m_world->store->get(noteId));
            return entry ? entry->transcriptStatus : QString();
        };
        QTRY_COMPARE(status(), QStringLiteral("done"));

        // THEN a later change of the status is not overwritten by the same bar
        awaitTask(m_world->store->setTranscriptStatus(noteId, QStringLiteral("processing")));
        bar.barChanged(false, true, QStringLiteral("processing"));
        QTest::qWait(50);
        QCOMPARE(status(), QStringLiteral("processing"));
    }

    void noTickerWithoutARun()
    {
        PlayerBarTranscription bar(m_world->scope, QStringLiteral("note-f"));
        bar.barChanged(true, false, QStringLiteral("processing"));
        // No start is known for a run this bar does not see: nothing ticks.
        QVERIFY(!bar.tickerRunning());
        bar.barChanged(false, false, QString());
        QVERIFY(!bar.tickerRunning());
    }
};

QTEST_GUILESS_MAIN(TestPlayerBarTranscription)
#include "tst_player_bar_transcription.moc"
