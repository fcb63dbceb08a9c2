/*
 * Checks search by meaning over HTTP: notes are created as one of two users, optionally given a
 * stored vector through the embed call, then searched for, and the ids, order and scores of the
 * hits are compared. A note without a stored vector is matched by its own words; once one is
 * stored, that vector is used instead. Both users often hold notes with the same words, so a leak
 * between them would add or swap an id. Before each test the shared backend is reset and both
 * users sign in again.
 */
#include "backend_fixture.h"
#include "speech/text_rules.h"

#include <QJsonArray>
#include <QStringList>
#include <QTest>

using corvella::backend::embeddingOf;
using corvella::test::BackendFixture;

namespace {

using Headers = QList<QPair<QByteArray, QByteArray>>;

// Scores two texts in the test process with the backend's own embeddingOf(). The vectors have
// length one for texts with words, so the sum of products is their cosine, and 1 means the same
// direction.
double similarity(const QString &a, const QString &b)
{
    const QJsonArray x = embeddingOf(a);
    const QJsonArray y = embeddingOf(b);
    double sum = 0;
    for (qsizetype i = 0; i < x.size(); ++i)
        sum += x.at(i).toDouble() * y.at(i).toDouble();
    return sum;
}

// Keeps the order of the hits, so comparing with a list checks the ranking as well as the members.
QStringList idsOf(const QJsonArray &results)
{
    QStringList ids;
    for (const QJsonValue &hit : results)
        ids << hit.toObject().value("id").toString();
    return ids;
}

} // namespace

// The stand-in's search by meaning: the caller's notes ranked by how close their vectors lie to the query's,
// never another user's note or vector.
class TestBackendSearch : public QObject
{
    Q_OBJECT

    struct User {
        QString token;
    };

    BackendFixture m_backend;
    User m_alice;
    User m_bob;

    // Returns the new note's id, or an empty string if the creation failed. The Prefer header
    // makes the server send the created row back; the id is read from it.
    QString createNote(const User &user, const QString &title, const QString &text = {})
    {
        const auto reply = m_backend.requestJson("POST", "/rest/v1/notes",
                                                 QJsonObject{{"title", title}, {"original_text", text}, {"refined_text", text}},
                                                 user.token, Headers{{"Prefer", "return=representation"}});
        return reply.array().first().toObject().value("id").toString();
    }

    // Takes a JSON value, not a string, so that requestShapes() can send a number.
    BackendFixture::Reply search(const User &user, const QJsonValue &query)
    {
        return m_backend.requestJson("POST", "/functions/v1/search", QJsonObject{{"query", query}}, user.token);
    }

    // A refused search gives an empty array, just like a search without hits; call search() where
    // the status matters.
    QJsonArray results(const User &user, const QString &query)
    {
        const auto reply = search(user, query);
        if (reply.status != 200)
            return {};
        return reply.object().value("results").toArray();
    }

    // Asks the server to compute a vector from the text and store it for the note. The text need
    // not match the note's own words, and the tests use that to tell a stored vector from the
    // note.
    int embed(const User &user, const QString &noteId, const QString &text)
    {
        return m_backend.requestJson("POST", "/functions/v1/embed", QJsonObject{{"text", text}, {"noteId", noteId}}, user.token).status;
    }

private slots:
    void initTestCase() { QVERIFY(m_backend.start()); }

    void init()
    {
        QVERIFY(m_backend.reset());
        m_alice.token = m_backend.signInWithCode("alice@example.com");
        m_bob.token = m_backend.signInWithCode("bob@example.com");
        QVERIFY(!m_alice.token.isEmpty() && !m_bob.token.isEmpty());
    }

    // GIVEN Alice's and Bob's notes with the same words WHEN Alice searches THEN only her note is found, with
    // every field of a hit.
    void findsTheCallersNoteByMeaning()
    {
        const QString budget = createNote(m_alice, "Budget review with the finance team", "We went through the quarterly numbers.");
        const QString holiday = createNote(m_alice, "Holiday trip booked");
        const QString bobs = createNote(m_bob, "Budget review with the finance team", "We went through the quarterly numbers.");
        QVERIFY(!budget.isEmpty() && !holiday.isEmpty() && !bobs.isEmpty());

        const QJsonArray hits = results(m_alice, "finance budget");
        // An exact list rules out both the holiday note, which shares no word with the query, and
        // Bob's identical note.
        QCOMPARE(idsOf(hits), QStringList{budget});
        const QJsonObject hit = hits.first().toObject();
        QCOMPARE(hit.value("title").toString(), QStringLiteral("Budget review with the finance team"));
        QCOMPARE(hit.value("original_text").toString(), QStringLiteral("We went through the quarterly numbers."));
        QCOMPARE(hit.value("refined_text").toString(), QStringLiteral("We went through the quarterly numbers."));
        QVERIFY(hit.contains("summary"));
        QCOMPARE(hit.value("match_type").toString(), QStringLiteral("semantic"));
        const double score = hit.value("similarity").toDouble();
        // 0.2 is the lowest score search returns, and two vectors of length one cannot score above
        // 1.
        QVERIFY2(score >= 0.2 && score <= 1.0, qPrintable(QString::number(score)));

        // The same query from Bob finds his own copy, so his note was searchable and was kept from
        // Alice by ownership.
        QCOMPARE(idsOf(results(m_bob, "finance budget")), QStringList{bobs});
    }

