/*
 * Runs HTTP requests against one backend that stays up for the whole run, and compares status,
 * headers, JSON rows and error codes. Before each test function and each data row, the database is
 * reset, two users sign in afresh and a fixed set of devices is inserted, so expected lists such
 * as d1, d2, d3 depend on that seed. Functions ending in _data build tables that the function of
 * the same base name replays row by row. Most requests carry Alice's token, while Bob's shows what
 * a second signed-in user can see or change. Expected device lists are compared in order, through
 * a helper that reduces reply rows to their device_id.
 */
#include "backend_fixture.h"

#include <QTest>

using corvella::test::BackendFixture;
using Headers = QList<QPair<QByteArray, QByteArray>>;

// The REST service against the PostgREST wire forms: filters, order, paging, counts, single objects,
// writes, representation, procedures, and the refusals that keep one user out of another's rows.
class TestBackendRest : public QObject
{
    Q_OBJECT

private slots:
    // Started once, because Qt Test calls this before the first test only. If it fails, Qt Test
    // runs none of the tests.
    void initTestCase() { QVERIFY(m_backend.start()); }

    // Qt Test calls this before every test function and again before every row of a data-driven
    // one, so a row may delete or change devices without affecting the next. The order matters:
    // reset first, then sign in, then insert with the new tokens.
    void init()
    {
        QVERIFY(m_backend.reset());
        m_alice = m_backend.signInSession("alice@example.com");
        m_bob = m_backend.signInSession("bob@example.com");
        // A failed sign-in stops the test here instead of surfacing later as a puzzling status
        // mismatch.
        QVERIFY(!aliceToken().isEmpty() && !bobToken().isEmpty());
        // The values are picked to tell filters apart. d3 has a null platform for the null rules,
        // and "MacBook" against "mac mini" separates case-sensitive from case-insensitive
        // matching. Changing a value here changes the expected lists in queries_data().
        const QJsonArray devices{
            QJsonObject{{"device_id", "d1"}, {"platform", "macos"}, {"device_name", "Ada's MacBook"}, {"form_factor", "desktop"}},
            QJsonObject{{"device_id", "d2"}, {"platform", "linux"}, {"device_name", "Workstation"}, {"form_factor", "desktop"}},
            QJsonObject{{"device_id", "d3"}, {"platform", QJsonValue::Null}, {"device_name", "mac mini"}, {"form_factor", "desktop"}},
        };
        // The array inserts three rows in one request, and none names an owner; the owner comes
        // from the token.
        QCOMPARE(m_backend.requestJson("POST", "/rest/v1/devices", devices, aliceToken()).status, 201);
        // Bob's b1 must stay out of every list read with Alice's token, and it is the row he tries
        // to give away in ownershipRefusals().
        QCOMPARE(m_backend.requestJson("POST", "/rest/v1/devices", QJsonObject{{"device_id", "b1"}}, bobToken()).status, 201);
    }

