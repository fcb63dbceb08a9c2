/*
 * Opens WebSocket clients to the backend, joins channels with a user's token, then writes rows
 * over HTTP and checks which change events arrive. Two sessions, Alice's and Bob's, are made anew
 * before each test; the clients are locals of the tests, so their sockets are gone before the next
 * reset. A test has to join before it writes, because it expects to hear changes made after the
 * subscription. Silence is checked by waiting a short time for an event and getting an empty
 * object back.
 */
#include "backend_fixture.h"
#include "realtime_client.h"

#include <QSignalSpy>
#include <QTest>
#include <QWebSocket>

using corvella::test::BackendFixture;

// Realtime over the Phoenix channel protocol: join, heartbeat, leave, token refresh, and changes that reach
// only the subscribers who own the row.
class TestBackendRealtime : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_backend.start()); }

    // Signs both users in after the reset, since the reset comes with a fresh state and the tests
    // need sessions that belong to it. The whole session is kept, not just the access token,
    // because one test also needs the refresh token.
    void init()
    {
        QVERIFY(m_backend.reset());
        m_alice = m_backend.signInSession("alice@example.com");
        m_bob = m_backend.signInSession("bob@example.com");
    }

    void changesReachTheOwnerOnly()
    {
        RealtimeClient alice(m_backend);
        RealtimeClient bob(m_backend);
        QVERIFY(alice.connected() && bob.connected());
        // The event "*" covers inserts, updates and deletes with a single subscription.
        const QJsonArray allDevices{QJsonObject{{"event", "*"}, {"schema", "public"}, {"table", "devices"}}};
        // GIVEN both subscribed to every device change, Bob even with a filter naming Alice
        const QJsonObject joined = alice.join("realtime:devices-a", token(m_alice), allDevices, "1");
        QCOMPARE(joined.value("payload").toObject().value("status").toString(), QString("ok"));
        // The join reply echoes the subscriptions, and the first one must carry an id.
        QVERIFY(joined.value("payload").toObject().value("response").toObject().value("postgres_changes").toArray().first().toObject().contains("id"));
        // Bob's filter is valid, so his join is accepted. It can narrow what he hears but must not
        // widen it: ownership of the row decides, and he receives nothing below.
        const QJsonArray spying{QJsonObject{{"event", "*"}, {"schema", "public"}, {"table", "devices"}, {"filter", "user_id=eq." + id(m_alice)}}};
        QCOMPARE(bob.join("realtime:devices-b", token(m_bob), spying, "1").value("payload").toObject().value("status").toString(), QString("ok"));
        // WHEN Alice inserts, updates and deletes a row
        QCOMPARE(m_backend.requestJson("POST", "/rest/v1/devices", QJsonObject{{"device_id", "d1"}}, token(m_alice)).status, 201);
        // No representation is asked for, so a successful update or delete answers 204 with no row
        // in the body.
        QCOMPARE(m_backend.requestJson("PATCH", "/rest/v1/devices?device_id=eq.d1", QJsonObject{{"platform", "macos"}}, token(m_alice)).status, 204);
        QCOMPARE(m_backend.request("DELETE", "/rest/v1/devices?device_id=eq.d1", {}, token(m_alice)).status, 204);
        // THEN Alice hears the three changes in order with the documented shape
        const QStringList expected{"INSERT", "UPDATE", "DELETE"};
        // Each pass takes one further event from the same client, so the loop checks the order of
        // the changes as well as their content.
        for (const QString &type : expected) {
            const QJsonObject change = alice.waitFor("postgres_changes");
            const QJsonObject data = change.value("payload").toObject().value("data").toObject();
            QCOMPARE(data.value("eventType").toString(), type);
            QCOMPARE(data.value("table").toString(), QString("devices"));
            QCOMPARE(change.value("topic").toString(), QString("realtime:devices-a"));
            // A deleted row has no new state, so its values are looked up in old_record instead of
            // record.
            if (type == "DELETE")
                QCOMPARE(data.value("old_record").toObject().value("device_id").toString(), QString("d1"));
            else
                QCOMPARE(data.value("record").toObject().value("device_id").toString(), QString("d1"));
        }
        // AND Bob hears nothing
        QVERIFY(bob.waitFor("postgres_changes", {}, 200).isEmpty());
    }

    // The notes feed as the app opens it: a channel named after the user, filtered to the user's rows.
    void notesFeedCarriesOnlyTheSubscribersOwnRows()
    {
        RealtimeClient alice(m_backend);
        RealtimeClient bob(m_backend);
        RealtimeClient nobody(m_backend);
        QVERIFY(alice.connected() && bob.connected() && nobody.connected());
        // Unlike the devices test, the same topic, table and filter are used by three clients, so
        // the token is the one thing that tells them apart.
        const QJsonArray aliceNotes{QJsonObject{{"event", "*"}, {"schema", "public"}, {"table", "notes"}, {"filter", "user_id=eq." + id(m_alice)}}};
        const QString topic = "realtime:notes-sync-" + id(m_alice);
        QCOMPARE(alice.join(topic, token(m_alice), aliceNotes, "1").value("payload").toObject().value("status").toString(), QString("ok"));
        // GIVEN Bob and a client without a session asking for Alice's notes with her filter and channel name
        QCOMPARE(bob.join(topic, token(m_bob), aliceNotes, "1").value("payload").toObject().value("status").toString(), QString("ok"));
        // The empty token stands for a client without a session. The reply to this join is not
        // checked, because what counts is that no change reaches the client.
        nobody.join(topic, QString(), aliceNotes, "1");
        // WHEN Alice writes, changes and deletes a note
        const auto inserted = m_backend.requestJson("POST", "/rest/v1/notes", QJsonObject{{"title", "Mine"}}, token(m_alice),
                                                    {{"Prefer", "return=representation"}});
        QCOMPARE(inserted.status, 201);
        // The backend chooses the id, so it is taken from the returned row; the Prefer header
        // above is what makes the insert return it.
        const QString noteId = inserted.array().first().toObject().value("id").toString();
        QCOMPARE(m_backend.requestJson("PATCH", "/rest/v1/notes?id=eq." + noteId, QJsonObject{{"title", "Still mine"}}, token(m_alice)).status, 204);
        QCOMPARE(m_backend.request("DELETE", "/rest/v1/notes?id=eq." + noteId, {}, token(m_alice)).status, 204);
        // THEN Alice hears all three; the deletion's old record names the note
        for (const QString type : {"INSERT", "UPDATE", "DELETE"}) {
            // If no event comes, waitFor() returns an empty object and the chained lookups end in
            // empty strings, so the comparison fails without a crash.
            const QJsonObject data = alice.waitFor("postgres_changes").value("payload").toObject().value("data").toObject();
            QCOMPARE(data.value("eventType").toString(), type);
            const QJsonObject record = data.value(type == "DELETE" ? "old_record" : "record").toObject();
            QCOMPARE(record.value("id").toString(), noteId);
            QCOMPARE(record.value("user_id").toString(), id(m_alice));
        }
        // AND nobody else hears anything
        QVERIFY(bob.waitFor("postgres_changes", {}, 200).isEmpty());
        // A shorter wait will do here, as the 200 ms spent on Bob has already given a stray event
        // time to arrive.
        QVERIFY(nobody.waitFor("postgres_changes", {}, 50).isEmpty());
    }

    void filtersAndEventsNarrowDelivery()
    {
        RealtimeClient alice(m_backend);
        // Of the three writes below just one passes both conditions: the insert of d1 fails the
        // filter, and the update of d2 matches the filter but is not an INSERT.
        const QJsonArray onlyD2Inserts{QJsonObject{{"event", "INSERT"}, {"schema", "public"}, {"table", "devices"}, {"filter", "device_id=eq.d2"}}};
        QCOMPARE(alice.join("realtime:narrow", token(m_alice), onlyD2Inserts, "1").value("payload").toObject().value("status").toString(), QString("ok"));
        m_backend.requestJson("POST", "/rest/v1/devices", QJsonObject{{"device_id", "d1"}}, token(m_alice));
        m_backend.requestJson("POST", "/rest/v1/devices", QJsonObject{{"device_id", "d2"}}, token(m_alice));
        m_backend.requestJson("PATCH", "/rest/v1/devices?device_id=eq.d2", QJsonObject{{"platform", "x"}}, token(m_alice));
        const QJsonObject change = alice.waitFor("postgres_changes");
        QCOMPARE(change.value("payload").toObject().value("data").toObject().value("record").toObject().value("device_id").toString(), QString("d2"));
        // A second event would mean that either the filter or the event type was ignored.
        QVERIFY(alice.waitFor("postgres_changes", {}, 200).isEmpty());
    }

    // A row written inside a stored procedure has to be announced like one written directly
    // through its table, so the write goes through an rpc path and the subscription names the
    // table.
    void procedureWritesAreDelivered()
    {
        RealtimeClient alice(m_backend);
        const QJsonArray tokens{QJsonObject{{"event", "*"}, {"schema", "public"}, {"table", "device_tokens"}}};
        alice.join("realtime:tokens", token(m_alice), tokens, "1");
        // Integer division by 100 accepts any status from 200 to 299.
        QVERIFY(m_backend.requestJson("POST", "/rest/v1/rpc/register_device_token", QJsonObject{{"p_token", "t1"}}, token(m_alice)).status / 100 == 2);
        QCOMPARE(alice.waitFor("postgres_changes").value("payload").toObject().value("data").toObject().value("eventType").toString(), QString("INSERT"));
    }

    // One client goes through the exchanges on a single socket. Each message has its own ref, so a
    // reply can be matched to the request it answers, and the refused joins must leave the
    // connection usable for the later ones.
    void protocolReplies()
    {
        RealtimeClient client(m_backend);
        // Heartbeats belong to the connection and not to a channel, hence the reserved topic
        // "phoenix" and no join beforehand.
        client.send(QJsonObject{{"topic", "phoenix"}, {"event", "heartbeat"}, {"payload", QJsonObject{}}, {"ref", "7"}});
        QCOMPARE(client.waitFor("phx_reply", "7").value("payload").toObject().value("status").toString(), QString("ok"));
        // Unknown tables, bad filters and bad tokens are refused at join.
        const QJsonArray unknown{QJsonObject{{"event", "*"}, {"schema", "public"}, {"table", "nothing"}}};
        QCOMPARE(client.join("realtime:x", token(m_alice), unknown, "8").value("payload").toObject().value("status").toString(), QString("error"));
        // The filter is well formed but names a column the devices table is not expected to have.
        const QJsonArray badFilter{QJsonObject{{"event", "*"}, {"schema", "public"}, {"table", "devices"}, {"filter", "nope=eq.1"}}};
        QCOMPARE(client.join("realtime:y", token(m_alice), badFilter, "9").value("payload").toObject().value("status").toString(), QString("error"));
        const QJsonArray devices{QJsonObject{{"event", "*"}, {"schema", "public"}, {"table", "devices"}}};
        // The subscription itself is valid and is used again below, so the token is what causes
        // this refusal.
        QCOMPARE(client.join("realtime:z", "not-a-token", devices, "10").value("payload").toObject().value("status").toString(), QString("error"));
        // Leaving stops delivery.
        client.join("realtime:d", token(m_alice), devices, "11");
        client.send(QJsonObject{{"topic", "realtime:d"}, {"event", "phx_leave"}, {"payload", QJsonObject{}}, {"ref", "12"}});
        // Waiting for the reply before writing matters: otherwise the row could be written while
        // the channel is still joined.
        QCOMPARE(client.waitFor("phx_reply", "12").value("payload").toObject().value("status").toString(), QString("ok"));
        m_backend.requestJson("POST", "/rest/v1/devices", QJsonObject{{"device_id", "d1"}}, token(m_alice));
        QVERIFY(client.waitFor("postgres_changes", {}, 200).isEmpty());
    }

    // A test hook refuses a channel's join the given number of times; the next join is accepted.
    void injectedJoinFailure()
    {
        // The fault names the channel without its "realtime:" prefix. No count is given, and the
        // joins below show that one refusal uses it up.
        QVERIFY(m_backend.injectFault(QJsonObject{{"realtime", "vm-retry-job-1"}, {"status", 500}, {"body", QJsonObject{{"message", "boom"}}}}));
        RealtimeClient client(m_backend);
        const QJsonArray jobs{QJsonObject{{"event", "UPDATE"}, {"schema", "public"}, {"table", "transcription_jobs"}, {"filter", "id=eq.1"}}};
        // Joining another channel first shows that the fault is tied to its channel name and is
        // not spent by the next join that happens to come.
        const QJsonObject other = client.join("realtime:vm-retry-job-2", token(m_alice), jobs, "1");
        QCOMPARE(other.value("payload").toObject().value("status").toString(), QString("ok"));
        const QJsonObject refused = client.join("realtime:vm-retry-job-1", token(m_alice), jobs, "2");
        QCOMPARE(refused.value("payload").toObject().value("status").toString(), QString("error"));
        // The message from the injected body must come back as the reason of the refusal.
        QCOMPARE(refused.value("payload").toObject().value("response").toObject().value("reason").toString(), QString("boom"));
        const QJsonObject again = client.join("realtime:vm-retry-job-1", token(m_alice), jobs, "3");
        QCOMPARE(again.value("payload").toObject().value("status").toString(), QString("ok"));
    }

    // Changes the token of a channel that is already joined, first to a new one for the same user
    // and then to one for another user. No token runs out during the test; the channel's fate
    // depends on whose token it is given.
    void expiredTokenEndsTheChannelUntilRefreshed()
    {
        RealtimeClient alice(m_backend);
        const QJsonArray devices{QJsonObject{{"event", "*"}, {"schema", "public"}, {"table", "devices"}}};
        alice.join("realtime:d", token(m_alice), devices, "1");
        // A refreshed token for the same user keeps the channel; one for another user closes it.
        const auto refreshed = m_backend.requestJson("POST", "/auth/v1/token?grant_type=refresh_token",
                                                     QJsonObject{{"refresh_token", m_alice.value("refresh_token")}});
        // The access_token event replaces the token in place, without leaving and joining again.
        alice.send(QJsonObject{{"topic", "realtime:d"}, {"event", "access_token"},
                               {"payload", QJsonObject{{"access_token", refreshed.object().value("access_token")}}}, {"ref", "2"}});
        m_backend.requestJson("POST", "/rest/v1/devices", QJsonObject{{"device_id", "d1"}}, token(m_alice));
        QVERIFY(!alice.waitFor("postgres_changes").isEmpty());
        alice.send(QJsonObject{{"topic", "realtime:d"}, {"event", "access_token"}, {"payload", QJsonObject{{"access_token", token(m_bob)}}}, {"ref", "3"}});
        // Waiting for the close before the next write keeps the order certain, so the silence
        // below is due to the closed channel.
        QVERIFY(!alice.waitFor("phx_close").isEmpty());
        m_backend.requestJson("POST", "/rest/v1/devices", QJsonObject{{"device_id", "d2"}}, token(m_alice));
        QVERIFY(alice.waitFor("postgres_changes", {}, 200).isEmpty());
    }

    // Checks that a WebSocket opened through the relay connects; no channel is joined.
    void relayServesRealtime()
    {
        BackendFixture &backend = m_backend;
        QUrl origin = backend.relayOrigin();
        QWebSocket socket;
        // The spy has to exist before open() is called so that the signal cannot be missed.
        QSignalSpy connected(&socket, &QWebSocket::connected);
        QUrl url = origin;
        url.setScheme("ws");
        // The relay serves the realtime path under its own /sbr prefix, and setPath() replaces
        // whatever path the origin had.
        url.setPath("/sbr/realtime/v1/websocket");
        url.setQuery("apikey=" + backend.anonKey() + "&vsn=1.0.0");
        socket.open(url);
        // wait() runs the event loop and returns false after five seconds without the signal, so a
        // failed handshake ends the test instead of hanging it.
        QVERIFY(connected.wait(5000));
    }

private:
    // A session without a token gives an empty string.
    static QString token(const QJsonObject &session) { return session.value("access_token").toString(); }
    static QString id(const QJsonObject &session) { return BackendFixture::userIdOf(session); }

    BackendFixture m_backend;
    // Session objects as returned by the sign-in, replaced before each test by init().
    QJsonObject m_alice;
    QJsonObject m_bob;
};

QTEST_GUILESS_MAIN(TestBackendRealtime)
#include "tst_backend_realtime.moc"
