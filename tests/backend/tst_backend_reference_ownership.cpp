/*
 * Sends requests as Bob that refer to rows of Alice's and checks both the answer and what is
 * stored afterwards. Before each case both users get a small set of linked rows, whose ids are
 * kept under placeholder names; the data table uses those names in paths and bodies, and named()
 * puts the real ids in just before sending. After each request the stored rows are searched with
 * the service key for references to Alice's rows by others, and her own rows are compared with a
 * snapshot taken during setup. A second test covers to-dos made twice from one note item.
 */
#include "backend_fixture.h"

#include <QTest>

using corvella::test::BackendFixture;
using Headers = QList<QPair<QByteArray, QByteArray>>;

// Rows that name other rows (a to-do's note, a note's folder, a term's note, a conversation's link to a note,
// the parent a row belongs to through) may not name another user's rows. Bob names Alice's note, folder
// and conversation in every way a client can, and the stand-in refuses each with the answer of a row he may
// not write; his own references still go in, and Alice's rows are never changed or left out because of his.
class TestBackendReferenceOwnership : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_backend.start()); }

    // Builds the rows in dependency order: a folder before the note filed in it, and a note and a
    // conversation before the link that joins them, since each step needs the ids of the earlier
    // ones.
    void init()
    {
        QVERIFY(m_backend.reset());
        m_alice = m_backend.signInSession("alice@example.com");
        m_bob = m_backend.signInSession("bob@example.com");
        // Without this check an empty token would turn later requests into anonymous ones, and a
        // refusal would then prove nothing about ownership.
        QVERIFY(!token(m_alice).isEmpty() && !token(m_bob).isEmpty());

        // Alice's note (filed in her folder) with one to-do made from its item "a1", her conversation about it
        m_ids.clear();
        m_ids.insert("ALICE_FOLDER", created(m_alice, "folders", {{"name", "Work"}}));
        m_ids.insert("ALICE_NOTE", created(m_alice, "notes", {{"title", "Weekly"}, {"folder_id", m_ids.value("ALICE_FOLDER")}}));
        // The id is not kept because no request addresses this to-do. It is there so that item
        // "a1" of Alice's note is already taken when Bob tries to use it.
        created(m_alice, "tasks", {{"note_id", m_ids.value("ALICE_NOTE")}, {"source", "note"}, {"source_item_id", "a1"}, {"text", "Send notes"}});
        m_ids.insert("ALICE_SESSION", created(m_alice, "chat_sessions", {{"title", "About the week"}}));
        created(m_alice, "chat_session_notes", {{"session_id", m_ids.value("ALICE_SESSION")}, {"note_id", m_ids.value("ALICE_NOTE")}});
        // The snapshot is taken once Alice's rows are complete and before Bob does anything, so a
        // later difference comes from his side.
        m_aliceBefore = aliceRows();

        // Bob's own note, folder, to-do, term, conversation and link
        m_ids.insert("BOB_FOLDER", created(m_bob, "folders", {{"name", "Mine"}}));
        // Starts without a folder, so the rows that file it really change something.
        m_ids.insert("BOB_NOTE", created(m_bob, "notes", {{"title", "Bob's"}}));
        m_ids.insert("BOB_TASK", created(m_bob, "tasks", {{"text", "Buy milk"}}));
        m_ids.insert("BOB_TERM_ID", created(m_bob, "vocabulary", {{"term", "Mandalay"}}));
        m_ids.insert("BOB_SESSION", created(m_bob, "chat_sessions", {{"title", "Bob's chat"}}));
        m_ids.insert("BOB_LINK", created(m_bob, "chat_session_notes", {{"session_id", m_ids.value("BOB_SESSION")}, {"note_id", m_ids.value("BOB_NOTE")}}));
        // A well-formed id that none of the rows created here has, for references to a note that
        // does not exist.
        m_ids.insert("NOBODYS_NOTE", "6f1c3f9e-0b1d-4d7e-9a53-2b8f1e0c7a44");
    }

    // Each row is one request by Bob with its expected status. Refused and accepted requests stand
    // side by side, so a backend that simply refused every reference would fail as well.
    void requestsNamingAnotherUsersRows_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("prefer");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("refusedTable"); // empty: the request goes in

        const QByteArray none;
        // With this preference an insert whose key is already stored updates the existing row, so
        // a POST can change a row just as a PATCH does.
        const QByteArray merge("resolution=merge-duplicates");
        // With this preference a row that clashes with a stored one is skipped and no error is
        // raised.
        const QByteArray ignore("resolution=ignore-duplicates");
        // To-dos
        QTest::newRow("to-do on another's note") << QByteArray("POST") << "/rest/v1/tasks"
                                                 << QByteArray(R"({"note_id":"ALICE_NOTE","source":"note","source_item_id":"a2","text":"Book room"})")
                                                 << none << 403 << "tasks";
        // The item clashes with Alice's existing to-do, yet the answer must be the same 403 as for
        // the free item "a2". A duplicate error instead would tell Bob that her to-do exists.
        QTest::newRow("to-do on another's note, same item as hers")
            << QByteArray("POST") << "/rest/v1/tasks" << QByteArray(R"({"note_id":"ALICE_NOTE","source_item_id":"a1","text":"Send notes"})")
            << none << 403 << "tasks";
        // The skipping of duplicates must not hide the refusal: the expected answer is 403, not a
        // success with nothing stored.
        QTest::newRow("to-do promoted from another's note") << QByteArray("POST") << "/rest/v1/tasks?on_conflict=note_id,dedupe_key"
                                                            << QByteArray(R"([{"note_id":"ALICE_NOTE","source_item_id":"a2","text":"Book room"}])")
                                                            << ignore << 403 << "tasks";
        // A to-do belongs to its user directly, so a note that does not exist is no obstacle. Just
        // a note that exists and is someone else's is refused.
        QTest::newRow("to-do on a note no longer there") << QByteArray("POST") << "/rest/v1/tasks"
                                                         << QByteArray(R"({"note_id":"NOBODYS_NOTE","text":"Book room"})") << none << 201
                                                         << QString();
        QTest::newRow("to-do in another's folder") << QByteArray("POST") << "/rest/v1/tasks"
                                                   << QByteArray(R"({"folder_id":"ALICE_FOLDER","text":"Book room"})") << none << 403 << "tasks";
        QTest::newRow("to-do moved onto another's note") << QByteArray("PATCH") << "/rest/v1/tasks?id=eq.BOB_TASK"
                                                         << QByteArray(R"({"note_id":"ALICE_NOTE"})") << none << 403 << "tasks";
        QTest::newRow("to-do moved into another's folder") << QByteArray("PATCH") << "/rest/v1/tasks?id=eq.BOB_TASK"
                                                           << QByteArray(R"({"folder_id":"ALICE_FOLDER"})") << none << 403 << "tasks";
        // The id is Bob's own to-do, so the merge turns this insert into an update. It reaches the
        // note_id check by a different way than the PATCH above and needs its own case.
        QTest::newRow("to-do upserted onto another's note") << QByteArray("POST") << "/rest/v1/tasks"
                                                            << QByteArray(R"({"id":"BOB_TASK","note_id":"ALICE_NOTE","text":"Buy milk"})")
                                                            << merge << 403 << "tasks";
        // Uses the item name "a1" that Alice's to-do also has, but on Bob's note, so the two must
        // not count as duplicates.
        QTest::newRow("to-do on own note") << QByteArray("POST") << "/rest/v1/tasks"
                                           << QByteArray(R"({"note_id":"BOB_NOTE","source_item_id":"a1","text":"Send notes"})") << none << 201
                                           << QString();
        // A null reference names nobody's row and has to pass.
        QTest::newRow("to-do in own folder, on no note") << QByteArray("POST") << "/rest/v1/tasks"
                                                         << QByteArray(R"({"folder_id":"BOB_FOLDER","note_id":null,"text":"Call"})") << none
                                                         << 201 << QString();
        // Notes
        QTest::newRow("note filed in another's folder") << QByteArray("POST") << "/rest/v1/notes"
                                                        << QByteArray(R"({"title":"Mine","folder_id":"ALICE_FOLDER"})") << none << 403 << "notes";
        QTest::newRow("note moved into another's folder") << QByteArray("PATCH") << "/rest/v1/notes?id=eq.BOB_NOTE"
                                                          << QByteArray(R"({"folder_id":"ALICE_FOLDER"})") << none << 403 << "notes";
        QTest::newRow("note upserted into another's folder") << QByteArray("POST") << "/rest/v1/notes"
                                                             << QByteArray(R"({"id":"BOB_NOTE","folder_id":"ALICE_FOLDER"})") << merge << 403
                                                             << "notes";
        // The status is 200 and not 204 because the test asks for the changed row to be returned.
        QTest::newRow("note filed in own folder") << QByteArray("PATCH") << "/rest/v1/notes?id=eq.BOB_NOTE"
                                                  << QByteArray(R"({"folder_id":"BOB_FOLDER"})") << none << 200 << QString();
        QTest::newRow("note unfiled") << QByteArray("PATCH") << "/rest/v1/notes?id=eq.BOB_NOTE" << QByteArray(R"({"folder_id":null})") << none
                                      << 200 << QString();
        // The vocabulary
        QTest::newRow("term on another's note") << QByteArray("POST") << "/rest/v1/vocabulary"
                                                << QByteArray(R"({"term":"Yangon","note_id":"ALICE_NOTE"})") << none << 403 << "vocabulary";
        QTest::newRow("term moved onto another's note") << QByteArray("PATCH") << "/rest/v1/vocabulary?id=eq.BOB_TERM_ID"
                                                        << QByteArray(R"({"note_id":"ALICE_NOTE"})") << none << 403 << "vocabulary";
        // The term is new to Bob, so the procedure has to add a row. The refusal names the
        // vocabulary table although the request went to a function.
        QTest::newRow("new term captured on another's note")
            << QByteArray("POST") << "/rest/v1/rpc/capture_vocabulary_term" << QByteArray(R"({"p_term":"Yangon","p_note_id":"ALICE_NOTE"})")
            << none << 403 << "vocabulary";
        // Bob already has "Mandalay" from the setup, so this call meets an existing row instead of
        // adding one and must be refused all the same.
        QTest::newRow("known term captured on another's note")
            << QByteArray("POST") << "/rest/v1/rpc/capture_vocabulary_term"
            << QByteArray(R"({"p_term":"Mandalay","p_variant":"mandaly","p_note_id":"ALICE_NOTE"})") << none << 403 << "vocabulary";
        // As with to-dos, a note that does not exist does not prevent the term from being stored.
        QTest::newRow("term captured on a note no longer there")
            << QByteArray("POST") << "/rest/v1/rpc/capture_vocabulary_term" << QByteArray(R"({"p_term":"Yangon","p_note_id":"NOBODYS_NOTE"})")
            << none << 200 << QString();
        QTest::newRow("term captured on own note") << QByteArray("POST") << "/rest/v1/rpc/capture_vocabulary_term"
                                                   << QByteArray(R"({"p_term":"Yangon","p_note_id":"BOB_NOTE"})") << none << 200 << QString();
        // Conversations and what belongs to a user through a parent row
        QTest::newRow("own conversation linked to another's note")
            << QByteArray("POST") << "/rest/v1/chat_session_notes" << QByteArray(R"({"session_id":"BOB_SESSION","note_id":"ALICE_NOTE"})")
            << none << 403 << "chat_session_notes";
        // The link is Bob's and was valid when it was made, so the check has to be repeated when
        // the row is updated.
        QTest::newRow("own link moved to another's note") << QByteArray("PATCH") << "/rest/v1/chat_session_notes?id=eq.BOB_LINK"
                                                          << QByteArray(R"({"note_id":"ALICE_NOTE"})") << none << 403 << "chat_session_notes";
        // The reverse of the first case: the note is Bob's but the conversation is Alice's. Both
        // references of a link have to be checked.
        QTest::newRow("link hung on another's conversation")
            << QByteArray("POST") << "/rest/v1/chat_session_notes" << QByteArray(R"({"session_id":"ALICE_SESSION","note_id":"BOB_NOTE"})")
            << none << 403 << "chat_session_notes";
        // Here a missing note is refused, unlike for to-dos and terms: a version belongs to a user
        // through its note, and without the note there is no owner to match.
        QTest::newRow("version of a note no longer there") << QByteArray("POST") << "/rest/v1/note_versions"
                                                           << QByteArray(R"({"note_id":"NOBODYS_NOTE","refined_text":"x"})") << none << 403
                                                           << "note_versions";
        QTest::newRow("version of another's note") << QByteArray("POST") << "/rest/v1/note_versions"
                                                   << QByteArray(R"({"note_id":"ALICE_NOTE","refined_text":"x"})") << none << 403
                                                   << "note_versions";
        QTest::newRow("overview version of another's note") << QByteArray("POST") << "/rest/v1/note_overview_versions"
                                                            << QByteArray(R"({"note_id":"ALICE_NOTE","summary":"x"})") << none << 403
                                                            << "note_overview_versions";
        QTest::newRow("suggestion event on another's note")
            << QByteArray("POST") << "/rest/v1/note_suggestion_events"
            << QByteArray(R"({"note_id":"ALICE_NOTE","key":"k","kind":"ask","event":"shown","surface":"note","position":0})") << none << 403
            << "note_suggestion_events";
    }

    void requestsNamingAnotherUsersRows()
    {
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, prefer);
        QFETCH(int, status);
        QFETCH(QString, refusedTable);
        // The stored row is always asked for, and a resolution is appended after a comma, for
        // example "return=representation,resolution=merge-duplicates".
        const Headers headers{{"Prefer", prefer.isEmpty() ? QByteArray("return=representation") : "return=representation," + prefer}};

        // WHEN Bob sends the request
        const auto reply = m_backend.request(method, named(path), named(body).toUtf8(), token(m_bob), headers);

        // THEN it is refused as a row he may not write, or goes in when it names his own rows only
        QCOMPARE(reply.status, status);
        // 42501 is PostgreSQL's code for insufficient privilege. The message is compared in full,
        // so the refusal has to name the table whose row was rejected, not merely carry the right
        // status.
        if (!refusedTable.isEmpty()) {
            QCOMPARE(reply.object().value("code").toString(), QString("42501"));
            QCOMPARE(reply.object().value("message").toString(),
                     QString("new row violates row-level security policy for table \"%1\"").arg(refusedTable));
        }
        // AND no row of Bob's names one of Alice's, and Alice's rows are as they were
        QCOMPARE(rowsOfOthersNamingAlicesRows(), QStringList());
        // The snapshot includes updated_at, so even a write that leaves the values as they were is
        // noticed if it touches that column.
        QCOMPARE(aliceRows(), m_aliceBefore);
    }

    // A note's item becomes a to-do once for its owner, whatever another user sent first.
    void anotherUsersRequestNeverLeavesOutTheOwnersToDo_data()
    {
        // The two rows cover the two ways to make a to-do: a plain insert, and the insert that
        // names its conflict columns and skips duplicates.
        QTest::addColumn<QByteArray>("prefer");
        QTest::newRow("insert") << QByteArray();
        QTest::newRow("promotion") << QByteArray("resolution=ignore-duplicates");
    }

    void anotherUsersRequestNeverLeavesOutTheOwnersToDo()
    {
        QFETCH(QByteArray, prefer);
        const Headers headers{{"Prefer", prefer.isEmpty() ? QByteArray("return=representation") : "return=representation," + prefer}};
        const QString path = prefer.isEmpty() ? QString("/rest/v1/tasks") : QString("/rest/v1/tasks?on_conflict=note_id,dedupe_key");
        // Item "a2" is still free after the setup, which gave Alice a to-do for "a1" only. Bob can
        // therefore send it first.
        const QJsonArray item{QJsonObject{{"note_id", m_ids.value("ALICE_NOTE")}, {"source", "note"}, {"source_item_id", "a2"}, {"text", "Book room"}}};

        // GIVEN Bob sent Alice's note's next item as a to-do of his
        m_backend.requestJson("POST", path, item, token(m_bob), headers);

        // WHEN Alice makes the same item a to-do, and then once more
        const auto first = m_backend.requestJson("POST", path, item, token(m_alice), headers);
        // Sends exactly the same request again, to see how a repeat by the owner is answered.
        const auto again = m_backend.requestJson("POST", path, item, token(m_alice), headers);

        // THEN hers is stored once, and only hers name the note
        QCOMPARE(first.status, 201);
        // Had Bob's attempt been stored or reserved the item, Alice's row would be skipped as a
        // duplicate and this array would be empty.
        QCOMPARE(first.array().size(), 1);
        QCOMPARE(first.array().at(0).toObject().value("user_id").toString(), BackendFixture::userIdOf(m_alice));
        QCOMPARE(again.status, 201);
        // A repeat is no error in either mode: the answer is 201 again, with no row in it because
        // none was added.
        QCOMPARE(again.array().size(), 0);
        // Read with the service key, since Alice's own token would not show a to-do of Bob's that
        // hangs on her note.
        const auto onNote = m_backend.request("GET", "/rest/v1/tasks?select=user_id,source_item_id&order=source_item_id&note_id=eq."
                                                         + m_ids.value("ALICE_NOTE"), {}, m_backend.serviceKey());
        // One to-do for "a1" from the setup and one for "a2" from Alice's first request; neither
        // the repeat nor Bob's request may add a third.
        QCOMPARE(onNote.array().size(), 2);
        for (const QJsonValue &row : onNote.array())
            QCOMPARE(row.toObject().value("user_id").toString(), BackendFixture::userIdOf(m_alice));
    }

