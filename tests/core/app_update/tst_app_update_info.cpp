/*
 * Checks how AppUpdateInfo reads a server reply, writes it to the cache and reads it back, picks
 * and fills in message texts, and works out the state at a given time. fromServer() takes the JSON
 * object along with the installed build and version, and toCache() writes JSON that fromServer()
 * can read again. Tests of messages and deadlines skip the parsing and set the fields of a plain
 * record directly. state() and hasUpdate() take the time as an argument, so no test depends on the
 * real clock.
 */
#include "core/app_update/app_update_info.h"
#include "core/models/json_format_exception.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace corvella;

namespace {

QJsonObject replyOf(const QByteArray &text)
{
    // Text that does not parse, or whose root is no object, gives an empty object and no error, so
    // a typo in a row's JSON would test an empty reply.
    return QJsonDocument::fromJson(text).object();
}

// The raw string hands the backslashes in the url to the JSON parser, which reads \/ as a plain
// slash. The odd values are deliberate input: a fractional build, padded texts, an empty notes_md,
// notes that are no objects and a show_on_open that is text.
const QByteArray kFullReply = R"({
    "state": "grace",
    "latest": {"version": "2.43", "build": 43.9},
    "minimum": {"version": "2.42", "build": 42, "asks_from": "2026-05-01T10:00:00Z"},
    "url": "  https:\/\/example.com/download  ",
    "notes": [{"version": "2.43", "build": 43, "live_at": "2026-03-10T10:00:00+06:30", "title": " Faster ",
               "notes_md": "", "why": "Saves battery", "show_on_open": true, "platform": "macos", "group_id": "g1"},
              5, "x", {"version": "2.42", "show_on_open": "true"}],
    "messages": {"required": {"en": {"title": "  Update {app} to {version}{date} "}, "my": {"body": "   "}}},
    "checked_at": "2026-04-01T09:00:00Z"
})";

} // namespace

// The backend's verdict as the app reads it, keeps it and words it.
class TestAppUpdateInfo : public QObject
{
    Q_OBJECT

private slots:
    void readsAFullReply()
    {
        const AppUpdateInfo info = AppUpdateInfo::fromServer(replyOf(kFullReply), 41, QStringLiteral("2.41"));
        QCOMPARE(info.storedState, AppUpdateState::grace);
        QCOMPARE(info.installedBuild, std::optional<qint64>(41));
        QCOMPARE(info.latestVersion, std::optional<QString>("2.43"));
        // 43.9 is cut to a whole build number, not rounded up to 44.
        QCOMPARE(info.latestBuild, std::optional<qint64>(43));
        QCOMPARE(info.minimumBuild, std::optional<qint64>(42));
        // Compared in UTC so that the result does not depend on the zone of the machine; the next
        // check pins that the value itself is held in local time.
        QCOMPARE(info.asksFrom->toUTC(), QDateTime(QDate(2026, 5, 1), QTime(10, 0), Qt::UTC));
        QCOMPARE(info.asksFrom->timeSpec(), Qt::LocalTime);
        QCOMPARE(info.url, std::optional<QString>("https://example.com/download"));
        // Only the object elements of notes are read; show_on_open only for true itself.
        QCOMPARE(info.notes.size(), 2);
        QCOMPARE(info.notes.at(0).title, std::optional<QString>("Faster"));
        // An empty notes_md is read as no notes at all.
        QCOMPARE(info.notes.at(0).notes, std::nullopt);
        QVERIFY(info.notes.at(0).showOnOpen);
        QVERIFY(!info.notes.at(1).showOnOpen);
        // The live time keeps the zone it was sent in.
        QCOMPARE(info.notes.at(0).liveAt->offsetFromUtc(), 6 * 3600 + 1800);
        QCOMPARE(info.notes.at(1).build, std::nullopt);
    }

