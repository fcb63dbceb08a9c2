/*
 * Pins down the rules a dictation entry follows on its way through the program: the JSON row sent
 * for written text, the stored length, expiry of local entries, grouping by day, searching, and
 * the text form of the local list. The functions under test take all their input as arguments, the
 * current time included, so no clock, server or disk is involved. Most tests come as a pair, where
 * the _data slot fills a table and the slot of the same name runs once per row. Entries are built
 * by one helper around a fixed noon, and ages or neighbouring days are offsets from it.
 */
#include "domain/dictation/models/dictation_history_rules.h"
#include "domain/dictation/models/dictation_local_list.h"
#include "optional_text_metatype.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace corvella;

namespace {

using OptionalText = std::optional<QString>;

// Without a time spec this is local time. The local list test relies on that, since its expected
// text "2026-03-14T12:00:00.000" carries no offset.
const QDateTime kNoon(QDate(2026, 3, 14), QTime(12, 0));

// Fields not passed here keep their defaults, so a test sets seconds, audio or mime on the result
// itself. For kinds other than written, text holds a reason such as "silentMic" instead of
// dictated words.
DictationEntry entryAt(const QString &id, const QDateTime &at, DictationKind kind, const QString &text = QString(),
                       const OptionalText &app = std::nullopt)
{
    DictationEntry entry;
    entry.id = id;
    entry.at = at;
    entry.kind = kind;
    entry.text = text;
    entry.app = app;
    return entry;
}

} // namespace

// The macro specialises a template of the global namespace, so it has to stand outside the
// anonymous namespace and name the type in full.
Q_DECLARE_METATYPE(corvella::DictationKind)

class TestDictationHistoryRules : public QObject
{
    Q_OBJECT

private slots:
    void writtenRowsCarryWhatTheChoiceMeans_data()
    {
        QTest::addColumn<DictationOutput>("output");
        QTest::addColumn<OptionalText>("spoken");
        QTest::addColumn<QJsonObject>("extra");
        // The default choice adds no key even though a spoken language is known: input_language
        // accompanies a translation.
        QTest::newRow("as spoken leaves three columns out")
            << DictationOutput() << OptionalText("ENGLISH") << QJsonObject();
        QTest::newRow("translated with a style and a known spoken language")
            << DictationOutput("JAPANESE", DictationStyle::formal) << OptionalText("ENGLISH")
            << QJsonObject{{"output_language", "JAPANESE"}, {"output_style", "formal"}, {"input_language", "ENGLISH"}};
        QTest::newRow("translated, spoken language unknown")
            << DictationOutput("JAPANESE", DictationStyle::asSpoken) << OptionalText() << QJsonObject{{"output_language", "JAPANESE"}};
        // "NONE" is the table code of a real language, Burmese, not a missing value. It is left
        // out here because ORIGINAL means no translation, while the style is still sent.
        QTest::newRow("ORIGINAL with a style keeps the spoken language out")
            << DictationOutput("ORIGINAL", DictationStyle::veryCasual) << OptionalText("NONE")
            << QJsonObject{{"output_style", "very_casual"}};
    }
    void writtenRowsCarryWhatTheChoiceMeans()
    {
        QFETCH(DictationOutput, output);
        QFETCH(OptionalText, spoken);
        QFETCH(QJsonObject, extra);
        // The spaces around " Hello " must survive, so building the row does not trim the text.
        QJsonObject expected{{"user_id", "u1"}, {"text", " Hello "}, {"app_name", "Mail"}, {"duration_seconds", 2.5}};
        for (auto it = extra.begin(); it != extra.end(); ++it)
            expected.insert(it.key(), it.value());
        // Whole objects are compared, so a surplus key fails a row just as a missing one does.
        QCOMPARE(dictationWrittenRow("u1", QStringLiteral("Mail"), output, spoken, " Hello ", 2.5), expected);
        // An unknown app must be an explicit JSON null. value() gives Undefined for an absent key,
        // and that does not equal Null.
        QCOMPARE(dictationWrittenRow("u1", std::nullopt, output, spoken, "x", 1).value("app_name"), QJsonValue(QJsonValue::Null));
    }

