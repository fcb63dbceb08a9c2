/*
 * Checks the past-conversations list from its text rules up to the live model. The rule tests feed
 * hand-made sessions and a fixed "now" into translate_history and compare headings, meta lines and
 * reopen locations. The last test signs in against a local backend, creates two conversations
 * through the translate-turn function, then attaches TranslateHistoryModel and follows its phase
 * and rows through deletes, a storage fault and a failed load. Its steps build on each other: what
 * one delete leaves on the server is the starting point of the next.
 */
#include "await_task.h"
#include "backend_client/backend_client.h"
#include "backend_fixture.h"
#include "core/l10n/app_localizations.h"
#include "core/l10n/current_app_locale.h"
#include "core/session/session_providers.h"
#include "domain/translate/data/translate_sessions_notifier.h"
#include "features/translate/qml/translate_history_model.h"
#include "features/translate/qml/translate_history_rules.h"
#include "providers/provider_scope.h"
#include "signed_in_client.h"

#include <QTest>

using namespace corvella;

namespace {

// A fixed afternoon instead of the real clock, so "Today" and "Yesterday" mean the same dates on
// whatever day the tests run.
const QDateTime kHistoryNow(QDate(2026, 3, 5), QTime(14, 30));

// Creation and update time are set alike and no title is given, so a test that needs a title or
// two different times must set them itself.
TranslateSession historySession(const QString &id, const QDateTime &updated, int turns = 2)
{
    TranslateSession session;
    session.id = id;
    session.langA = QStringLiteral("my");
    session.langB = QStringLiteral("th");
    session.turnCount = turns;
    session.updatedAt = updated;
    session.createdAt = updated;
    return session;
}

// Flattens headings and rows into one list, a heading as its text and a row as "row a", so a
// single comparison checks both the grouping and the order.
QStringList headingsOf(const QList<TranslateHistoryItem> &items)
{
    QStringList headings;
    for (const TranslateHistoryItem &item : items)
        headings << (item.heading ? item.text : QStringLiteral("row ") + item.id);
    return headings;
}

QStringList shownIds(TranslateHistoryModel &model)
{
    QStringList ids;
    for (const TranslateHistoryItem &item : model.rows()->rows())
        if (!item.heading)
            ids << item.id;
    return ids;
}

} // namespace

