#include "await_task.h"
#include "domain/who_spoke/speaker_name_suggestions.h"

#include <QCoroTimer>
#include <QJsonObject>
#include <QTest>

#include <chrono>

using namespace corvella;
using namespace std::chrono_literals;

namespace {

// The backend's suggestion and the list's refresh, counted; the suggestion takes a moment and fails (no list)
// while the test says so.
class CountedSuggestionCalls final : public NameSuggestionCalls
{
public:
    bool failing = false;
    QStringList asked;
    QStringList refreshed;

    QCoro::Task<std::optional<QJsonArray>> whoSpokeNames(QString noteId) override
    {
        asked << noteId;
        co_await QCoro::sleepFor(10ms);
        if (failing)
            co_return std::nullopt;
        co_return QJsonArray{QJsonObject{{"label", "Voice 1"}, {"name", "Maya"}}};
    }
    QCoro::Task<> refresh(QString noteId) override
    {
        refreshed << noteId;
        co_return;
    }
};

QJsonObject suggestionCard(const QString &status, int voices, bool suggested)
{
    QJsonArray list;
    for (int i = 1; i <= voices; ++i)
        list.append(QJsonObject{{"label", QStringLiteral("Voice %1").arg(i)}, {"ms", 30000}});
    QJsonObject card{{"status", status}, {"voices", list}};
    if (suggested)
        card.insert("names_suggested_at", "2026-05-01T10:00:00Z");
    return card;
}

Note suggestionNote(const QString &id, const QJsonObject &card)
{
    return Note(NoteFields{.id = id, .whoSpoke = card});
}

} // namespace

// The backend is asked for a note's speaker names once per run, and only for a finished analysis of two voices
// or more that had no suggestions yet.
class TestSpeakerNameSuggestions : public QObject
{
    Q_OBJECT

private slots:
    void asksOnlyWhereNamesAreMissing_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("voices");
        QTest::addColumn<bool>("suggested");
        QTest::addColumn<int>("requests");
        QTest::newRow("done, two voices") << "done" << 2 << false << 1;
        QTest::newRow("one voice") << "done" << 1 << false << 0;
        QTest::newRow("names already suggested") << "done" << 3 << true << 0;
        QTest::newRow("queued") << "queued" << 2 << false << 0;
        QTest::newRow("running") << "running" << 2 << false << 0;
        QTest::newRow("failed") << "failed" << 2 << false << 0;
    }

    void asksOnlyWhereNamesAreMissing()
    {
        QFETCH(QString, status);
        QFETCH(int, voices);
        QFETCH(bool, suggested);
        auto calls = std::make_shared<CountedSuggestionCalls>();
        SpeakerNameSuggestions suggestions(calls);
        awaitTask(suggestions.suggest(suggestionNote("n1", suggestionCard(status, voices, suggested))));
        QTEST(int(calls->asked.size()), "requests");
        QCOMPARE(calls->refreshed, calls->asked);
    }

    void aNoteWithoutCardIsNeverAsked()
    {
        auto calls = std::make_shared<CountedSuggestionCalls>();
        SpeakerNameSuggestions suggestions(calls);
        awaitTask(suggestions.suggest(Note(NoteFields{.id = "n1"})));
        QVERIFY(calls->asked.isEmpty());
    }

    void twoCallsInOneTurnMakeOneRequest()
    {
        // GIVEN a note the transcript and the who-spoke sheet both ask about before either answer comes
        auto calls = std::make_shared<CountedSuggestionCalls>();
        SpeakerNameSuggestions suggestions(calls);
        const Note note = suggestionNote("n1", suggestionCard("done", 2, false));
        suggestions.maybeSuggestNames(note);
        suggestions.maybeSuggestNames(note);

        // WHEN the answer has come THEN one request went out and the note was read back once
        QTRY_COMPARE(calls->refreshed.size(), 1);
        QCOMPARE(calls->asked, QStringList{"n1"});
        // AND another note is asked on its own
        awaitTask(suggestions.suggest(suggestionNote("n2", suggestionCard("done", 2, false))));
        QCOMPARE(calls->asked, (QStringList{"n1", "n2"}));
    }

    void aFailedRequestIsNotRepeatedInTheSameRun()
    {
        // GIVEN a first request that fails
        auto calls = std::make_shared<CountedSuggestionCalls>();
        calls->failing = true;
        SpeakerNameSuggestions suggestions(calls);
        const Note note = suggestionNote("n1", suggestionCard("done", 2, false));
        awaitTask(suggestions.suggest(note));

        // THEN nothing is read back, WHEN asked again with the backend back THEN still one request in total
        QVERIFY(calls->refreshed.isEmpty());
        calls->failing = false;
        awaitTask(suggestions.suggest(note));
        QCOMPARE(calls->asked.size(), 1);
        QVERIFY(calls->refreshed.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestSpeakerNameSuggestions)
#include "tst_speaker_name_suggestions.moc"
