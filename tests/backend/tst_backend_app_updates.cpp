/*
 * Exercises the app update calls end to end: a test publishes a release catalogue through the
 * backend fixture, posts parameters to a REST call and checks the JSON that comes back. The
 * catalogue is built by free functions around the fixed builds 41 to 43, so expected verdicts and
 * notes can be worked out from the numbers. The backend is started once and reset before each test
 * row, so a test publishes the catalogue it needs before it asks anything.
 */
#include "backend_fixture.h"

#include <QDateTime>
#include <QJsonArray>
#include <QTest>

using corvella::test::BackendFixture;

namespace {

// The "my" text has a title but no "why", which is what makes the fallback to English observable.
// The version follows from the build, so 42 gives 2.42, and show_on_open is true for build 42
// only.
QJsonObject release(int build, const QString &liveAt, const QString &platform = QStringLiteral("macos"))
{
    const QString version = QStringLiteral("2.%1").arg(build);
    return QJsonObject{{"platform", platform},
                       {"version", version},
                       {"build", build},
                       {"live_at", liveAt},
                       {"show_on_open", build == 42},
                       {"texts", QJsonObject{{"en", QJsonObject{{"title", "Release " + version}, {"why", "Faster"}}},
                                             {"my", QJsonObject{{"title", "ထုတ်ဝေမှု " + version}}}}}};
}

// Releases are listed as 41, 43, 42, so a sorted answer cannot come from copying the array as it
// stands. The macos_store entry repeats build 42: if platforms were mixed, 2.42 would turn up
// twice in the macos notes.
QJsonObject catalogueAsking(const QJsonValue &asksFrom)
{
    QJsonObject macos{{"latest", QJsonObject{{"version", "2.43"}, {"build", 43}}},
                      {"minimum", QJsonObject{{"version", "2.42"}, {"build", 42}}},
                      {"url", "https://example.com/download"},
                      {"messages", QJsonObject{{"required", QJsonObject{{"en", QJsonObject{{"title", "Update {app}"}}}}}}}};
    if (!asksFrom.isUndefined())
        macos.insert("asks_from", asksFrom);
    return QJsonObject{{"platforms", QJsonObject{{"macos", macos}}},
                       {"releases", QJsonArray{release(41, "2026-01-10T10:00:00Z"), release(43, "2026-03-10T10:00:00Z"),
                                               release(42, "2026-02-10T10:00:00Z"),
                                               release(42, "2026-02-11T10:00:00Z", "macos_store")}}};
}

} // namespace