    // Each row holds a raw query string and the exact device_id list expected for Alice. Rows
    // without an order clause still expect the seed order, since the lists are compared position
    // by position.
    void queries_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("expected");
        // b1 is absent although the query has no filter, so the restriction to the caller's rows
        // is applied by the server and not by the query.
        QTest::newRow("all own rows") << "select=device_id" << QStringList{"d1", "d2", "d3"};
        QTest::newRow("eq") << "device_id=eq.d1" << QStringList{"d1"};
        // Comparing null with macos gives unknown, not true, so d3 drops out and only d2 is left.
        // Finding d3 takes is.null, as in the next row.
        QTest::newRow("neq leaves nulls out") << "platform=neq.macos" << QStringList{"d2"};
        QTest::newRow("is null") << "platform=is.null" << QStringList{"d3"};
        QTest::newRow("not is null") << "platform=not.is.null" << QStringList{"d1", "d2"};
        QTest::newRow("in") << "device_id=in.(d1,d3)" << QStringList{"d1", "d3"};
        // The quotes keep the comma inside x,y from splitting it, so the list has two items, d1
        // and "x,y", and only the first matches a row.
        QTest::newRow("in with quotes") << "device_id=in.(\"d1\",\"x,y\")" << QStringList{"d1"};
        // The asterisk is the URL form of the SQL percent wildcard. "Ada's MacBook" contains Mac,
        // while "mac mini" differs in case and is left out.
        QTest::newRow("like is case-sensitive") << "device_name=like.*Mac*" << QStringList{"d1"};
        QTest::newRow("ilike") << "device_name=ilike.*mac*" << QStringList{"d1", "d3"};
        QTest::newRow("or") << "or=(device_id.eq.d1,platform.is.null)" << QStringList{"d1", "d3"};
        // d2 comes from the first branch. d1 comes from the inner and, being macos with a name
        // that starts with "Ada". d3 fails both branches.
        QTest::newRow("nested and in or") << "or=(device_id.eq.d2,and(platform.eq.macos,device_name.ilike.ada*))" << QStringList{"d1", "d2"};
        QTest::newRow("not in") << "device_id=not.in.(d1,d2)" << QStringList{"d3"};
        QTest::newRow("gt on text") << "device_id=gt.d1" << QStringList{"d2", "d3"};
        QTest::newRow("order desc") << "order=device_id.desc" << QStringList{"d3", "d2", "d1"};
        // The null of d3 comes first, then linux (d2), then macos (d1). The next row reverses both
        // the direction and the null placement, giving d1, d2, d3.
        QTest::newRow("nulls first") << "order=platform.asc.nullsfirst" << QStringList{"d3", "d2", "d1"};
        QTest::newRow("nulls last") << "order=platform.desc.nullslast" << QStringList{"d1", "d2", "d3"};
        // Sorting gives d1, d2, d3; the offset skips d1 and the limit then keeps one row, d2.
        QTest::newRow("limit and offset") << "order=device_id&limit=1&offset=1" << QStringList{"d2"};
        // %27 is the apostrophe and %20 the space, so the value has to be decoded before it is
        // compared with "Ada's MacBook".
        QTest::newRow("percent-encoded value") << "device_name=eq.Ada%27s%20MacBook" << QStringList{"d1"};
    }

    // Reads as Alice. A query that uses select must include device_id, because ids() turns a row
    // without it into an empty string.
    void queries()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, expected);
        const auto reply = m_backend.request("GET", "/rest/v1/devices?" + query, {}, aliceToken());
        QCOMPARE(reply.status, 200);
        QCOMPARE(ids(reply.array()), expected);
    }

    // Each row is a request by Alice that must fail with a given HTTP status and error code. The
    // five-character codes are PostgreSQL SQLSTATEs and the PGRST ones are PostgREST's own, so a
    // row also fixes which kind of failure is reported.
    void refusals_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("code");
        QTest::newRow("unknown filter column") << QByteArray("GET") << "/rest/v1/devices?nope=eq.1" << QByteArray() << 400 << "42703";
        QTest::newRow("unknown select column") << QByteArray("GET") << "/rest/v1/devices?select=nope" << QByteArray() << 400 << "42703";
        QTest::newRow("unknown order column") << QByteArray("GET") << "/rest/v1/devices?order=nope.asc" << QByteArray() << 400 << "42703";
        QTest::newRow("unknown operator") << QByteArray("GET") << "/rest/v1/devices?device_id=xx.d1" << QByteArray() << 400 << "PGRST100";
        QTest::newRow("unbalanced logic tree") << QByteArray("GET") << "/rest/v1/devices?or=(device_id.eq.d1" << QByteArray() << 400 << "PGRST100";
        QTest::newRow("bad is operand") << QByteArray("GET") << "/rest/v1/devices?platform=is.maybe" << QByteArray() << 400 << "PGRST100";
        // The select item is not a valid column expression, so it must fail as a parse error
        // (PGRST100) and not as an unknown column (42703). The device list read afterwards in
        // refusals() shows that the table and its rows are still there.
        QTest::newRow("injection in column") << QByteArray("GET") << "/rest/v1/devices?select=id;drop%20table%20devices" << QByteArray()
                                             << 400 << "PGRST100";
        QTest::newRow("bad limit") << QByteArray("GET") << "/rest/v1/devices?limit=-1" << QByteArray() << 400 << "PGRST100";
        QTest::newRow("unknown table") << QByteArray("GET") << "/rest/v1/nothing" << QByteArray() << 404 << "PGRST205";
        // The status and code equal those of the unknown table above, so they do not reveal that a
        // table of this name exists.
        QTest::newRow("server-only table") << QByteArray("GET") << "/rest/v1/session_heartbeats" << QByteArray() << 404 << "PGRST205";
        QTest::newRow("undeclared embed") << QByteArray("GET") << "/rest/v1/devices?select=*,feedback(*)" << QByteArray() << 400 << "PGRST200";
        QTest::newRow("bad json") << QByteArray("POST") << "/rest/v1/devices" << QByteArray("{\"device_id\":") << 400 << "PGRST102";
        QTest::newRow("unknown body column") << QByteArray("POST") << "/rest/v1/devices" << QByteArray(R"({"device_id":"x","bogus":1})") << 400
                                             << "PGRST204";
        QTest::newRow("wrong value type") << QByteArray("POST") << "/rest/v1/feedback" << QByteArray(R"({"rating":"five"})") << 400 << "22P02";
        // device_id is left out, and 23502 is the not-null violation. The body is otherwise valid,
        // so the refusal comes from the missing value and not from parsing.
        QTest::newRow("missing required value") << QByteArray("POST") << "/rest/v1/devices" << QByteArray(R"({"platform":"x"})") << 400
                                                << "23502";
        // Without a filter the change would reach every row Alice can see. The request is refused
        // instead, as is the unfiltered delete below.
        QTest::newRow("update without filter") << QByteArray("PATCH") << "/rest/v1/devices" << QByteArray(R"({"platform":"x"})") << 400
                                               << "21000";
        QTest::newRow("delete without filter") << QByteArray("DELETE") << "/rest/v1/devices" << QByteArray() << 400 << "21000";
        // d1 is already in Alice's seed rows. Without a conflict resolution preference, a second
        // insert is an error and not an update.
        QTest::newRow("duplicate key") << QByteArray("POST") << "/rest/v1/devices" << QByteArray(R"({"device_id":"d1"})") << 409 << "23505";
        // platform has no unique key, so it cannot serve as a conflict target. refusals() adds the
        // merge preference for this path, which makes the request an upsert.
        QTest::newRow("upsert on a column without a key") << QByteArray("POST") << "/rest/v1/devices?on_conflict=platform"
                                                          << QByteArray(R"({"device_id":"d1"})") << 400 << "42P10";
        QTest::newRow("unknown procedure") << QByteArray("POST") << "/rest/v1/rpc/nothing" << QByteArray("{}") << 404 << "PGRST202";
        // The answer is the one given for an unknown procedure: the parameter names are part of
        // finding it, so an extra name means no match and a 404, not a 400.
        QTest::newRow("unknown procedure parameter") << QByteArray("POST") << "/rest/v1/rpc/record_device"
                                                     << QByteArray(R"({"p_device_id":"x","p_evil":1})") << 404 << "PGRST202";
    }

    // Sends one row of refusals_data() and checks the whole error contract: status, code and the
    // four-key error object.
    void refusals()
    {
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(QString, code);
        Headers headers;
        // The data table has no header column, so the preference is derived from the path. One row
        // contains on_conflict; the others go out without extra headers.
        if (path.contains("on_conflict"))
            headers.append(qMakePair(QByteArray("Prefer"), QByteArray("resolution=merge-duplicates")));
        const auto reply = m_backend.request(method, path, body, aliceToken(), headers);
        QCOMPARE(reply.status, status);
        const QJsonObject error = reply.object();
        QCOMPARE(error.value("code").toString(), code);
        // Only the presence of the keys is checked, so details and hint may be null, but a client
        // can rely on finding them.
        QVERIFY(error.contains("message") && error.contains("details") && error.contains("hint"));
        // Nothing changed.
        QCOMPARE(ids(m_backend.request("GET", "/rest/v1/devices?select=device_id", {}, aliceToken()).array()), (QStringList{"d1", "d2", "d3"}));
    }

    // Checks how paging is reported when the client asks for an exact total. Content-Range reads
    // first-last/total, with zero-based, inclusive positions.
    void countAndRange()
    {
        const auto reply = m_backend.request("GET", "/rest/v1/devices?select=device_id&order=device_id", {}, aliceToken(),
                                             {{"Prefer", "count=exact"}, {"Range", "1-1"}});
        // Range 1-1 covers one row, the second of three. As the reply holds part of the result,
        // the status is 206 and not 200, and the range is 1-1/3.
        QCOMPARE(reply.status, 206);
        QCOMPARE(reply.header("Content-Range"), QByteArray("1-1/3"));
        QCOMPARE(ids(reply.array()), QStringList{"d2"});
        const auto head = m_backend.request("HEAD", "/rest/v1/devices?select=*", {}, aliceToken(), {{"Prefer", "count=exact"}});
        QCOMPARE(head.status, 200);
        // A HEAD request computes the same range as a GET, here all three rows, but sends no body.
        QCOMPARE(head.header("Content-Range"), QByteArray("0-2/3"));
        QVERIFY(head.body.isEmpty());
        const auto empty = m_backend.request("GET", "/rest/v1/devices?device_id=eq.none", {}, aliceToken(), {{"Prefer", "count=exact"}});
        // With no rows there is no first or last position, so an asterisk takes their place before
        // the total of 0.
        QCOMPARE(empty.header("Content-Range"), QByteArray("*/0"));
        const auto beyond = m_backend.request("GET", "/rest/v1/devices?offset=10", {}, aliceToken(), {{"Prefer", "count=exact"}});
        // An offset of 10 lies past the total of 3 and is an error. This differs from the empty
        // result above, where the filter matched nothing and no offset was given.
        QCOMPARE(beyond.status, 416);
        QCOMPARE(beyond.object().value("code").toString(), QString("PGRST103"));
    }

    // The Accept type asks for a bare object instead of an array, which is possible only when
    // exactly one row matches.
    void singleObject()
    {
        const Headers single{{"Accept", "application/vnd.pgrst.object+json"}};
        const auto one = m_backend.request("GET", "/rest/v1/devices?device_id=eq.d1", {}, aliceToken(), single);
        QCOMPARE(one.status, 200);
        QCOMPARE(one.object().value("device_id").toString(), QString("d1"));
        // The first query matches no row and the second matches three. Both must give 406, so
        // neither an empty object nor an arbitrary first row is returned.
        for (const QString &query : {QString("device_id=eq.none"), QString("select=*")}) {
            const auto wrong = m_backend.request("GET", "/rest/v1/devices?" + query, {}, aliceToken(), single);
            QCOMPARE(wrong.status, 406);
            QCOMPARE(wrong.object().value("code").toString(), QString("PGRST116"));
        }
    }

    // Steps through insert, upsert, update and delete on the same rows. The order matters, since
    // later checks rely on what earlier requests stored.
    void writesReturnWhatWasStored()
    {
        const Headers representation{{"Prefer", "return=representation"}};
        // Insert with representation
        const auto inserted = m_backend.requestJson("POST", "/rest/v1/devices?select=device_id,user_id", QJsonObject{{"device_id", "d4"}},
                                                    aliceToken(), representation);
        QCOMPARE(inserted.status, 201);
        // The body named no owner, so user_id must have been filled in from Alice's session.
        // Comparing the whole object also proves that select trims the returned row to these two
        // columns.
        QCOMPARE(inserted.array().first().toObject(), (QJsonObject{{"device_id", "d4"}, {"user_id", userId(m_alice)}}));
        // Minimal insert
        const auto minimal = m_backend.requestJson("POST", "/rest/v1/devices", QJsonObject{{"device_id", "d5"}}, aliceToken(),
                                                   {{"Prefer", "return=minimal"}});
        QCOMPARE(minimal.status, 201);
        QVERIFY(minimal.body.isEmpty());
        // Upsert merges on the unique key
        const auto merged = m_backend.requestJson("POST", "/rest/v1/devices?on_conflict=user_id,device_id",
                                                  QJsonObject{{"device_id", "d1"}, {"platform", "windows"}}, aliceToken(),
                                                  {{"Prefer", "resolution=merge-duplicates,return=representation"}});
        // The status is 201 even though d1 already existed and was updated, so a client cannot use
        // it to tell an insert from a merge.
        QCOMPARE(merged.status, 201);
        QCOMPARE(merged.array().first().toObject().value("platform").toString(), QString("windows"));
        // Ignore-duplicates leaves the stored row
        QCOMPARE(m_backend.requestJson("POST", "/rest/v1/devices?on_conflict=user_id,device_id",
                                       QJsonObject{{"device_id", "d1"}, {"platform", "beos"}}, aliceToken(),
                                       {{"Prefer", "resolution=ignore-duplicates"}})
                     .status,
                 201);
        // Update and delete with representation
        const auto updated = m_backend.requestJson("PATCH", "/rest/v1/devices?device_id=eq.d1", QJsonObject{{"device_name", "Renamed"}},
                                                   aliceToken(), representation);
        QCOMPARE(updated.status, 200);
        // This is also the check on the ignored upsert before it: had "beos" been stored, it would
        // show here. It shows too that a PATCH leaves columns it does not name alone.
        QCOMPARE(updated.array().first().toObject().value("platform").toString(), QString("windows"));
        QCOMPARE(updated.array().first().toObject().value("device_name").toString(), QString("Renamed"));
        // Without return=representation there is nothing to send back, so the status is 204, where
        // the PATCH above gave 200 with rows.
        QCOMPARE(m_backend.request("DELETE", "/rest/v1/devices?device_id=eq.d2", {}, aliceToken()).status, 204);
        // The seed d1, d2, d3 plus d4 and d5, minus the deleted d2.
        QCOMPARE(ids(m_backend.request("GET", "/rest/v1/devices?order=device_id", {}, aliceToken()).array()),
                 (QStringList{"d1", "d3", "d4", "d5"}));
    }

    void surveyAnswersKeepTheirOrder()
    {
        const Headers representation{{"Prefer", "return=representation"}};
        const auto before = m_backend.request("GET", "/rest/v1/profiles?select=use_cases,acquisition_source", {}, aliceToken());
        // The profile row is there without any insert by this test, and unanswered questions read
        // as null, not as an empty list.
        QVERIFY(before.array().first().toObject().value("use_cases").isNull());
        const auto after = m_backend.requestJson("PATCH", "/rest/v1/profiles?id=eq." + userId(m_alice),
                                                 QJsonObject{{"use_cases", QJsonArray{"meetings", "work"}}, {"acquisition_source", "friend"}},
                                                 aliceToken(), representation);
        QCOMPARE(after.status, 200);
        const QJsonObject row = after.array().first().toObject();
        // JSON arrays compare position by position, so the answers must come back in the order
        // they were sent.
        QCOMPARE(row.value("use_cases").toArray(), (QJsonArray{"meetings", "work"}));
        QCOMPARE(row.value("acquisition_source").toString(), QString("friend"));
    }

    // A client may send back a full profile, including columns it does not own. Such columns are
    // dropped without an error while the rest of the update is applied.
    void serverOwnedColumnsStayWithTheServer()
    {
        const Headers representation{{"Prefer", "return=representation"}};
        const auto before = m_backend.request("GET", "/rest/v1/profiles?select=*", {}, aliceToken()).array().first().toObject();
        QCOMPARE(before.value("role").toString(), QString("user"));
        const auto after = m_backend.requestJson("PATCH", "/rest/v1/profiles?id=eq." + userId(m_alice),
                                                 QJsonObject{{"ui_locale", "my"}, {"role", "admin"}, {"updated_at", "2000-01-01T00:00:00Z"}},
                                                 aliceToken(), representation);
        QCOMPARE(after.status, 200);
        const QJsonObject row = after.array().first().toObject();
        QCOMPARE(row.value("ui_locale").toString(), QString("my"));
        QCOMPARE(row.value("role").toString(), QString("user"));
        // A text comparison works while both timestamps share one format. Had the client's
        // 2000-01-01 been stored, the new value would sort below the old one and fail.
        QVERIFY(row.value("updated_at").toString() > before.value("updated_at").toString());
        // updated_at compares by equality with the value the client was given.
        const auto guarded = m_backend.requestJson("PATCH",
                                                   "/rest/v1/profiles?id=eq." + userId(m_alice) + "&updated_at=eq."
                                                       + QUrl::toPercentEncoding(row.value("updated_at").toString()),
                                                   QJsonObject{{"ui_locale", "en"}}, aliceToken(), representation);
        // The timestamp works as a version number: the update matches only if the row is unchanged
        // since it was read. It is percent-encoded because a plus sign in a query could be read as
        // a space.
        QCOMPARE(guarded.array().size(), 1);
        const auto stale = m_backend.requestJson("PATCH",
                                                 "/rest/v1/profiles?id=eq." + userId(m_alice) + "&updated_at=eq."
                                                     + QUrl::toPercentEncoding(row.value("updated_at").toString()),
                                                 QJsonObject{{"ui_locale", "my"}}, aliceToken(), representation);
        // The filter repeats the timestamp used just before, but the guarded update has already
        // moved updated_at on. Nothing matches, so a lost race appears as an empty array and not
        // as an error status.
        QCOMPARE(stale.array().size(), 0);
    }

    // A filter on an embedded table narrows the children. Whether it also drops the parent depends
    // on the !inner marker.
    void innerEmbedOfAChildTable()
    {
        const auto reply = m_backend.request("GET", "/rest/v1/profiles?select=id,devices!inner(device_id)&devices.device_id=eq.d1", {},
                                             aliceToken());
        QCOMPARE(reply.status, 200);
        QCOMPARE(reply.array().size(), 1);
        // Alice has three devices, but the devices.device_id filter leaves only d1 inside her
        // profile.
        QCOMPARE(reply.array().first().toObject().value("devices").toArray().size(), 1);
        const auto none = m_backend.request("GET", "/rest/v1/profiles?select=id,devices!inner(device_id)&devices.device_id=eq.zz", {},
                                            aliceToken());
        QCOMPARE(none.array().size(), 0);
        const auto left = m_backend.request("GET", "/rest/v1/profiles?select=id,devices(device_id)&devices.device_id=eq.zz", {}, aliceToken());
        // Without !inner, the profile stays although no device matches zz, and its devices array
        // is empty. With !inner, the same filter returned no profile at all.
        QCOMPARE(left.array().size(), 1);
        QCOMPARE(left.array().first().toObject().value("devices").toArray().size(), 0);
    }

    // Refusals take two forms. Rows Bob cannot see simply do not match, giving 200 and an empty
    // array; writes that would break ownership or table rights give 403. ALICE is a placeholder,
    // because this table is built before init() has signed anyone in.
    void ownershipRefusals_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("prefer");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("rowsBack"); // -1: no array expected
        QTest::newRow("read by filter") << QByteArray("GET") << "/rest/v1/devices?device_id=eq.d1" << QByteArray() << QByteArray() << 200 << 0;
        // Naming Alice's id inside an or group must not widen the result: the ownership
        // restriction applies on top of the whole filter.
        QTest::newRow("read by or") << QByteArray("GET") << "/rest/v1/devices?or=(user_id.eq.ALICE,device_id.eq.d1)" << QByteArray()
                                    << QByteArray() << 200 << 0;
        QTest::newRow("read through embed") << QByteArray("GET") << "/rest/v1/profiles?select=id,devices!inner(*)&id=eq.ALICE" << QByteArray()
                                            << QByteArray() << 200 << 0;
        // return=representation makes the reply an array, so the test can count the changed rows
        // and not merely see a success status.
        QTest::newRow("update") << QByteArray("PATCH") << "/rest/v1/devices?device_id=eq.d1" << QByteArray(R"({"platform":"x"})")
                                << QByteArray("return=representation") << 200 << 0;
        QTest::newRow("delete") << QByteArray("DELETE") << "/rest/v1/devices?user_id=eq.ALICE" << QByteArray()
                                << QByteArray("return=representation") << 200 << 0;
        QTest::newRow("insert as another owner") << QByteArray("POST") << "/rest/v1/devices"
                                                 << QByteArray(R"({"device_id":"z","user_id":"ALICE"})") << QByteArray() << 403 << -1;
        // The id collides with Alice's existing profile, so the merge would turn into an update of
        // her row. It is refused with 403 instead of being skipped silently.
        QTest::newRow("upsert over another's row") << QByteArray("POST") << "/rest/v1/profiles"
                                                   << QByteArray(R"({"id":"ALICE","ui_locale":"my"})")
                                                   << QByteArray("resolution=merge-duplicates") << 403 << -1;
        // b1 belongs to Bob, so the filter does match. The refusal comes from the new owner value,
        // which shows that the row is checked after the change as well as before it.
        QTest::newRow("move own row to another") << QByteArray("PATCH") << "/rest/v1/devices?device_id=eq.b1"
                                                 << QByteArray(R"({"user_id":"ALICE"})") << QByteArray() << 403 << -1;
        QTest::newRow("survey answers into another's profile")
            << QByteArray("PATCH") << "/rest/v1/profiles?id=eq.ALICE" << QByteArray(R"({"use_cases":["work"],"acquisition_source":"friend"})")
            << QByteArray("return=representation") << 200 << 0;
        // This test inserts no feedback, yet the answer is 403 and not an empty 200. Updating is
        // refused for the table as a whole, whichever rows the filter would match.
        QTest::newRow("update insert-only table") << QByteArray("PATCH") << "/rest/v1/feedback?rating=eq.1" << QByteArray(R"({"rating":5})")
                                                  << QByteArray() << 403 << -1;
    }

    // Sends each request with Bob's token, then reads with Alice's to make sure that a refusal had
    // no side effect.
    void ownershipRefusals()
    {
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, prefer);
        QFETCH(int, status);
        QFETCH(int, rowsBack);
        // The real id is filled in here because init() signs in again before each row. Path and
        // body both need it, as the placeholder can occur in either.
        path.replace("ALICE", userId(m_alice));
        body.replace("ALICE", userId(m_alice).toUtf8());
        Headers headers;
        if (!prefer.isEmpty())
            headers.append(qMakePair(QByteArray("Prefer"), prefer));
        // WHEN Bob reaches for Alice's rows
        const auto reply = m_backend.request(method, path, body, bobToken(), headers);
        QCOMPARE(reply.status, status);
        if (rowsBack >= 0)
            QCOMPARE(reply.array().size(), rowsBack);
        else
            QCOMPARE(reply.object().value("code").toString(), QString("42501"));
        // THEN Alice's rows are as they were
        const auto mine = m_backend.request("GET", "/rest/v1/devices?order=device_id", {}, aliceToken()).array();
        QCOMPARE(ids(mine), (QStringList{"d1", "d2", "d3"}));
        QCOMPARE(mine.first().toObject().value("platform").toString(), QString("macos"));
        const auto profile = m_backend.request("GET", "/rest/v1/profiles", {}, aliceToken()).array();
        QCOMPARE(profile.size(), 1);
        // Would catch the profile upsert, which tried to set "my". The platform check above does
        // the same for the PATCH that tried to set "x".
        QVERIFY(profile.first().toObject().value("ui_locale").isNull());
    }

    void anonymousCallersReachNoPrivateTable_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("read devices") << QByteArray("GET") << "/rest/v1/devices" << QByteArray();
        QTest::newRow("insert feedback") << QByteArray("POST") << "/rest/v1/feedback" << QByteArray(R"({"rating":5})");
        QTest::newRow("insert analytics") << QByteArray("POST") << "/rest/v1/analytics_events" << QByteArray(R"({"event":"x"})");
        QTest::newRow("procedure") << QByteArray("POST") << "/rest/v1/rpc/record_device" << QByteArray(R"({"p_device_id":"x"})");
    }

    // No token is passed. The code is the 42501 that Bob gets in ownershipRefusals(), but the
    // status is 401 instead of 403, so a client can tell "sign in" from "not allowed".
    void anonymousCallersReachNoPrivateTable()
    {
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        const auto reply = m_backend.request(method, path, body);
        QCOMPARE(reply.status, 401);
        QCOMPARE(reply.object().value("code").toString(), QString("42501"));
    }

    // Covers two separate failures, a damaged token and an expired one. Their codes differ, so a
    // client can tell when a fresh token is needed.
    void badTokensAreRefused()
    {
        QString forged = aliceToken();
        // Replacing the last two characters keeps the length and alters only the end of the token,
        // where a JWT carries its signature.
        forged.chop(2);
        forged += "xx";
        const auto bad = m_backend.request("GET", "/rest/v1/devices", {}, forged);
        QCOMPARE(bad.status, 401);
        QCOMPARE(bad.object().value("code").toString(), QString("PGRST301"));
        QVERIFY(m_backend.advanceClock(3601));
        // aliceToken() still returns the token from init(), so the moved clock is what makes it
        // fail.
        const auto expired = m_backend.request("GET", "/rest/v1/devices", {}, aliceToken());
        QCOMPARE(expired.status, 401);
        QCOMPARE(expired.object().value("code").toString(), QString("PGRST303"));
        QCOMPARE(expired.object().value("message").toString(), QString("JWT expired"));
    }

    void oversizedBodyIsRefused()
    {
        // The JSON is well formed and the token valid, so the 413 comes from the 9 MiB size and
        // not from parsing or sign-in.
        const QByteArray huge = "{\"device_id\":\"" + QByteArray(9 * 1024 * 1024, 'a') + "\"}";
        QCOMPARE(m_backend.request("POST", "/rest/v1/devices", huge, aliceToken()).status, 413);
    }

    void procedures()
    {
        // record_device: claim, then ping
        const QJsonObject claim{{"p_device_id", "dev-1"}, {"p_form_factor", "desktop"}, {"p_platform", "macos"},
                                {"p_device_name", "Mac (Mac14,2)"}, {"p_app_version", "1.0.0+1"}, {"p_claim", true}};
        // Dividing by 100 accepts any 2xx status, so the test does not depend on whether a
        // procedure answers with 200 or 204.
        QVERIFY(m_backend.requestJson("POST", "/rest/v1/rpc/record_device", claim, aliceToken()).status / 100 == 2);
        QJsonObject ping = claim;
        ping["p_claim"] = false;
        QVERIFY(m_backend.requestJson("POST", "/rest/v1/rpc/record_device", ping, aliceToken()).status / 100 == 2);
        const auto devices = m_backend.request("GET", "/rest/v1/devices?device_id=eq.dev-1", {}, aliceToken()).array();
        // Both calls name dev-1, so the second must update the existing row and not add another.
        QCOMPARE(devices.size(), 1);
        // The ping sent p_claim as false, and the time set by the earlier claim must survive it.
        QVERIFY(!devices.first().toObject().value("claimed_at").isNull());
        // register_device_token: registering again re-enables a disabled token; another account takes a token
        // over only once its owner has disabled it (the hostile tests check that an active one stays put)
        const QJsonObject token{{"p_token", "tok-1"}, {"p_provider", "fcm"}, {"p_platform", "macos"}, {"p_app_version", "1.0.0+1"},
                                {"p_locale", "en_US"}, {"p_device_id", "dev-1"}};
        QVERIFY(m_backend.requestJson("POST", "/rest/v1/rpc/register_device_token", token, aliceToken()).status / 100 == 2);
        // Counting the returned row proves that the token was really disabled. A PATCH that
        // matched nothing would also succeed, and the re-enable check below would then mean
        // nothing.
        QCOMPARE(m_backend.requestJson("PATCH", "/rest/v1/device_tokens?token=eq.tok-1", QJsonObject{{"disabled_at", "2026-01-01T00:00:00Z"}},
                                       aliceToken(), {{"Prefer", "return=representation"}})
                     .array()
                     .size(),
                 1);
        QVERIFY(m_backend.requestJson("POST", "/rest/v1/rpc/register_device_token", token, aliceToken()).status / 100 == 2);
        QVERIFY(m_backend.request("GET", "/rest/v1/device_tokens", {}, aliceToken()).array().first().toObject().value("disabled_at").isNull());
        // The second registration made the token active again, so it has to be disabled once more
        // before Bob can take it over.
        QCOMPARE(m_backend.requestJson("PATCH", "/rest/v1/device_tokens?token=eq.tok-1", QJsonObject{{"disabled_at", "2026-01-02T00:00:00Z"}},
                                       aliceToken())
                     .status / 100,
                 2);
        QVERIFY(m_backend.requestJson("POST", "/rest/v1/rpc/register_device_token", token, bobToken()).status / 100 == 2);
        // The token has moved and was not copied: Alice now sees none and Bob sees one.
        QCOMPARE(m_backend.request("GET", "/rest/v1/device_tokens", {}, aliceToken()).array().size(), 0);
        QCOMPARE(m_backend.request("GET", "/rest/v1/device_tokens", {}, bobToken()).array().size(), 1);
    }

    void insertOnlyTablesTakeTheCallersRows()
    {
        // An explicit null is accepted for message, and a user_id equal to the caller's own is
        // allowed, unlike the foreign one in ownershipRefusals_data().
        QCOMPARE(m_backend.requestJson("POST", "/rest/v1/feedback", QJsonObject{{"user_id", userId(m_alice)}, {"rating", 4}, {"message", QJsonValue::Null}, {"page", "settings"}},
                                       aliceToken())
                     .status,
                 201);
        QCOMPARE(m_backend.requestJson("POST", "/rest/v1/analytics_events",
                                       QJsonObject{{"user_id", userId(m_alice)}, {"event", "opened"}, {"properties", QJsonObject{{"a", 1}}}}, aliceToken())
                     .status,
                 201);
        QCOMPARE(m_backend.request("GET", "/rest/v1/analytics_events", {}, bobToken()).array().size(), 0);
        const auto mine = m_backend.request("GET", "/rest/v1/analytics_events", {}, aliceToken()).array();
        // The nested object must come back as JSON and not as a string, since toObject() on a
        // string gives an empty object.
        QCOMPARE(mine.first().toObject().value("properties").toObject(), (QJsonObject{{"a", 1}}));
    }

    // Uses the functions path instead of the REST one. The same body is refused without a token
    // and accepted with one; the last request has a valid token but a number for locale, so its
    // 400 is about the body.
    void heartbeatNeedsASignedInUser()
    {
        const QJsonObject body{{"locale", "en_US"}, {"timezone", "Europe/London"}, {"os", "macOS 14.4"}};
        QCOMPARE(m_backend.requestJson("POST", "/functions/v1/session-heartbeat", body).status, 401);
        QCOMPARE(m_backend.requestJson("POST", "/functions/v1/session-heartbeat", body, aliceToken(),
                                       {{"X-Corvella-Platform", "macos"}, {"X-Corvella-App-Version", "1.0.0+1"}})
                     .status,
                 200);
        QCOMPARE(m_backend.requestJson("POST", "/functions/v1/session-heartbeat", QJsonObject{{"locale", 5}}, aliceToken()).status, 400);
    }

private:
    // Keeps the order and any duplicates of the reply, so comparing the result checks sorting as
    // well as content. A row without device_id becomes an empty string and is not skipped.
    static QStringList ids(const QJsonArray &rows)
    {
        QStringList result;
        for (const QJsonValue &row : rows)
            result << row.toObject().value("device_id").toString();
        return result;
    }
    static QString userId(const QJsonObject &session) { return BackendFixture::userIdOf(session); }
    // Reads the session at the time of the call, so it follows the new sign-in that init() makes
    // for each test.
    QString aliceToken() const { return m_alice.value("access_token").toString(); }
    QString bobToken() const { return m_bob.value("access_token").toString(); }

    // Shared by all tests and started once; init() resets its data and replaces both sessions
    // below.
    BackendFixture m_backend;
    QJsonObject m_alice;
    QJsonObject m_bob;
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc include below is
// required because a class with Q_OBJECT is defined in a source file.
QTEST_GUILESS_MAIN(TestBackendRest)
#include "tst_backend_rest.moc"