    // A stored vector stands for its note; a vector refused for another user's note is never stored.
    void storedVectorsAreTheOwnersOnly()
    {
        const QString alices = createNote(m_alice, "Holiday trip booked");
        const QString bobs = createNote(m_bob, "Holiday trip booked");
        // The title speaks of a holiday and the vector of a budget, so the query that finds the
        // note shows which of them was used.
        QCOMPARE(embed(m_alice, alices, "finance budget planning"), 200);
        QCOMPARE(embed(m_alice, bobs, "finance budget planning"), 403);
        QCOMPARE(embed(m_bob, alices, "garden tomatoes"), 403);

        QCOMPARE(idsOf(results(m_alice, "finance budget")), QStringList{alices});
        // The stored vector replaces the title's words and is not added to them.
        QVERIFY(results(m_alice, "holiday trip").isEmpty());
        QVERIFY(results(m_bob, "finance budget").isEmpty());
        // Bob's note still answers to its title, which shows that the vector refused with 403 was
        // not kept.
        QCOMPARE(idsOf(results(m_bob, "holiday trip")), QStringList{bobs});
    }

    // GIVEN Bob's embedded note deleted WHEN Alice writes a note of the same id THEN Bob's vector never stands for
    // it, and Alice's own vector does once she embeds it.
    void aReusedIdNeverCarriesAnotherUsersVector()
    {
        const QString id = createNote(m_bob, "Holiday trip booked");
        QCOMPARE(embed(m_bob, id, "finance budget"), 200);
        QCOMPARE(m_backend.request("DELETE", "/rest/v1/notes?id=eq." + id, {}, m_bob.token).status, 204);
        // The id is sent explicitly, so Alice's note takes the very id that Bob's vector was
        // stored under.
        const auto created = m_backend.requestJson("POST", "/rest/v1/notes", QJsonObject{{"id", id}, {"title", "Holiday trip booked"}},
                                                   m_alice.token);
        QCOMPARE(created.status, 201);

        // The new title has nothing to do with budgets, so a hit here could only come from Bob's
        // old vector.
        QVERIFY(results(m_alice, "finance budget").isEmpty());
        QCOMPARE(idsOf(results(m_alice, "holiday trip")), QStringList{id});
        QCOMPARE(embed(m_alice, id, "finance budget"), 200);
        QCOMPARE(idsOf(results(m_alice, "finance budget")), QStringList{id});
    }

    // Hits come most similar first, at most twenty, none below the threshold.
    void keepsTheClosestAboveTheThreshold()
    {
        // Holds just the query's words, so it should score highest and come first. With the 24
        // notes below there are 25 close matches, five more than search may return.
        const QString exact = createNote(m_alice, "Finance budget");
        for (int i = 0; i < 24; ++i)
            createNote(m_alice, QStringLiteral("Finance budget line %1 of the plan").arg(i));
        // Shares only the word budget with the query; the many other words spread the vector out
        // and pull the score down.
        const QString weakText = "Budget talk, then travel, spending, money, figures, august, year, costs, lunch, "
                                 "morning, beach, garden, tomatoes, walk, market, sunday, quarterly, numbers";
        // Tests the premise before relying on it: if the embedding rules change and lift this text
        // to 0.2 or above, the failure appears here with its cause.
        QVERIFY2(similarity("finance budget", weakText) < 0.2, "the weak note must lie below the threshold");
        const QString weak = createNote(m_alice, weakText);

        const QJsonArray hits = results(m_alice, "finance budget");
        QCOMPARE(hits.size(), 20);
        QCOMPARE(hits.first().toObject().value("id").toString(), exact);
        QVERIFY(!idsOf(hits).contains(weak));
        // Starts above the highest possible score so that the first hit passes. Equal neighbours
        // are allowed, since near-identical notes can tie.
        double previous = 2;
        for (const QJsonValue &hit : hits) {
            const double score = hit.toObject().value("similarity").toDouble();
            QVERIFY(score >= 0.2 && score <= previous);
            previous = score;
        }
    }

    void requestShapes_data()
    {
        QTest::addColumn<QJsonValue>("query");
        QTest::addColumn<int>("status");
        // Punctuation alone leaves no words to match, which is an empty result and not an error.
        QTest::newRow("no words") << QJsonValue(" ?! ") << 200;
        QTest::newRow("empty") << QJsonValue("") << 200;
        QTest::newRow("not text") << QJsonValue(5) << 400;
    }

    // A query without words finds nothing; a query that is not text is refused.
    void requestShapes()
    {
        QFETCH(QJsonValue, query);
        QFETCH(int, status);
        // Gives search something to find, so an empty result comes from the query and not from an
        // empty account.
        createNote(m_alice, "Budget review with the finance team");
        const auto reply = search(m_alice, query);
        QCOMPARE(reply.status, status);
        if (status == 200)
            QVERIFY(reply.object().value("results").toArray().isEmpty());
    }

    void signedOutCallersAreRefused()
    {
        // No token is passed, and the status must be exactly 401, not the 403 used for another
        // user's note.
        QCOMPARE(m_backend.requestJson("POST", "/functions/v1/search", QJsonObject{{"query", "finance"}}).status, 401);
    }
};

QTEST_GUILESS_MAIN(TestBackendSearch)
#include "tst_backend_search.moc"
