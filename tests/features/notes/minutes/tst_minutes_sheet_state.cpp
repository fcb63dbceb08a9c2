/*
 * Drives a minutes sheet state through opening, typing, closing, resetting and copying, and checks
 * what it shows, saves and logs. Before each test a new provider scope is built in which the share
 * target, the analytics client and the save queue are replaced. Text goes from the state into the
 * queue, which calls a fake save that logs each save once when it starts and once when it
 * finishes; comparing the two logs shows which texts were skipped and which landed last. The scope
 * owns the fakes, so the raw pointers to them hold only until cleanup.
 */
#include "analytics/fake_analytics_client.h"
#include "core/l10n/current_app_locale.h"
#include "core/providers/platform_providers.h"
#include "features/notes/minutes/minutes_save_queue.h"
#include "features/notes/minutes/minutes_sheet_state.h"
#include "providers/provider_scope.h"
#include "share_target/fake_share_target.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>
#include <QCoroTimer>

using namespace corvella;

// The minutes sheet's text and its saves: what opening shows, when an edit is saved and what is stored, the
// order of saves against a slow server, reset, copy and the event.
class TestMinutesSheetState : public QObject
{
    Q_OBJECT

    struct Saved
    {
        QString noteId;
        std::optional<QString> text;
    };

    std::unique_ptr<ProviderScope> m_scope;
    // Set inside the provider factories in init and owned by m_scope; both pointers dangle once
    // cleanup has reset the scope.
    FakeShareTarget *m_target = nullptr;
    FakeAnalyticsClient *m_analytics = nullptr;
    // A save is added here when it begins and to m_finished when it ends. An empty m_started
    // therefore proves that no save was even attempted.
    QList<Saved> m_started;
    QList<Saved> m_finished;
    std::chrono::milliseconds m_saveTime{0};

    static Note note(const QJsonObject &columns = {})
    {
        QJsonObject row{{"id", "n1"}, {"user_id", "u1"}, {"title", "Weekly sync"}, {"category", "meeting"},
                        {"created_at", "2026-05-12T12:00:00Z"}, {"updated_at", "2026-05-12T12:00:00Z"},
                        {"extractions", QJsonObject{{"decisions", QJsonArray{"Ship on Friday"}}}}};
        // Inserting an existing key replaces its value, so a test passes just the columns that
        // matter to it, such as minutes_text.
        for (auto it = columns.begin(); it != columns.end(); ++it)
            row.insert(it.key(), it.value());
        return Note::fromJson(row);
    }

    // A save that takes m_saveTime, so that later edits queue behind it.
    QCoro::Task<> fakeSave(QString id, std::optional<QString> text)
    {
        m_started.append({id, text});
        // With a zero time there is no suspension, and the save starts and finishes in one go.
        if (m_saveTime.count() > 0) {
            QCoro::Task<> waiting = QCoro::sleepFor(m_saveTime);
            co_await std::move(waiting);
        }
        m_finished.append({id, text});
    }

    MinutesSaveQueue &queue() { return m_scope->read(minutesSaveQueueProvider); }

    // Runs the event loop until the queue is idle, for at most 5 seconds. It gives false on a
    // timeout, so callers wrap it in QVERIFY. An already idle queue returns at once, so the save
    // must have been queued before this is called.
    bool waitForSaves() { return QTest::qWaitFor([&] { return queue().idle(); }, 5000); }