// app_update_check and app_releases_list over the release catalogue in the data folder.
class TestBackendAppUpdates : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_backend.start()); }
    // QtTest runs this before each data row as well, and a failure here skips the body of that
    // row.
    void init() { QVERIFY(m_backend.reset()); }

    void verdictPerBuild_data()
    {
        QTest::addColumn<QJsonValue>("build");
        QTest::addColumn<int>("asksFromHours"); // 0: no asks_from
        QTest::addColumn<QString>("state");
        QTest::addColumn<QStringList>("notes");
        // Notes cover the builds strictly above the asking one, oldest first: 40 gets 41, 42 and
        // 43, while 41 leaves out its own release. For a build under the minimum of 42, asks_from
        // decides between grace (24 hours ahead) and required (one hour past).
        QTest::newRow("below the minimum, before asks_from") << QJsonValue(40) << 24 << "grace" << QStringList{"2.41", "2.42", "2.43"};
        QTest::newRow("below the minimum, after asks_from") << QJsonValue(41) << -1 << "required" << QStringList{"2.42", "2.43"};
        QTest::newRow("below the minimum, no asks_from") << QJsonValue(41) << 0 << "required" << QStringList{"2.42", "2.43"};
        // Build 42 equals the minimum and so is not below it. Only 43 is newer, which gives
        // "available" with a single note.
        QTest::newRow("below the latest") << QJsonValue(42) << 24 << "available" << QStringList{"2.43"};
        QTest::newRow("the latest") << QJsonValue(43) << 24 << "up_to_date" << QStringList{};
        QTest::newRow("a build it cannot tell") << QJsonValue(QJsonValue::Null) << 24 << "up_to_date" << QStringList{};
    }

    void verdictPerBuild()
    {
        QFETCH(QJsonValue, build);
        QFETCH(int, asksFromHours);
        // The offset is taken from the current UTC time, so the rows hold whenever the test runs.
        // For 0 the default QJsonValue is a JSON null, not undefined, so asks_from is published as
        // null and expected back as null.
        const QJsonValue asksFrom = asksFromHours == 0
            ? QJsonValue()
            : QJsonValue(QDateTime::currentDateTimeUtc().addSecs(asksFromHours * 3600).toString(Qt::ISODate));
        QVERIFY(m_backend.configureAppUpdates(catalogueAsking(asksFrom)));

        // Asked before anyone signs in.
        const QJsonObject reply = check(QJsonObject{{"p_platform", "macos"}, {"p_build", build}, {"p_version", "2.x"}, {"p_lang", "en"}});
        // p_version is "2.x" in every row, so the differing verdicts cannot come from it.
        QTEST(reply.value("state").toString(), "state");
        QStringList versions;
        for (const QJsonValue &note : reply.value("notes").toArray())
            versions << note["version"].toString();
        QTEST(versions, "notes");
        QCOMPARE(reply.value("latest").toObject(), (QJsonObject{{"version", "2.43"}, {"build", 43}}));
        QCOMPARE(reply.value("minimum")["build"].toInt(), 42);
        // Compared as text, so the reply has to carry exactly the string that was published.
        QCOMPARE(reply.value("minimum")["asks_from"], asksFrom.isUndefined() ? QJsonValue(QJsonValue::Null) : asksFrom);
        QCOMPARE(reply.value("url").toString(), QStringLiteral("https://example.com/download"));
        QCOMPARE(reply.value("messages")["required"]["en"]["title"].toString(), QStringLiteral("Update {app}"));
        QVERIFY(!reply.value("checked_at").toString().isEmpty());
    }

    void notesInTheLanguageAskedWithEnglishWhereMissing()
    {
        QVERIFY(m_backend.configureAppUpdates(catalogueAsking(QJsonValue())));
        const QJsonObject reply = check(QJsonObject{{"p_platform", "macos"}, {"p_build", 42}, {"p_version", QJsonValue::Null}, {"p_lang", "my"}});
        // From build 42 the one newer release is 43, so index 0 is 2.43. Its title comes from the
        // "my" text and its "why" from the English one.
        const QJsonObject note = reply.value("notes").toArray().at(0).toObject();
        QCOMPARE(note.value("title").toString(), QStringLiteral("ထုတ်ဝေမှု 2.43"));
        QCOMPARE(note.value("why").toString(), QStringLiteral("Faster"));
        QCOMPARE(note.value("live_at").toString(), QStringLiteral("2026-03-10T10:00:00Z"));
        // The default of true makes a missing key fail as well as a wrong value.
        QCOMPARE(note.value("show_on_open").toBool(true), false);
    }

    void withoutACatalogueEveryBuildIsUpToDate()
    {
        QVERIFY(m_backend.configureAppUpdates(QJsonObject{}));
        const QJsonObject reply = check(QJsonObject{{"p_platform", "macos"}, {"p_build", 1}, {"p_version", "1.0"}, {"p_lang", "en"}});
        QCOMPARE(reply.value("state").toString(), QStringLiteral("up_to_date"));
        // isNull() is false for an absent key, so "latest" has to be present as an explicit null.
        QVERIFY(reply.value("latest").isNull());
        QVERIFY(reply.value("notes").toArray().isEmpty());
    }

    void releasesPageNewestFirst()
    {
        QVERIFY(m_backend.configureAppUpdates(catalogueAsking(QJsonValue())));
        // GIVEN three releases of the platform and one of the store build
        const auto first = list(QJsonObject{{"p_platform", "macos"}, {"p_lang", "en"}, {"p_limit", 2}, {"p_before", QJsonValue::Null}});
        QCOMPARE(versionsOf(first), (QStringList{"2.43", "2.42"}));
        // WHEN the next page is asked for before the last one held THEN it goes on from there
        const QString last = first.at(1)["live_at"].toString();
        // p_before is exclusive: passing the live_at of 2.42 returns 2.41 without repeating 2.42.
        QCOMPARE(versionsOf(list(QJsonObject{{"p_platform", "macos"}, {"p_lang", "en"}, {"p_limit", 2}, {"p_before", last}})),
                 QStringList{"2.41"});
        // AND every platform's releases come without one
        QCOMPARE(list(QJsonObject{{"p_platform", QJsonValue::Null}, {"p_lang", "en"}, {"p_limit", 40}, {"p_before", QJsonValue::Null}}).size(), 4);
    }

private:
    // QVERIFY and QCOMPARE expand to a plain return, so a helper that returns a value cannot use
    // them. The status is not looked at here; a failed call shows up as mismatched fields in the
    // test.
    QJsonObject check(const QJsonObject &params)
    {
        const auto reply = m_backend.requestJson("POST", "/rest/v1/rpc/app_update_check", params);
        return reply.object();
    }

    QJsonArray list(const QJsonObject &params)
    {
        return m_backend.requestJson("POST", "/rest/v1/rpc/app_releases_list", params).json().array();
    }

    static QStringList versionsOf(const QJsonArray &notes)
    {
        QStringList versions;
        for (const QJsonValue &note : notes)
            versions << note["version"].toString();
        return versions;
    }

    BackendFixture m_backend;
};

// The runner creates a QCoreApplication, so no display is needed. The .moc include below is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestBackendAppUpdates)
#include "tst_backend_app_updates.moc"