    void oddReplies_data()
    {
        // A wrong type in a single value such as a version, a build or a time fails the whole
        // reply, while a wrong type for latest, notes or messages is skipped as if it were
        // missing.
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("hasUrl");
        // In rows that fail, the state and url columns are fillers, since the test returns before
        // it compares them.
        QTest::newRow("version not text") << QByteArray(R"({"state": "available", "latest": {"version": 2}})") << true << 0 << false;
        QTest::newRow("build not a number") << QByteArray(R"({"latest": {"version": "2", "build": "43"}})") << true << 0 << false;
        QTest::newRow("asks_from not text") << QByteArray(R"({"minimum": {"version": "2", "asks_from": 5}})") << true << 0 << false;
        QTest::newRow("checked_at not text") << QByteArray(R"({"checked_at": true})") << true << 0 << false;
        QTest::newRow("a note's build not a number") << QByteArray(R"({"notes": [{"build": "1"}]})") << true << 0 << false;
        // A state the app does not know counts as up to date, so it asks for nothing, but the rest
        // of the reply is still read.
        QTest::newRow("unknown state") << QByteArray(R"({"state": "later", "url": "https:\/\/x.example"})") << false
                                       << int(AppUpdateState::upToDate) << true;
        // The url is trimmed first, and what is left empty counts as none.
        QTest::newRow("url of spaces") << QByteArray(R"({"state": "required", "url": "   "})") << false
                                       << int(AppUpdateState::required) << false;
        QTest::newRow("latest, notes and messages of other kinds are ignored")
            << QByteArray(R"({"state": "available", "latest": "2.43", "notes": {"a": 1}, "messages": []})") << false
            << int(AppUpdateState::available) << false;
    }