    QVariantMap lastEvent() const
    {
        // Searches from the newest call backwards, past events with other names. If the event was
        // never logged the result is an empty map, which makes the caller's comparison fail.
        for (qsizetype i = m_analytics->calls.size() - 1; i >= 0; --i) {
            if (m_analytics->calls.at(i).name == QLatin1String("summary_minutes_shared"))
                return m_analytics->calls.at(i).parameters;
        }
        return {};
    }

private slots:
    void init()
    {
        // Later checks compare English text such as "Copied to clipboard", so the language must
        // not depend on the machine.
        setCurrentAppLocale(QStringLiteral("en"));
        m_started.clear();
        m_finished.clear();
        m_saveTime = std::chrono::milliseconds(0);
        m_scope = std::make_unique<ProviderScope>();
        m_scope->overrideWith(shareTargetProvider, [this](ProviderScope &) {
            auto target = std::make_unique<FakeShareTarget>();
            // The pointer is taken before the unique_ptr is handed to the scope; afterwards it is
            // the test's one way to look into the fake.
            m_target = target.get();
            return target;
        });
        m_scope->overrideWith(analyticsClientProvider, [this](ProviderScope &) {
            auto analytics = std::make_unique<FakeAnalyticsClient>();
            m_analytics = analytics.get();
            return analytics;
        });
        m_scope->overrideWith(minutesSaveQueueProvider, [this](ProviderScope &) {
            return std::make_unique<MinutesSaveQueue>(
                [this](QString id, std::optional<QString> text) { return fakeSave(std::move(id), std::move(text)); });
        });
        // Reading the two providers runs their factories, which is what sets m_target and
        // m_analytics. Without these reads a test could use a null or outdated pointer.
        m_scope->read(shareTargetProvider);
        m_scope->read(analyticsClientProvider);
    }

    void cleanup() { m_scope.reset(); }

    void openingShowsStoredMinutesElseTheGeneratedText_data()
    {
        QTest::addColumn<QJsonValue>("stored");
        QTest::addColumn<bool>("edited");
        QTest::newRow("none stored") << QJsonValue() << false;
        // Stored text of white space alone counts as no stored minutes, so the generated text is
        // shown and edited() is false.
        QTest::newRow("blank stored") << QJsonValue("  \n") << false;
        QTest::newRow("edited minutes stored") << QJsonValue("My minutes") << true;
    }
    void openingShowsStoredMinutesElseTheGeneratedText()
    {
        QFETCH(QJsonValue, stored);
        QFETCH(bool, edited);
        MinutesSheetState state;
        state.open(m_scope.get(), note({{"minutes_text", stored}}), QStringLiteral("share_sheet"));
        QCOMPARE(state.edited(), edited);
        QCOMPARE(state.text(), edited ? stored.toString() : state.generatedText());
        QVERIFY(state.generatedText().startsWith(QStringLiteral("Weekly sync")));

        // Opening and closing without typing saves nothing
        state.close();
        // Lets the event loop run for a moment, so that a save set off by close would show up in
        // m_started.
        QTest::qWait(50);
        QVERIFY(m_started.isEmpty());
    }

