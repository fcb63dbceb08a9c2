/*
 * Follows a user's style library from first load to sign-out against a running test backend.
 * Reading the library notifier starts a load, which seeds an empty library from the catalogue and,
 * where the profile has no default style, stores one there; the style in use then follows from the
 * profile and the library. Tests prepare rows and faults before the first read, because that read
 * sets the load going. Values that settle after the library has loaded are polled with QTRY, and
 * the others are compared directly.
 */
#include "domain/styles/state/style_catalogue_providers.h"

#include "style_world.h"

#include <QSignalSpy>

using namespace corvella;
using namespace corvella::test;

namespace {

// The templates a fresh user ends up with, in the order the library lists them. They are the
// catalogue rows marked is_default, so a change to the backend's catalogue has to be matched here.
const QStringList kDefaultIds{QStringLiteral("keep-original"), QStringLiteral("clean-transcript"),
                              QStringLiteral("meeting-notes")};

} // namespace

// The user's library at the stand-in: the catalogue, seeding a new user, the profile's default style and the
// style in use.
class TestStyleLibraryBackend : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_backend.start()); }
    void init() { QVERIFY(m_backend.reset()); }

    void aNewUserGetsTheDefaultsAndKeepOriginalInUse()
    {
        StyleWorld world(m_backend);
        UserStyleLibraryNotifier &library = world.library();
        waitForLibrary(library);

        QCOMPARE(idsOf(library.templates()), kDefaultIds);
        // The stored default and the style in use may settle after the library reports its load as
        // finished, so both are polled.
        QTRY_COMPARE(world.storedDefault(), std::optional<QString>("keep-original"));
        QTRY_COMPARE(world.scope.read(selectedStyleProvider).styleId(), std::optional<QString>("keep-original"));
        QCOMPARE(world.storedRows("user_style_library").size(), 3);
    }

    void anExistingDefaultSurvivesALoadButNotSeedDefaults()
    {
        StyleWorld world(m_backend);
        QVERIFY(world.patchProfile(QJsonObject{{"default_style_id", "email"}, {"onboarding_completed", true}}));
        UserStyleLibraryNotifier &library = world.library();
        waitForLibrary(library);
        // The style in use is taken from the profile here, so the profile has to be loaded too
        // before it is compared without polling.
        waitForLoad(world.profiles());

        QCOMPARE(idsOf(library.templates()), kDefaultIds);
        QCOMPARE(world.storedDefault(), std::optional<QString>("email"));
        QCOMPARE(world.scope.read(selectedStyleProvider).styleId(), std::optional<QString>("email"));

        // An explicit call replaces a default the user already has, from email to keep-original,
        // while the load above left it alone.
        awaitTask(library.seedDefaults());
        QCOMPARE(world.storedDefault(), std::optional<QString>("keep-original"));
    }

    void buildAndSeedDefaultsTogetherLeaveOneRowPerTemplate()
    {
        StyleWorld world(m_backend);
        QVERIFY(world.patchProfile(QJsonObject{{"onboarding_completed", true}}));
        UserStyleLibraryNotifier &library = world.library();
        // Called without waiting for the load that reading the library has just started, so two
        // seedings can overlap. Three rows afterwards, not six, show that seeding a template twice
        // leaves one row.
        awaitTask(library.seedDefaults());
        waitForLibrary(library);

        QCOMPARE(world.storedRows("user_style_library").size(), 3);
        QCOMPARE(idsOf(library.templates()), kDefaultIds);
    }

    void noTemplateMarkedSeedsTheFirstFive()
    {
        // Takes the mark off each default template before a user's library is loaded, so seeding
        // finds none marked and has to fall back.
        QVERIFY(m_backend.requestJson("PATCH", "/rest/v1/style_templates?is_default=eq.true",
                                      QJsonObject{{"is_default", false}}, m_backend.serviceKey()).status < 300);
        StyleWorld world(m_backend);
        UserStyleLibraryNotifier &library = world.library();
        waitForLibrary(library);

        // The fallback takes the first five in catalogue order: the three usual defaults, then the
        // next two.
        QCOMPARE(idsOf(library.templates()),
                 (QStringList{"keep-original", "clean-transcript", "meeting-notes", "email", "formal-report"}));
    }

    void anEmptyCatalogueSeedsNothing()
    {
        // The filter matches any id other than the word none, which clears the whole table.
        QVERIFY(m_backend.requestJson("DELETE", "/rest/v1/style_templates?id=neq.none", QJsonValue(),
                                      m_backend.serviceKey()).status < 300);
        StyleWorld world(m_backend);
        UserStyleLibraryNotifier &library = world.library();
        waitForLibrary(library);

        // Having nothing to seed counts as a normal load with an empty list, not as an error.
        QCOMPARE(library.state().status, LoadStatus::data);
        QVERIFY(library.templates().isEmpty());
        // Without this wait the missing style below could merely mean that the profile had not
        // arrived yet.
        waitForLoad(world.profiles());
        QCOMPARE(world.scope.read(selectedStyleProvider).styleId(), std::nullopt);
    }

    void aFailingUpsertLeavesTheLibraryEmptyWithoutAnError()
    {
        // Posts to the library table answer with status 500, so the seeding cannot store its rows
        // while reads still work.
        QVERIFY(m_backend.injectFault(QJsonObject{{"table", "user_style_library"}, {"method", "POST"}, {"status", 500}, {"count", -1}}));
        StyleWorld world(m_backend);
        UserStyleLibraryNotifier &library = world.library();
        waitForLibrary(library);

        // The seeding failure does not reach the state: the load ends as data with an empty list,
        // and a caller sees no error.
        QCOMPARE(library.state().status, LoadStatus::data);
        QVERIFY(library.templates().isEmpty());
    }

    void aLoadWaitsForTheProfile_data()
    {
        QTest::addColumn<QJsonValue>("storedDefault");
        QTest::addColumn<QString>("expected");
        QTest::newRow("the profile has a default") << QJsonValue("essay") << "essay";
        // A null default lets the load store its own pick, whereas essay in the row above must be
        // left as it is.
        QTest::newRow("the profile has none") << QJsonValue() << "keep-original";
    }

    void aLoadWaitsForTheProfile()
    {
        QFETCH(QJsonValue, storedDefault);
        QFETCH(QString, expected);
        StyleWorld world(m_backend);
        // Onboarded, so the profile's own first-run setup stays out of it.
        QVERIFY(world.patchProfile(QJsonObject{{"default_style_id", storedDefault}, {"onboarding_completed", true}}));
        // Delays the profile's read by 1.5 seconds, so a library load that did not wait would
        // finish first. It would then see no default and could overwrite essay with keep-original.
        QVERIFY(m_backend.injectFault(QJsonObject{{"table", "profiles"}, {"method", "GET"}, {"delay_ms", 1500}, {"count", 1}}));
        ProfileNotifier &profile = world.profiles();
        // Makes sure the profile is still on its way when the library starts; otherwise the test
        // would prove nothing about waiting.
        QVERIFY(profile.state().isLoading());

        UserStyleLibraryNotifier &library = world.library();
        waitForLibrary(library);

        // The library has finished, so the profile must have finished before it.
        QVERIFY(!profile.state().isLoading());
        QCOMPARE(world.storedDefault().value_or(QString()), expected);
        QTRY_COMPARE(world.scope.read(selectedStyleProvider).styleId().value_or(QString()), expected);
    }

    void addAndRemoveReloadTheLibrary()
    {
        StyleWorld world(m_backend);
        UserStyleLibraryNotifier &library = world.library();
        waitForLibrary(library);

        awaitTask(library.addStyle(QStringLiteral("email")));
        // Adding starts a reload, and the new template can be looked up once that has ended.
        waitForLibrary(library);
        QVERIFY(library.holds(QStringLiteral("email")));
        // Listed by the template's sort order, not by when it was added.
        QCOMPARE(idsOf(library.templates()).last(), QStringLiteral("email"));

        // A second add of the same template is reported to the caller, unlike a repeated seeding.
        // 23505 is PostgreSQL's code for a unique violation, and either the code or the word in
        // the message will do.
        bool duplicate = false;
        try {
            awaitTask(library.addStyle(QStringLiteral("email")));
        } catch (const std::exception &error) {
            duplicate = QString::fromUtf8(error.what()).contains(QLatin1String("23505"))
                || QString::fromUtf8(error.what()).contains(QLatin1String("duplicate"));
        }
        QVERIFY(duplicate);

        awaitTask(library.removeStyle(QStringLiteral("email")));
        waitForLibrary(library);
        QVERIFY(!library.holds(QStringLiteral("email")));
    }

    void signingOutEmptiesTheLibrary()
    {
        StyleWorld world(m_backend);
        UserStyleLibraryNotifier &library = world.library();
        waitForLibrary(library);
        QVERIFY(!library.templates().isEmpty());

        awaitTask(world.client->auth().signOut());

        // Signing out leaves an empty library in the data state, so views need no special case for
        // a missing user.
        QTRY_VERIFY(library.templates().isEmpty());
        QCOMPARE(library.state().status, LoadStatus::data);
    }

    void usageCountsEveryNote()
    {
        StyleWorld world(m_backend);
        // 3,000 notes, 2,600 of them written in one of three styles.
        for (int batch = 0; batch < 3; ++batch) {
            QJsonArray rows;
            for (int i = 0; i < 1000; ++i) {
                // Numbers the notes 0 to 2999 across the batches, so the style pattern runs on
                // from one request to the next.
                const int n = batch * 1000 + i;
                QJsonObject row{{"user_id", world.userId}, {"title", QStringLiteral("n%1").arg(n)}};
                if (n < 2600)
                    row.insert("style_id", QStringList{"email", "essay", "journal"}.at(n % 3));
                rows.append(row);
            }
            QVERIFY(m_backend.requestJson("POST", "/rest/v1/notes", rows, m_backend.serviceKey()).status < 300);
        }

        StyleUsageValue &usage = world.scope.read(userStyleUsageProvider);
        // Counting thousands of notes may outlast the five seconds QTRY_VERIFY waits by default.
        QTRY_VERIFY_WITH_TIMEOUT(!usage.state().isLoading(), 20000);

        const QHash<QString, int> counts = usage.valueOrEmpty();
        int total = 0;
        for (const int count : counts)
            total += count;
        // The 400 notes without a style are left out. A count that read just the first batch of
        // rows would fall short of this total.
        QCOMPARE(total, 2600);
        // Email falls on n = 0, 3, ... 2598, which is 2598 / 3 + 1 = 867 notes.
        QCOMPARE(counts.value("email"), 867);
    }

    void theCatalogueReadsInSortOrder()
    {
        StyleWorld world(m_backend);
        StyleTemplatesValue &templates = world.scope.read(styleTemplatesProvider);
        StyleCategoriesValue &categories = world.scope.read(styleCategoriesProvider);
        QTRY_VERIFY(!templates.state().isLoading() && !categories.state().isLoading());

        // The sizes here and below are those of the catalogue the backend holds after a reset.
        QCOMPARE(templates.valueOrEmpty().size(), 12);
        QCOMPARE(templates.valueOrEmpty().first().id, QStringLiteral("keep-original"));
        QCOMPARE(categories.valueOrEmpty().size(), 4);
        QCOMPARE(categories.valueOrEmpty().first().id, QStringLiteral("work"));
    }

private:
    BackendFixture m_backend;
};

QTEST_GUILESS_MAIN(TestStyleLibraryBackend)
#include "tst_style_library_backend.moc"