    void oddReplies()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, fails);
        QFETCH(int, state);
        QFETCH(bool, hasUrl);
        if (fails) {
            QVERIFY_THROWS_EXCEPTION(JsonFormatException, AppUpdateInfo::fromServer(replyOf(reply), 1, "1.0"));
            return;
        }
        const AppUpdateInfo info = AppUpdateInfo::fromServer(replyOf(reply), 1, "1.0");
        QCOMPARE(int(info.storedState), state);
        QCOMPARE(info.url.has_value(), hasUrl);
        // None of the rows that pass holds a usable note or latest version, so both checks fit
        // them all.
        QVERIFY(info.notes.isEmpty());
        QVERIFY(!info.latestVersion);
    }

    void theCacheKeepsItsKeyOrderAndReadsBackTheSame()
    {
        const AppUpdateInfo info = AppUpdateInfo::fromServer(replyOf(kFullReply), 41, QStringLiteral("2.41"));
        const QByteArray cached = info.toCache();
        const QStringList keys{"state", "installed_build", "installed_version", "latest", "minimum", "url", "notes",
                               "messages", "checked_at"};
        qsizetype at = 0;
        for (const QString &key : keys) {
            // Searching from the previous hit enforces the order: a key that is missing or stands
            // earlier gives -1, which is below `at`.
            const qsizetype found = cached.indexOf("\"" + key.toUtf8() + "\":", at);
            QVERIFY2(found >= at, qPrintable(key));
            at = found;
        }
        QVERIFY(cached.indexOf(R"("version":"2.43","build":43,"live_at":)") > 0);
        // The deadline was held in local time but is written in UTC with milliseconds, so the
        // cache does not change with the zone.
        QVERIFY(cached.indexOf(R"("version":"2.42","build":42,"asks_from":"2026-05-01T10:00:00.000Z")") > 0);
        const QJsonObject read = QJsonDocument::fromJson(cached).object();
        QCOMPARE(read.value("installed_build").toInt(), 41);
        QCOMPARE(read.value("installed_version").toString(), QStringLiteral("2.41"));
        // Platform and group are not kept; everything else reads back as it was.
        AppUpdateInfo expected = info;
        for (AppReleaseNote &note : expected.notes) {
            note.platform.reset();
            note.groupId.reset();
        }
        // The cache goes through the same reader as a server reply, so a change to what toCache()
        // writes must stay readable by fromServer().
        QCOMPARE(AppUpdateInfo::fromServer(read, 41, QStringLiteral("2.41")), expected);
    }

    void anEmptyRecordCachesNulls()
    {
        AppUpdateInfo info;
        info.installedVersion = QStringLiteral("1.0");
        // Missing single values are written as null rather than left out, while notes and messages
        // become an empty list and object. The exact bytes also pin the key order and the compact
        // form.
        QCOMPARE(info.toCache(), QByteArray(R"({"state":"up_to_date","installed_build":null,"installed_version":"1.0",)"
                                            R"("latest":null,"minimum":null,"url":null,"notes":[],"messages":{},"checked_at":null})"));
    }

    void messagesTrimThenFillIn_data()
    {
        QTest::addColumn<QByteArray>("messages");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("text"); // empty: none
        const QByteArray both = QByteArrayLiteral(
            "{\"required\": {\"en\": {\"title\": \"  Update {app} to {version}{date} \"},"
            " \"my\": {\"title\": \" ဗားရှင်း {version} \"}}}");
        // Trimming gives "Update {app} to {version}{date}"; then {version} becomes 2.43, and
        // {date} becomes nothing because the record holds no date.
        QTest::newRow("English, filled in after trimming") << both << "en" << "Update Corvella to 2.43";
        QTest::newRow("Burmese") << both << "my" << "ဗားရှင်း 2.43";
        // The fallback to English works on the whole language entry: it applies here because "my"
        // is absent.
        QTest::newRow("Burmese missing: the English")
            << QByteArray(R"({"required": {"en": {"title": "Update"}}})") << "my" << "Update";
        // Here "my" exists, so its blank title is final and the English one is not used.
        QTest::newRow("a blank Burmese title is none, not the English")
            << QByteArray(R"({"required": {"en": {"title": "Update"}, "my": {"title": "   "}}})") << "my" << "";
        QTest::newRow("a title of another kind") << QByteArray(R"({"required": {"en": {"title": 5}}})") << "en" << "";
        QTest::newRow("a language entry of another kind") << QByteArray(R"({"required": {"en": "Update"}})") << "en" << "";
    }

    void messagesTrimThenFillIn()
    {
        QFETCH(QByteArray, messages);
        QFETCH(QString, language);
        QFETCH(QString, text);
        AppUpdateInfo info;
        info.latestVersion = QStringLiteral("2.43");
        info.messages = replyOf(messages);
        // value_or() turns a missing message into an empty text, so the rows with an empty text
        // expect none.
        QCOMPARE(info.message(QStringLiteral("required"), language, QStringLiteral("title")).value_or(QString()), text);
        // The messages hold no entry for this state, and the one for "required" must not stand in
        // for it.
        QCOMPARE(info.message(QStringLiteral("grace"), language, QStringLiteral("title")), std::nullopt);
    }

    void aMessageWithoutALatestVersionKeepsItsSpaceAfterTrimming()
    {
        AppUpdateInfo info;
        info.messages = replyOf(R"({"required": {"en": {"body": "  Get {version} now {date}"}}})");
        // "Get {version} now {date}" is left after trimming, and both placeholders become empty.
        // That leaves two spaces in the middle and one at the end; trimming after filling in would
        // lose the last one.
        QCOMPARE(*info.message(QStringLiteral("required"), QStringLiteral("en"), QStringLiteral("body")),
                 QStringLiteral("Get  now "));
    }

    void graceTurnsRequiredAtItsDeadline()
    {
        const QDateTime deadline(QDate(2026, 5, 1), QTime(10, 0), Qt::UTC);
        AppUpdateInfo info;
        info.storedState = AppUpdateState::grace;
        // Held in local time, as fromServer() does, while the times asked about are in UTC; the
        // comparison goes by the instant, not the zone.
        info.asksFrom = deadline.toLocalTime();
        QCOMPARE(info.state(deadline.addSecs(-60)), AppUpdateState::grace);
        // The deadline itself already counts as required; a minute earlier it was still grace. The
        // stored state is not changed, as the answer is worked out for the time given.
        QCOMPARE(info.state(deadline), AppUpdateState::required);
        QVERIFY(info.hasUpdate(deadline));
        // Without a deadline a grace period never forces the update by itself.
        info.asksFrom.reset();
        QCOMPARE(info.state(deadline.addYears(1)), AppUpdateState::grace);
        info.storedState = AppUpdateState::upToDate;
        QVERIFY(!info.hasUpdate(deadline));
    }
};

QTEST_GUILESS_MAIN(TestAppUpdateInfo)
#include "tst_app_update_info.moc"