    void anEditIsSavedAfterThePause()
    {
        MinutesSheetState state;
        state.open(m_scope.get(), note(), QStringLiteral("summary_card"));
        state.edit(QStringLiteral("M"));
        state.edit(QStringLiteral("Mi"));
        // The pause before a save is longer than 500 ms: nothing has started by now, and the save
        // then has 3 more seconds to begin. Two edits lead to one save, holding "Mi"; "M" is never
        // sent by itself.
        QTest::qWait(500);
        QVERIFY(m_started.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(m_started.size(), 1, 3000);
        QCOMPARE(m_started.first().noteId, QStringLiteral("n1"));
        QCOMPARE(m_started.first().text, std::optional<QString>(QStringLiteral("Mi")));
        QVERIFY(state.edited());
    }

    void closingRightAfterAKeySavesIt_data()
    {
        QTest::addColumn<bool>("closeFirst");
        QTest::newRow("closed, then gone") << true;
        QTest::newRow("gone with its sheet") << false;
    }
    void closingRightAfterAKeySavesIt()
    {
        QFETCH(bool, closeFirst);
        auto state = std::make_unique<MinutesSheetState>();
        state->open(m_scope.get(), note(), QStringLiteral("share_sheet"));
        state->edit(QStringLiteral("Last words"));
        // 100 ms is well inside the pause, since the test above finds no save after 500 ms. The
        // save must therefore come from close or from the destructor, not from the timer.
        QTest::qWait(100);
        if (closeFirst)
            state->close();
        // The queue lives in m_scope and outlives the state, so a save handed over during
        // destruction can still finish. In the "closed, then gone" row, one finished save also
        // shows that the destructor doesn't save a second time.
        state.reset();
        QVERIFY(waitForSaves());
        QCOMPARE(m_finished.size(), 1);
        QCOMPARE(m_finished.first().text, std::optional<QString>(QStringLiteral("Last words")));
    }

    void blankOrTheGeneratedTextStoresNone_data()
    {
        QTest::addColumn<bool>("blank");
        QTest::newRow("cleared field") << true;
        QTest::newRow("generated text typed back") << false;
    }
    void blankOrTheGeneratedTextStoresNone()
    {
        QFETCH(bool, blank);
        MinutesSheetState state;
        // Starting from a stored edit makes storing none a real change that has to be saved.
        state.open(m_scope.get(), note({{"minutes_text", "Old edit"}}), QStringLiteral("share_sheet"));
        state.edit(blank ? QStringLiteral("  ") : state.generatedText());
        state.flush();
        QVERIFY(waitForSaves());
        QCOMPARE(m_finished.size(), 1);
        // A blank field or the generated text is saved as nullopt, not as a string, so the note
        // counts as unedited again.
        QCOMPARE(m_finished.first().text, std::nullopt);
        QVERIFY(!state.edited());
    }

    void withASlowServerTheLastTextWins()
    {
        // GIVEN saves that each take 300 ms
        m_saveTime = std::chrono::milliseconds(300);
        MinutesSheetState state;
        state.open(m_scope.get(), note(), QStringLiteral("share_sheet"));

        // WHEN three texts are flushed while the first save still runs
        for (const QString &text : {QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")}) {
            // The loop never returns to the event loop, so all three flushes happen within the
            // first save's 300 ms. "one" starts at once, "two" waits, and "three" takes the place
            // of "two", which gives two saves instead of three.
            state.edit(text);
            state.flush();
        }

        // THEN the saves ran one after another, the middle one skipped, and the newest text landed last
        QVERIFY(waitForSaves());
        QCOMPARE(m_started.size(), 2);
        QCOMPARE(m_finished.size(), 2);
        QCOMPARE(m_finished.first().text, std::optional<QString>(QStringLiteral("one")));
        QCOMPARE(m_finished.last().text, std::optional<QString>(QStringLiteral("three")));
    }

    void resetClearsTheStoredMinutesAndIsCounted()
    {
        MinutesSheetState state;
        // The spy is attached before open, so the two signals expected below cover open and reset
        // together.
        QSignalSpy replaced(&state, &MinutesSheetState::textReplaced);
        state.open(m_scope.get(), note({{"minutes_text", "Old edit"}}), QStringLiteral("summary_card"));
        state.reset();
        QCOMPARE(state.text(), state.generatedText());
        QCOMPARE(replaced.size(), 2);
        QVERIFY(!state.edited());
        QVERIFY(waitForSaves());
        QCOMPARE(m_finished.size(), 1);
        QCOMPARE(m_finished.first().text, std::nullopt);
        // The event carries the state after the reset, hence edited is false although the note had
        // an edit when it was opened.
        QCOMPARE(lastEvent(), (QVariantMap{{"grouped", false}, {"source", "summary_card"}, {"action", "reset"}, {"edited", false}}));
    }

    void copyPutsTheTextOnTheClipboardAndCloses()
    {
        MinutesSheetState state;
        QSignalSpy closing(&state, &MinutesSheetState::closeRequested);
        QSignalSpy messages(&state, &MinutesSheetState::message);
        state.open(m_scope.get(), note(), QStringLiteral("share_sheet"));
        state.edit(QStringLiteral("Edited minutes"));
        state.copy();
        QCOMPARE(m_target->copied, QStringList{"Edited minutes"});
        QCOMPARE(closing.size(), 1);
        QCOMPARE(messages.first().at(1).toString(), QStringLiteral("Copied to clipboard"));
        QCOMPARE(lastEvent(), (QVariantMap{{"grouped", false}, {"source", "share_sheet"}, {"action", "copy"}, {"edited", true}}));
        // The test never flushes the edit itself, so copy has to have handed it to the queue by
        // this point.
        QVERIFY(waitForSaves());
        QCOMPARE(m_finished.first().text, std::optional<QString>(QStringLiteral("Edited minutes")));
    }
};

QTEST_MAIN(TestMinutesSheetState)
#include "tst_minutes_sheet_state.moc"
