/*
 * Checks how a profile is built from a JSON row and how a changed copy is made. Profile::fromJson
 * accepts a row with nothing but an id and fills in defaults, but throws when a known column holds
 * the wrong kind of value. The data-driven tests feed it one odd column at a time, and copyWith is
 * then tried on a parsed profile.
 */
#include "domain/profile/models/profile.h"

#include "core/models/json_format_exception.h"

#include <QJsonArray>
#include <QTest>

using namespace corvella;

namespace {

// Works on its own copy of the row and overwrites any id already there, so rows that test a bad id
// must not go through it.
QJsonObject withId(QJsonObject row)
{
    row.insert(QStringLiteral("id"), QStringLiteral("u1"));
    return row;
}

} // namespace

// The profile record read from its row.
class TestProfile : public QObject
{
    Q_OBJECT

private slots:
    void aRowWithOnlyItsIdTakesTheDefaults()
    {
        const Profile profile = Profile::fromJson(withId({}));
        QCOMPARE(profile.id, QStringLiteral("u1"));
        QCOMPARE(profile.displayName, std::nullopt);
        QCOMPARE(profile.avatarUrl, std::nullopt);
        QCOMPARE(profile.defaultStyleId, std::nullopt);
        // A missing language becomes the text NONE, unlike the other text columns checked here,
        // which become an empty optional.
        QCOMPARE(profile.defaultLanguage, QStringLiteral("NONE"));
        QVERIFY(!profile.onboardingCompleted);
        QVERIFY(profile.useCases.isEmpty());
        QCOMPARE(profile.audioRetentionDays, std::nullopt);
        QVERIFY(!profile.isStaff());
        QVERIFY(!profile.todoAutoAdd);
        // The two to-do flags have opposite defaults: reminders are on unless the row turns them
        // off, adding automatically is off.
        QVERIFY(profile.todoReminders);
    }

    void rowsThatDoNotParse_data()
    {
        QTest::addColumn<QJsonObject>("row");
        QTest::newRow("no id") << QJsonObject{{"display_name", "Bo"}};
        QTest::newRow("an id that is a number") << QJsonObject{{"id", 7}};
        QTest::newRow("a number in a text column") << withId({{"display_name", 3}});
        QTest::newRow("a list in a text column") << withId({{"default_style_id", QJsonArray{"a"}}});
        // Values are not converted between kinds: the text "true" is no flag, and the text "30"
        // below is no number of days.
        QTest::newRow("a flag that is text") << withId({{"todo_auto_add", "true"}});
        QTest::newRow("use cases that are text") << withId({{"use_cases", "meetings"}});
        QTest::newRow("retention that is text") << withId({{"audio_retention_days", "30"}});
        QTest::newRow("a creation time that is no time") << withId({{"created_at", "yesterday"}});
        QTest::newRow("a creation time that is a number") << withId({{"created_at", 1700000000}});
    }

    void rowsThatDoNotParse()
    {
        QFETCH(QJsonObject, row);
        QVERIFY_THROWS_EXCEPTION(JsonFormatException, Profile::fromJson(row));
    }

    // In the retention column -99 stands for no value at all. It cannot be -1, because that is a
    // real setting which must come through unchanged.
    void columnsAreRead_data()
    {
        QTest::addColumn<QJsonObject>("row");
        QTest::addColumn<QStringList>("useCases");
        QTest::addColumn<qint64>("retention");
        QTest::addColumn<bool>("staff");
        // Items that are not text are dropped one by one and the rest keep their order, whereas a
        // use_cases column that is not a list rejects the whole row.
        QTest::newRow("use cases keep their texts")
            << withId({{"use_cases", QJsonArray{"meetings", 3, QJsonValue::Null, "lectures"}}}) << QStringList{"meetings", "lectures"}
            << qint64(-99) << false;
        // A fraction is cut, not rounded: 30.9 gives 30.
        QTest::newRow("retention cut towards zero") << withId({{"audio_retention_days", 30.9}}) << QStringList{} << qint64(30) << false;
        QTest::newRow("retention kept for ever") << withId({{"audio_retention_days", -1}}) << QStringList{} << qint64(-1) << false;
        QTest::newRow("staff") << withId({{"role", "staff"}}) << QStringList{} << qint64(-99) << true;
        QTest::newRow("super admin") << withId({{"role", "super_admin"}}) << QStringList{} << qint64(-99) << true;
        // Roles are compared with case, so "Admin" gives no staff rights.
        QTest::newRow("a capital letter is not staff") << withId({{"role", "Admin"}}) << QStringList{} << qint64(-99) << false;
    }

    void columnsAreRead()
    {
        QFETCH(QJsonObject, row);
        QFETCH(QStringList, useCases);
        QFETCH(qint64, retention);
        QFETCH(bool, staff);
        const Profile profile = Profile::fromJson(row);
        QCOMPARE(profile.useCases, useCases);
        QCOMPARE(profile.audioRetentionDays.value_or(-99), retention);
        QCOMPARE(profile.isStaff(), staff);
    }

    void everyColumnIsTaken()
    {
        const Profile profile = Profile::fromJson(withId({{"display_name", "Bo"}, {"avatar_url", "https://x/a.jpg?t=1"},
            {"default_style_id", "keep-original"}, {"default_language", "my"}, {"onboarding_completed", true},
            {"acquisition_source", "friend"}, {"referral_code", "AB12"}, {"created_at", "2026-01-02T03:04:05Z"},
            {"todo_auto_add", true}, {"todo_reminders", QJsonValue::Null}, {"ui_locale", "my"}, {"unknown", 1}}));
        QCOMPARE(profile.displayName, std::optional<QString>("Bo"));
        QCOMPARE(profile.defaultLanguage, QStringLiteral("my"));
        QVERIFY(profile.onboardingCompleted);
        QCOMPARE(profile.referralCode, std::optional<QString>("AB12"));
        QVERIFY(profile.createdAt.has_value());
        QVERIFY(profile.todoAutoAdd);
        QVERIFY(profile.todoReminders);
    }

    void copyWithReplacesOnlyWhatItNames()
    {
        const Profile profile = Profile::fromJson(withId({{"audio_retention_days", 30}, {"todo_auto_add", true}}));

        // The retention argument is a function so that two cases stay apart: passing nullopt keeps
        // the old value, while a function that returns an empty optional clears it.
        const Profile cleared = profile.copyWith([] { return std::optional<qint64>(); });
        QCOMPARE(cleared.audioRetentionDays, std::nullopt);
        QVERIFY(cleared.todoAutoAdd);

        // Here nullopt leaves the 30 days alone, and the two flags go from true to false.
        // Reminders were true only by default, as the row did not name them.
        const Profile flipped = profile.copyWith(std::nullopt, false, false);
        QCOMPARE(flipped.audioRetentionDays, std::optional<qint64>(30));
        QVERIFY(!flipped.todoAutoAdd);
        QVERIFY(!flipped.todoReminders);
        QCOMPARE(flipped.id, profile.id);
    }
};

QTEST_GUILESS_MAIN(TestProfile)
#include "tst_profile.moc"