// The past-conversations list: its day headings and rows, which ids may reopen a conversation, and the list
// over the stand-in backend with a swipe deleting a conversation, or bringing it back when storage fails.
class TestTranslateHistory : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { setCurrentAppLocale(QStringLiteral("en")); }

    void dayLabels_data()
    {
        QTest::addColumn<QDateTime>("time");
        QTest::addColumn<QString>("label");
        QTest::newRow("just after midnight") << QDateTime(kHistoryNow.date(), QTime(0, 5)) << "Today";
        QTest::newRow("last minute of yesterday") << QDateTime(kHistoryNow.date().addDays(-1), QTime(23, 59)) << "Yesterday";
        QTest::newRow("earlier this year") << QDateTime(QDate(2026, 1, 9), QTime(9, 0)) << "Jan 9";
        // The label leaves the year out, which is why days of different years can end up with the
        // same text.
        QTest::newRow("another year, no year shown") << QDateTime(QDate(2024, 3, 3), QTime(9, 0)) << "Mar 3";
        QTest::newRow("a later day") << QDateTime(kHistoryNow.date().addDays(2), QTime(9, 0)) << "Mar 7";
    }
    void dayLabels()
    {
        QFETCH(QDateTime, time);
        QFETCH(QString, label);
        QCOMPARE(translate_history::dayLabel(time, kHistoryNow, l10nForCurrentLocale()), label);
    }

    // Grouping compares label text, not dates. Session c is from 9 January 2026 and d from 9
    // January 2025, both read "Jan 9", and so one heading covers both rows.
    void headingsGroupNeighboursOfOneDayText()
    {
        const QList<TranslateSession> sessions{
            historySession("a", kHistoryNow.addSecs(-60)),
            historySession("b", QDateTime(kHistoryNow.date(), QTime(0, 5))),
            historySession("c", QDateTime(QDate(2026, 1, 9), QTime(9, 0))),
            historySession("d", QDateTime(QDate(2025, 1, 9), QTime(9, 0))),
        };
        const QList<TranslateHistoryItem> items = translate_history::items(sessions, kHistoryNow, l10nForCurrentLocale());
        // The extra parentheses around the braced list are needed: without them the preprocessor
        // would split its commas into further QCOMPARE arguments.
        QCOMPARE(headingsOf(items), (QStringList{"Today", "row a", "row b", "Jan 9", "row c", "row d"}));
    }

    void aRowSaysItsLanguagesTimeAndTurns()
    {
        TranslateSession session = historySession("a", QDateTime(kHistoryNow.date(), QTime(9, 5)), 1);
        session.noteId = QStringLiteral("n1");
        const AppLocalizations &l10n = l10nForCurrentLocale();
        QCOMPARE(translate_history::metaLine(session, l10n), QStringLiteral("🇲🇲 ⇄ 🇹🇭  9:05 AM · 1 turn"));
        session.turnCount = 0;
        QVERIFY(translate_history::metaLine(session, l10n).endsWith(QStringLiteral(" · 0 turns")));
        // last() skips the day heading that items() puts before the row.
        const TranslateHistoryItem row = translate_history::items({session}, kHistoryNow, l10n).last();
        QVERIFY(row.savedAsNote);
        // The session has no title, and the row's text stays empty rather than taking some filler.
        QCOMPARE(row.text, QString());
    }

    void onlyUuidsReopen_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("location");
        QTest::newRow("uuid") << "0f8fad5b-d9cb-469f-a165-70867728950e" << "/translate?session=0f8fad5b-d9cb-469f-a165-70867728950e";
        QTest::newRow("query injection") << "x&voice=1" << "";
        QTest::newRow("path") << "../settings" << "";
        // This is the four-letter text "null", not a null string.
        QTest::newRow("missing id") << "null" << "";
    }
    void onlyUuidsReopen()
    {
        QFETCH(QString, id);
        QFETCH(QString, location);
        // A refused id gives no location at all; value_or turns that into the empty text the table
        // uses.
        QCOMPARE(translate_history::sessionLocation(id).value_or(QString()), location);
    }

    void theListOverTheStandIn()
    {
        // GIVEN Ada with two conversations
        test::BackendFixture backend;
        QVERIFY(backend.start());
        ProviderScope scope;
        const BackendClientOptions options = test::standInClientOptions(backend);
        // The override comes before the first read, so the client read below is the one built for
        // the local backend. The options are captured by copy because scope is declared first and
        // outlives them.
        scope.overrideWith(supabaseClientProvider, [options](ProviderScope &) { return std::make_unique<BackendClient>(options); });
        BackendClient &client = scope.read(supabaseClientProvider);
        awaitTask(client.initialize());
        const QString userId = test::signInWithEmailCode(client, backend, QStringLiteral("ada@example.com"));
        QVERIFY(!userId.isEmpty());
        // The "audio" is simply the words as base64 text, not a sound clip. No session id is sent,
        // so two calls give two conversations. std::get throws if the answer is not JSON, which
        // fails the test.
        const auto say = [&](const QString &words) {
            const QJsonObject body{{"requestId", test::newId()}, {"myLang", "my"}, {"theirLang", "th"}, {"langA", "my"},
                                   {"langB", "th"}, {"expected", "a"}, {"speaker", "female"},
                                   {"audio", QString::fromLatin1(words.toUtf8().toBase64())}, {"mimeType", "audio/mp4"}, {"durationS", 1}};
            FunctionInvokeOptions invoke;
            invoke.body = body;
            return std::get<QJsonValue>(awaitTask(client.functions().invoke(QStringLiteral("translate-turn"), invoke)).data)
                .toObject().value("sessionId").toString();
        };
        const QString older = say(QStringLiteral("good morning"));
        const QString newer = say(QStringLiteral("where is the station"));

        TranslateHistoryModel model;
        model.attachTo(scope);
        QTRY_COMPARE(model.phase(), QStringLiteral("list"));
        // The conversation updated last comes first.
        QCOMPARE(shownIds(model), (QStringList{newer, older}));
        QCOMPARE(model.rows()->rows().first().text, QStringLiteral("Today"));

        // WHEN storage fails during a swipe THEN the row goes at once and comes back with the reload
        QVERIFY(backend.injectFault(QJsonObject{{"storage", "object/list/translate-audio"}, {"status", 500}}));
        model.remove(newer);
        // Compared without waiting, which proves that remove() hides the row before the server has
        // answered; the QTRY after it waits for the row to return.
        QCOMPARE(shownIds(model), (QStringList{older}));
        QTRY_COMPARE(shownIds(model), (QStringList{newer, older}));

        // WHEN the swipe goes through THEN the conversation is gone for good
        model.remove(older);
        QCOMPARE(shownIds(model), (QStringList{newer}));
        // Asks the server directly with the service key, since a row missing from the model does
        // not prove that the conversation was deleted.
        QTRY_COMPARE(backend.request("GET", "/rest/v1/translate_sessions?select=id&id=eq." + older, {}, backend.serviceKey()).array().size(), 0);
        // Waits until the provider itself holds one session, so the next comparison does not rest
        // on the hidden row alone.
        QTRY_COMPARE(scope.read(translateSessionsProvider).state().value->size(), 1);
        QCOMPARE(shownIds(model), (QStringList{newer}));

        // AND the last one deleted leaves the empty view
        model.remove(newer);
        QTRY_COMPARE(scope.read(translateSessionsProvider).state().value->size(), 0);
        // The list can be empty while a load is still running, so the phase is compared once
        // loading has ended.
        QTRY_VERIFY(!scope.read(translateSessionsProvider).state().isLoading());
        QCOMPARE(model.phase(), QStringLiteral("empty"));

        // AND a failed load shows the failure view
        QVERIFY(backend.injectFault(QJsonObject{{"table", "translate_sessions"}, {"status", 500}}));
        model.reload();
        QTRY_COMPARE(model.phase(), QStringLiteral("failed"));
    }
};

QTEST_MAIN(TestTranslateHistory)
#include "tst_translate_history.moc"