    void lengthsAreClampedToTwoDecimals_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<double>("stored");
        QTest::newRow("over an hour") << 4000.0 << 3600.0;
        QTest::newRow("negative") << -3.0 << 0.0;
        // Rounded, not cut: 12.3456 becomes 12.35, where truncation would give 12.34.
        QTest::newRow("four decimals") << 12.3456 << 12.35;
        // NaN compares false with both bounds, so comparisons alone would not bring it into the
        // range 0 to 3600; it has to come out as 0.
        QTest::newRow("not a number") << qQNaN() << 0.0;
    }
    void lengthsAreClampedToTwoDecimals()
    {
        QFETCH(double, seconds);
        QFETCH(double, stored);
        // QCOMPARE on doubles allows a tiny relative difference, so 12.35 need not match to the
        // last bit, but an expected 0 is met by zero alone.
        QCOMPARE(dictationStoredSeconds(seconds), stored);
    }

    void localEntriesExpire_data()
    {
        QTest::addColumn<DictationKind>("kind");
        QTest::addColumn<qint64>("ageSeconds");
        QTest::addColumn<bool>("expired");
        // The limit itself still counts as kept: at exactly 86400 seconds the entry stays, and it
        // expires once it is older.
        QTest::newRow("not heard, a day") << DictationKind::notHeard << qint64(86400) << false;
        QTest::newRow("not heard, a day and a minute") << DictationKind::notHeard << qint64(86460) << true;
        QTest::newRow("failed, a day and a minute") << DictationKind::failed << qint64(86460) << false;
        // Failed takes last seven days, 604800 seconds, again with the limit included: 604801 is
        // the first whole second that expires.
        QTest::newRow("failed, seven days") << DictationKind::failed << qint64(7 * 86400) << false;
        QTest::newRow("failed, seven days and a second") << DictationKind::failed << qint64(7 * 86400 + 1) << true;
    }
    void localEntriesExpire()
    {
        QFETCH(DictationKind, kind);
        QFETCH(qint64, ageSeconds);
        QFETCH(bool, expired);
        QCOMPARE(dictationExpired(entryAt("a", kNoon, kind), kNoon.addSecs(ageSeconds)), expired);
    }

    void onlyNeighboursOfOneDayShareAGroup()
    {
        // The second entry lies a day back and splits two entries of the same date, since a2 is at
        // 11:59 on the day of a1.
        const QList<DictationEntry> entries{entryAt("a1", kNoon, DictationKind::written),
                                            entryAt("b", kNoon.addDays(-1), DictationKind::written),
                                            entryAt("a2", kNoon.addSecs(-60), DictationKind::written)};
        const QList<DictationDayGroup> groups = groupDictationsByDay(entries);
        // Two dates give three groups, because a group ends as soon as the day changes. The
        // function does not sort, so the caller has to pass entries in display order.
        QCOMPARE(groups.size(), 3);
        QCOMPARE(groups.at(0).day, kNoon.date());
        QCOMPARE(groups.at(1).day, kNoon.date().addDays(-1));

        // With a1 and a2 side by side, the same three entries fall into two groups.
        const QList<DictationDayGroup> merged = groupDictationsByDay({entries.at(0), entries.at(2), entries.at(1)});
        QCOMPARE(merged.size(), 2);
        QCOMPARE(merged.first().entries.size(), 2);
        QVERIFY(groupDictationsByDay({}).isEmpty());
    }

    void searchesFindWrittenTextOrApp_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("ids");
        // A blank query is no filter at all, so the unheard and failed entries are listed too.
        QTest::newRow("empty lists everything") << "" << QStringList{"w1", "w2", "n", "f"};
        QTest::newRow("spaces list everything") << "   " << QStringList{"w1", "w2", "n", "f"};
        // The query is trimmed and matched as a part of the text regardless of case: " GROCER "
        // finds "Buy groceries".
        QTest::newRow("text, any case") << " GROCER " << QStringList{"w1"};
        // Entry f has the app "Slack app" and would match as well, but it is a failed take and a
        // search leaves those out.
        QTest::newRow("app name") << "slack" << QStringList{"w2"};
        // "silent" is part of the text "silentMic" of entry n, which shows that the kind decides
        // here and not the text.
        QTest::newRow("local kinds never match") << "silent" << QStringList{};
    }
    void searchesFindWrittenTextOrApp()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, ids);
        const QList<DictationEntry> entries{entryAt("w1", kNoon, DictationKind::written, "Buy groceries", "Notes"),
                                            entryAt("w2", kNoon, DictationKind::written, "Ship it", "Slack"),
                                            entryAt("n", kNoon, DictationKind::notHeard, "silentMic"),
                                            entryAt("f", kNoon, DictationKind::failed, "failed", "Slack app")};
        QStringList found;
        for (const DictationEntry &entry : filterDictations(entries, query))
            found << entry.id;
        // Lists are compared in order, so filtering must also keep the sequence of the entries.
        QCOMPARE(found, ids);
    }

    void theLocalListKeepsItsOrderAndRoundTrips()
    {
        DictationEntry failed = entryAt("6f1c1c44-6d1e-4d0e-9a53-2f7b8b1e4a10", kNoon, DictationKind::failed, "failed", "Mail");
        // 2.25 has an exact binary form, so it prints as "2.25" and reads back as the same value.
        failed.seconds = 2.25;
        failed.audio = QStringLiteral("clips/6f1c.flac");
        failed.mime = QStringLiteral("audio/flac");
        const DictationEntry unheard = entryAt("b2", kNoon.addSecs(-5), DictationKind::notHeard, "noSpeech");
        const QByteArray text = DictationLocalList::write({failed, unheard});
        // Fixes the stored text to the byte, key order included. QJsonObject sorts its keys and
        // would put "app" before "id", so serialising one would not pass. Checking just the start
        // leaves the form of the second entry open.
        QVERIFY(text.startsWith(R"([{"id":"6f1c1c44-6d1e-4d0e-9a53-2f7b8b1e4a10","at":"2026-03-14T12:00:00.000","text":"failed","app":"Mail","seconds":2.25,"kind":"failed","audio":"clips/6f1c.flac","mime":"audio/flac"})"));
        const DictationLocalList read = DictationLocalList::read(text);
        QVERIFY(!read.undecodable);
        // The unheard entry has no app, clip or mime type, so the round trip covers a sparse entry
        // as well as a full one.
        QCOMPARE(read.entries, (QList<DictationEntry>{failed, unheard}));
    }

    void theLocalListIsReadEntryByEntry_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<bool>("undecodable");
        // A valid entry placed among broken ones shows that a bad neighbour costs no more than
        // itself.
        const QByteArray good = R"({"id":"g","at":"2026-03-14T12:00:00","kind":"notHeard"})";
        QTest::newRow("not JSON") << QByteArray("[{") << QStringList{} << true;
        // Valid JSON of the wrong shape counts as undecodable, the same as text that does not
        // parse.
        QTest::newRow("an object, not a list") << QByteArray("{}") << QStringList{} << true;
        // Once the outer list is readable, entries that make no sense are dropped and the
        // undecodable flag stays false.
        QTest::newRow("unknown kind skipped") << "[" + good + R"(,{"id":"x","at":"2026-03-14T12:00:00","kind":"shouted"}])"
                                              << QStringList{"g"} << false;
        // An id has to be a string, so the number 3 is rejected and not converted.
        QTest::newRow("no id, number id, bad time skipped")
            << "[" + good + R"(,{"at":"2026-03-14T12:00:00","kind":"failed"},{"id":3,"at":"2026-03-14T12:00:00","kind":"failed"},{"id":"t","at":"noon","kind":"failed"}])"
            << QStringList{"g"} << false;
        QTest::newRow("non-objects skipped") << "[1,null,\"x\"," + good + "]" << QStringList{"g"} << false;
        // Null text and seconds are tolerated, unlike a bad id or time, and a time with a trailing
        // Z is accepted beside the plain local form.
        QTest::newRow("null text and seconds") << QByteArray(R"([{"id":"n","at":"2026-03-14T12:00:00Z","text":null,"seconds":null,"kind":"failed"}])")
                                               << QStringList{"n"} << false;
    }
    void theLocalListIsReadEntryByEntry()
    {
        QFETCH(QByteArray, text);
        QFETCH(QStringList, ids);
        QFETCH(bool, undecodable);
        const DictationLocalList list = DictationLocalList::read(text);
        QCOMPARE(list.undecodable, undecodable);
        QStringList found;
        for (const DictationEntry &entry : list.entries) {
            found << entry.id;
            // The stored entries carry no output choice, so these two fields must keep their
            // defaults after reading.
            QCOMPARE(entry.outputStyle, DictationStyle::asSpoken);
            QVERIFY(!entry.outputLanguage);
        }
        QCOMPARE(found, ids);
    }

    void serverRowsBecomeWrittenEntries()
    {
        const DictationEntry entry = DictationEntry::fromRow(
            QJsonObject{{"id", "r1"}, {"text", QJsonValue::Null}, {"app_name", "Mail"}, {"duration_seconds", QJsonValue::Null},
                        {"created_at", "2026-03-14T10:00:00.123456+00:00"}, {"output_language", "JAPANESE"},
                        {"output_style", "very_casual"}, {"input_language", "ENGLISH"}});
        QCOMPARE(entry.kind, DictationKind::written);
        // A null and an empty QString compare equal, so this accepts either for the null column.
        QCOMPARE(entry.text, QString());
        QCOMPARE(entry.seconds, 0.0);
        // The server sends an offset, and the entry must be turned into local time so that its
        // date is the user's own day.
        QCOMPARE(entry.at.timeSpec(), Qt::LocalTime);
        // QDateTime holds milliseconds, so .123456 is expected back as 123.
        QCOMPARE(entry.at.toUTC(), QDateTime(QDate(2026, 3, 14), QTime(10, 0, 0, 123), Qt::UTC));
        QCOMPARE(entry.outputStyle, DictationStyle::veryCasual);
        QCOMPARE(entry.inputLanguage, OptionalText("ENGLISH"));
        // Null columns are tolerated above, but a row with nothing except an id must throw instead
        // of giving a half-filled entry.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, DictationEntry::fromRow(QJsonObject{{"id", "r2"}}));
    }
};

// The moc include below is required because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestDictationHistoryRules)
#include "tst_dictation_history_rules.moc"