private:
    static QString token(const QJsonObject &session) { return session.value("access_token").toString(); }

    // Replaces the placeholder names in a path or a JSON body with the ids of the current case.
    // The text is taken by value, so the shared test data stays as it is.
    QString named(QString text) const
    {
        // QHash has no fixed order and the replacement is plain text, so no name may be part of
        // another one: a key "BOB_NOTE" beside "BOB_NOTE_2" could break the longer name.
        for (auto it = m_ids.constBegin(); it != m_ids.constEnd(); ++it)
            text.replace(it.key(), it.value());
        return text;
    }

    // Inserts one row as the given user and returns its id, which needs the Prefer header because
    // the backend chooses the id.
    QString created(const QJsonObject &session, const QString &table, const QJsonObject &row)
    {
        const auto reply = m_backend.requestJson("POST", "/rest/v1/" + table, row, token(session), {{"Prefer", "return=representation"}});
        // A failure is reported as a warning and does not stop the setup. at(0) on an empty array
        // gives an undefined value, so the returned id is then an empty string.
        if (reply.status != 201)
            qWarning("could not create a row of %s: %d %s", qPrintable(table), reply.status, reply.body.constData());
        return reply.array().at(0).toObject().value("id").toString();
    }

    // Every stored row (read with the service key) that names Alice's note, folder or conversation and is
    // not hers, as "table column id".
    QStringList rowsOfOthersNamingAlicesRows()
    {
        // Each entry is a table, the column that refers to another row, and the placeholder name
        // of Alice's row. The search sees just what is listed, so a new column that can refer to a
        // note, folder or conversation needs an entry here.
        const QList<std::tuple<QString, QString, QString>> references{
            {"tasks", "note_id", "ALICE_NOTE"},
            {"tasks", "folder_id", "ALICE_FOLDER"},
            {"notes", "folder_id", "ALICE_FOLDER"},
            {"vocabulary", "note_id", "ALICE_NOTE"},
            {"chat_session_notes", "note_id", "ALICE_NOTE"},
            {"chat_session_notes", "session_id", "ALICE_SESSION"},
            {"chat_messages", "session_id", "ALICE_SESSION"},
            {"note_versions", "note_id", "ALICE_NOTE"},
            {"note_overview_versions", "note_id", "ALICE_NOTE"},
            {"note_suggestion_events", "note_id", "ALICE_NOTE"},
        };
        QStringList foreign;
        const QString alice = BackendFixture::userIdOf(m_alice);
        for (const auto &[table, column, name] : references) {
            // For the first entry this asks for /rest/v1/tasks?select=id,user_id&note_id=eq.
            // followed by the id of Alice's note. Listed tables therefore need a user_id column.
            const auto rows = m_backend.request("GET", QString("/rest/v1/%1?select=id,user_id&%2=eq.%3").arg(table, column, m_ids.value(name)), {},
                                                m_backend.serviceKey());
            for (const QJsonValue &row : rows.array()) {
                // Alice's own rows may name her note, so a match counts as foreign only when the
                // owner differs. A row without an owner counts too, as its user_id reads as an
                // empty string.
                if (row.toObject().value("user_id").toString() != alice)
                    foreign << QString("%1 %2 %3").arg(table, column, row.toObject().value("id").toString());
            }
        }
        return foreign;
    }

    // Alice's rows as she reads them, updated_at included, so that any change shows.
    QJsonObject aliceRows()
    {
        QJsonObject rows;
        // Sorting by id matters because JSON arrays are equal only when their elements come in the
        // same order. vocabulary is empty in the snapshot, so a term that turned up under Alice's
        // name would show as well.
        for (const QString table : {"notes", "folders", "tasks", "vocabulary", "chat_sessions", "chat_session_notes"})
            rows.insert(table, m_backend.request("GET", "/rest/v1/" + table + "?select=*&order=id", {}, token(m_alice)).array());
        return rows;
    }

    BackendFixture m_backend;
    QJsonObject m_alice;
    QJsonObject m_bob;
    // Placeholder name to row id, filled by init() and read by named() and by the checks. It is
    // cleared for each case because the rows are created anew.
    QHash<QString, QString> m_ids;
    // The result of aliceRows() before Bob's rows exist, compared again after each of his
    // requests.
    QJsonObject m_aliceBefore;
};

QTEST_GUILESS_MAIN(TestBackendReferenceOwnership)
#include "tst_backend_reference_ownership.moc"
