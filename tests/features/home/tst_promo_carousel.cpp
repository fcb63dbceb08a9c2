/*
 * Runs PromoCarouselController on a provider scope whose banner feed and connectivity are fakes,
 * and whose cache is a LocalCacheDb in a temporary folder. A test builds a CarouselWorld, sets the
 * fake's replies or seeds the cache, and only then makes the carousel, because making it online
 * already starts a load. Requests and cache work run as coroutines, so results are awaited with
 * QTRY macros, and a short fixed wait comes before checking that something did not happen. The
 * last tests need no world: they check the cache key, the language sent and the strip height
 * directly.
 */
#include "await_task.h"
#include "connectivity/fake_connectivity_source.h"
#include "core/db/local_cache_db.h"
#include "core/motion/motion_preference.h"
#include "core/network/connectivity_providers.h"
#include "coro/next_emission.h"
#include "features/home/banners/banner_feed.h"
#include "features/home/banners/banner_strip_height.h"
#include "features/home/banners/home_banner_live.h"
#include "features/home/banners/promo_carousel_controller.h"
#include "features/home/home_sources.h"
#include "providers/provider_scope.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace corvella;

namespace {

QJsonArray bannerList(const QByteArray &json)
{
    // Text that does not parse gives an empty array, so a typo in a test's JSON shows up as
    // missing banners and not as a parse error.
    return QJsonDocument::fromJson(json).array();
}

// Keeps the order of the pages, so a comparison with a list checks order as well as membership.
QStringList shownIds(const PromoCarouselController &carousel)
{
    QStringList ids;
    for (const Banner &banner : carousel.shown())
        ids << banner.id;
    return ids;
}

// The backend as the carousel sees it: replies given by the test, one per call in order (the last one
// repeats), and held back while `holding` until the test releases them.
class FakeBannerFeed : public BannerFeed
{
    Q_OBJECT
public:
    std::optional<QString> user;
    // Neither reply list may be left empty: last() is evaluated as the fallback argument on each
    // call, even when the index is in range.
    QList<BannerReply> forMeReplies{BannerReply::none()};
    QList<BannerReply> tableReplies{BannerReply::of({})};
    QList<QJsonObject> forMeCalls;
    int tableCalls = 0;
    bool holding = false;

    std::optional<QString> userId() const override { return user; }

    QCoro::Task<BannerReply> bannersForMe(QJsonObject params) override
    {
        forMeCalls << params;
        // The call is already counted, so the first call reads index 0; with two replies, a third
        // call gets the second one again. The reply is picked before the wait, so two held calls
        // keep different replies although one release wakes both.
        const BannerReply reply = forMeReplies.value(forMeCalls.size() - 1, forMeReplies.last());
        co_await held();
        co_return reply;
    }

    QCoro::Task<BannerReply> enabledBanners() override
    {
        ++tableCalls;
        const BannerReply reply = tableReplies.value(tableCalls - 1, tableReplies.last());
        co_await held();
        co_return reply;
    }

    // Wakes the calls waiting now but leaves `holding` as it is, so a call made afterwards waits
    // for another release.
    void release() { emit released(); }

signals:
    void released();

private:
    QCoro::Task<> held()
    {
        // The flag is read once, on entry. Clearing it later does not free a call that is already
        // waiting; only release() does.
        if (!holding)
            co_return;
        auto next = nextEmission(this, &FakeBannerFeed::released);
        co_await next;
    }
};

// The scope owns the made objects, and the QPointers only watch them, turning null when the scope
// deletes them. The factories capture `this`, so the world has to stay where it was built for as
// long as the scope lives.
struct CarouselWorld
{
    QTemporaryDir folder;
    std::unique_ptr<ProviderScope> scope = std::make_unique<ProviderScope>();
    QPointer<FakeBannerFeed> feed;
    QPointer<FakeConnectivitySource> connectivity;
    QPointer<MotionPreference> motion;
    QPointer<LocalCacheDb> cache;

    explicit CarouselWorld(QList<ConnectionKind> kinds = {ConnectionKind::wifi})
    {
        scope->overrideWith(bannerFeedProvider, [this](ProviderScope &) {
            auto made = std::make_unique<FakeBannerFeed>();
            feed = made.get();
            return std::unique_ptr<BannerFeed>(std::move(made));
        });
        scope->overrideWith(localCacheDbProvider, [this](ProviderScope &) {
            auto made = std::make_unique<LocalCacheDb>(folder.path());
            cache = made.get();
            return made;
        });
        scope->overrideWith(connectivitySourceProvider, [this, kinds](ProviderScope &) {
            auto made = std::make_unique<FakeConnectivitySource>(kinds);
            connectivity = made.get();
            return std::unique_ptr<ConnectivitySource>(std::move(made));
        });
        scope->overrideWith(motionPreferenceProvider, [this](ProviderScope &) {
            auto made = std::make_unique<MotionPreference>(false);
            motion = made.get();
            return made;
        });
        // Reading runs the factories, which fill the pointers above. Tests dereference them before
        // making a carousel, for example to set replies, so this cannot wait for the controller's
        // own first read.
        scope->read(bannerFeedProvider);
        scope->read(localCacheDbProvider);
        scope->read(motionPreferenceProvider);
        scope->read(isOnlineProvider);
        // The first connectivity check has answered before a carousel is made.
        QTRY_COMPARE(scope->read(isOnlineProvider).isOnline(), !kinds.contains(ConnectionKind::none));
    }

    ~CarouselWorld()
    {
        // The scope goes first, while the folder of the cache still exists. Objects handed to
        // deleteLater() would otherwise wait for an event loop, so their deletion is forced here
        // and does not reach into the next test.
        scope.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Declare the carousel after the world, so that it is destroyed before the scope it was built
    // on. The default version 1.4.2 is what hides a banner asking for 1.5, and the build is given
    // as text.
    std::unique_ptr<PromoCarouselController> carousel(DeviceInfo info = {{}, {}, {}, QStringLiteral("1.4.2"), QStringLiteral("77")})
    {
        return std::make_unique<PromoCarouselController>(*scope, [info] { return info; });
    }

    // Read from the scope and not from the controller, so it can still be asked after the carousel
    // is gone.
    bool live() { return scope->read(homeCarouselLiveProvider).value(); }

    // No value means the key was never stored, which differs from a stored empty array.
    std::optional<QJsonValue> cached(const QString &key) { return awaitTask(cache->getEntry(key)); }
    void store(const QString &key, const QJsonArray &list) { awaitTask(cache->putEntry(key, list)); }
};

const QByteArray twoBanners = R"([{"id":"a","title":"First"},{"id":"b","title":"Second"}])";

} // namespace

// The carousel's load against a backend the test answers for: which request follows which reply, what the
// cache keeps, which load may show its result, and when the pages move on by themselves.
class TestPromoCarousel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void unknownProcedureReadsTheTable()
    {
        CarouselWorld world;
        world.feed->forMeReplies = {BannerReply::backendError(QStringLiteral("Could not find the function"))};
        // Only t1 passes the filter: t2 is for android, and t3 needs 1.5 while the app says 1.4.2.
        world.feed->tableReplies = {BannerReply::of(bannerList(
            R"([{"id":"t1","title":"For all"},{"id":"t2","platforms":["android"]},{"id":"t3","min_version":"1.5"}])"))};

        auto carousel = world.carousel();

        QTRY_COMPARE(shownIds(*carousel), QStringList{"t1"});
        QCOMPARE(world.feed->tableCalls, 1);
        // The cache keeps the reply unfiltered: three banners are stored although one is shown.
        QCOMPARE(world.cached(QStringLiteral("marketing_banners_raw"))->toArray().size(), 3);
        QVERIFY(world.live());
        QVERIFY(world.scope->read(homeSourcesProvider).carouselLive());
    }

    void procedureAsksForThisAppAndLanguage()
    {
        CarouselWorld world;
        auto carousel = world.carousel();
        QTRY_COMPARE(world.feed->forMeCalls.size(), 1);
        const QJsonObject params = world.feed->forMeCalls.first();
        QCOMPARE(params.value("p_platform").toString(), QStringLiteral("mac"));
        QCOMPARE(params.value("p_version").toString(), QStringLiteral("1.4.2"));
        // The build arrives as text, "77", and is sent as a number.
        QCOMPARE(params.value("p_build").toInt(), 77);
        // The test sets no language, so either of the two codes is accepted.
        QVERIFY(QStringList({"en", "my"}).contains(params.value("p_locale").toString()));
    }

    void unknownVersionIsSentAsNull()
    {
        CarouselWorld world;
        auto carousel = world.carousel({{}, {}, {}, {}, QStringLiteral("not a number")});
        QTRY_COMPARE(world.feed->forMeCalls.size(), 1);
        // A key left out would read as undefined, for which isNull() is false. So both keys must
        // be present and hold null, for the missing version and for the build text that is no
        // number.
        QVERIFY(world.feed->forMeCalls.first().value("p_version").isNull());
        QVERIFY(world.feed->forMeCalls.first().value("p_build").isNull());
    }

    void timeOutShowsTheCachedListsAndSkipsTheTable()
    {
        // GIVEN a per-user list kept from an earlier start, one banner of it expired
        CarouselWorld world;
        // Set before the carousel is made, since the id is part of the cache key its load reads.
        world.feed->user = QStringLiteral("u1");
        world.store(QStringLiteral("marketing_banners_for_me:u1"),
                    bannerList(R"([{"id":"kept"},{"id":"old","ends_at":"2020-01-01T00:00:00Z"}])"));
        world.feed->forMeReplies = {BannerReply::failure(QStringLiteral("timed out"))};

        // WHEN the per-user call times out
        auto carousel = world.carousel();

        // THEN the cached banners still in their window show, and the table is not asked
        QTRY_COMPARE(world.feed->forMeCalls.size(), 1);
        QTRY_COMPARE(shownIds(*carousel), QStringList{"kept"});
        // Gives a wrongly started table request time to be counted before the zero is checked.
        QTest::qWait(20);
        // The kind of reply decides: backendError() leads to the table, as in the first test,
        // while failure() stays with the cache.
        QCOMPARE(world.feed->tableCalls, 0);
        QVERIFY(world.live());
    }

    void emptyPerUserListIsStoredAndTheTableNotRead()
    {
        CarouselWorld world;
        // An older table list lies in the cache. An empty per-user reply is still an answer, so
        // these two banners must not stand in for it.
        world.store(QStringLiteral("marketing_banners_raw"), bannerList(twoBanners));
        world.feed->forMeReplies = {BannerReply::of({})};

        auto carousel = world.carousel();

        QTRY_VERIFY(world.cached(QStringLiteral("marketing_banners_for_me:signed-out")).has_value());
        QCOMPARE(world.cached(QStringLiteral("marketing_banners_for_me:signed-out"))->toArray(), QJsonArray());
        QTRY_VERIFY(carousel->shown().isEmpty());
        QCOMPARE(world.feed->tableCalls, 0);
        QVERIFY(!world.live());
    }

    void nothingAnywhereTakesNoSpace()
    {
        CarouselWorld world({ConnectionKind::none});
        auto carousel = world.carousel();
        // Nothing signals that a load ended without a result, so the test waits a fixed time.
        QTest::qWait(50);
        QVERIFY(carousel->shown().isEmpty());
        QVERIFY(world.feed->forMeCalls.isEmpty());
        QVERIFY(!world.live());
        QVERIFY(!world.scope->read(homeSourcesProvider).carouselLive());
    }

    void comingBackOnlineLoadsAgain()
    {
        CarouselWorld world({ConnectionKind::none});
        world.feed->forMeReplies = {BannerReply::of(bannerList(twoBanners))};
        auto carousel = world.carousel();
        QTest::qWait(20);
        QVERIFY(world.feed->forMeCalls.isEmpty());

        // The change of connection is the only trigger here; the test never calls load() itself.
        world.connectivity->setKinds({ConnectionKind::wifi});

        QTRY_COMPARE(shownIds(*carousel), (QStringList{"a", "b"}));
        QCOMPARE(world.feed->forMeCalls.size(), 1);
    }

    void aSecondLoadDropsTheFirstOnesResult()
    {
        CarouselWorld world;
        world.feed->holding = true;
        world.feed->forMeReplies = {BannerReply::of(bannerList(R"([{"id":"first"}])")),
                                    BannerReply::of(bannerList(R"([{"id":"second"}])"))};
        auto carousel = world.carousel();
        QSignalSpy changes(carousel.get(), &PromoCarouselController::bannersChanged);
        // The first load must have made its call before the second starts, so that it is the one
        // given the reply "first".
        QTRY_COMPARE(world.feed->forMeCalls.size(), 1);

        carousel->load();
        QTRY_COMPARE(world.feed->forMeCalls.size(), 2);
        // One release lets both calls finish. A single bannersChanged afterwards shows that the
        // overtaken load did not publish its list even briefly.
        world.feed->release();

        QTRY_COMPARE(shownIds(*carousel), QStringList{"second"});
        QTest::qWait(20);
        QCOMPARE(changes.count(), 1);
        QCOMPARE(shownIds(*carousel), QStringList{"second"});
    }

    void aLoadFinishingAfterDisposalShowsNothing()
    {
        CarouselWorld world;
        world.feed->holding = true;
        world.feed->forMeReplies = {BannerReply::of(bannerList(twoBanners))};
        auto carousel = world.carousel();
        QTRY_COMPARE(world.feed->forMeCalls.size(), 1);

        // The load is suspended inside the feed at this point. The feed belongs to the scope and
        // outlives the carousel, so the release below still completes the call.
        carousel.reset();
        world.feed->release();

        QTest::qWait(50);
        QVERIFY(!world.live());
        // The late reply is not written to the cache either.
        QVERIFY(!world.cached(QStringLiteral("marketing_banners_for_me:signed-out")).has_value());
    }

    // The dots depend on the count alone, while advancing also needs full motion, so the third row
    // has dots but no timer.
    void advancesOnlyWithTwoBannersAndFullMotion_data()
    {
        QTest::addColumn<QByteArray>("list");
        QTest::addColumn<bool>("reduced");
        QTest::addColumn<bool>("advancing");
        QTest::addColumn<bool>("dots");
        QTest::newRow("one banner") << QByteArray(R"([{"id":"a"}])") << false << false << false;
        QTest::newRow("two banners") << twoBanners << false << true << true;
        QTest::newRow("two banners, reduced motion") << twoBanners << true << false << true;
    }
    void advancesOnlyWithTwoBannersAndFullMotion()
    {
        QFETCH(QByteArray, list);
        QFETCH(bool, reduced);
        QFETCH(bool, advancing);
        QFETCH(bool, dots);
        CarouselWorld world;
        // Set before the carousel exists, so this covers the starting state; the next test covers
        // a change while the timer runs.
        world.motion->setReduced(reduced);
        world.feed->forMeReplies = {BannerReply::of(bannerList(list))};

        auto carousel = world.carousel();

        QTRY_VERIFY(!carousel->shown().isEmpty());
        QCOMPARE(carousel->autoAdvancing(), advancing);
        QCOMPARE(carousel->count() >= 2, dots);
    }

    void reducedMotionStopsTheRunningTimer()
    {
        CarouselWorld world;
        world.feed->forMeReplies = {BannerReply::of(bannerList(twoBanners))};
        auto carousel = world.carousel();
        QTRY_VERIFY(carousel->autoAdvancing());

        world.motion->setReduced(true);

        // Checked without waiting: the timer has to stop within the setReduced() call.
        QVERIFY(!carousel->autoAdvancing());
    }

    void cacheKeys_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("key");
        QTest::newRow("signed in") << "u-42" << "marketing_banners_for_me:u-42";
        // A null string in the table stands for no user and is turned into nullopt below.
        QTest::newRow("signed out") << QString() << "marketing_banners_for_me:signed-out";
    }
    void cacheKeys()
    {
        QFETCH(QString, user);
        QFETCH(QString, key);
        QCOMPARE(PromoCarouselController::userCacheKey(user.isNull() ? std::nullopt : std::optional<QString>(user)), key);
    }

    void backendLocales_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("sent");
        QTest::newRow("Burmese") << "my" << "my";
        QTest::newRow("English") << "en" << "en";
        // A language outside the two, here "th", falls back to English.
        QTest::newRow("another language") << "th" << "en";
    }
    void backendLocales()
    {
        QFETCH(QString, code);
        QFETCH(QString, sent);
        QCOMPARE(PromoCarouselController::backendLocale(code), sent);
    }

    // The strip is as high as the larger of width / 2.8 and the text block. At 700 the width gives
    // 250, far above a one-line title of 28 + 21.6 = 49.6. At 180 it gives about 64.3, and a
    // two-line title of 28 + 43.2 = 71.2 wins.
    void stripHeight_data()
    {
        QTest::addColumn<qreal>("width");
        QTest::addColumn<bool>("subtitle");
        QTest::addColumn<bool>("label");
        QTest::addColumn<bool>("byWidth");
        QTest::newRow("wide, title only") << qreal(700) << false << false << true;
        QTest::newRow("wide, subtitle and label") << qreal(700) << true << true << true;
        QTest::newRow("narrow, title only") << qreal(180) << false << false << false;
        QTest::newRow("narrow, subtitle and label") << qreal(180) << true << true << false;
    }
    void stripHeight()
    {
        QFETCH(qreal, width);
        QFETCH(bool, subtitle);
        QFETCH(bool, label);
        QFETCH(bool, byWidth);
        const QFont font;
        Banner banner;
        banner.id = QStringLiteral("a");
        banner.title = QStringLiteral("Record a meeting and get the summary with the to-dos in it");
        if (subtitle)
            banner.subtitle = QStringLiteral("Every speaker is named and every decision kept for later");
        if (label)
            banner.ctaLabel = QStringLiteral("Try it");

        const qreal height = bannerStripHeight({banner}, width, font);
        // The text is measured 32 narrower than the strip: 668 for the wide rows and 148 for the
        // narrow ones.
        const qreal block = bannerTextBlockHeight(banner, width - 32, font);

        QCOMPARE(height, std::max(width / 2.8, block));
        QCOMPARE(qFuzzyCompare(height, width / 2.8), byWidth);
        // The title wraps to two lines at the narrow width and stops there; a subtitle adds its lines and gap.
        if (!label && !subtitle)
            QCOMPARE(qRound((block - 28) / (16 * 1.35)), width < 300 ? 2 : 1);
        if (subtitle) {
            Banner bare = banner;
            bare.subtitle.reset();
            bare.ctaLabel.reset();
            // The smallest growth is a gap of 2 and one subtitle line of 13 * 1.35, together
            // 19.55. It is a lower bound because the subtitle may wrap and the label adds height.
            QVERIFY(block >= bannerTextBlockHeight(bare, width - 32, font) + 2 + 13 * 1.35);
        }
    }

    void burmeseLinesAreTaller()
    {
        QCOMPARE(bannerLineHeight(QStringLiteral("Try it"), 16), 16 * 1.35);
        // Only "taller than 21.6" is asked, so the test does not fix the exact Burmese line
        // height.
        QVERIFY(bannerLineHeight(QStringLiteral("စမ်းကြည့်မယ်"), 16) > 16 * 1.35);
    }

    void imageOnlyBannersAreNotMeasured()
    {
        Banner banner;
        banner.id = QStringLiteral("a");
        banner.display = QStringLiteral("image_only");
        banner.imageUrl = QStringLiteral("https://example.com/a.png");
        // The long title would show if it were measured: at width 180 two title lines already need
        // 71.2, more than the expected 64.3 or so.
        banner.title = QString(400, QLatin1Char('x'));
        QCOMPARE(bannerStripHeight({banner}, 180, QFont()), 180 / 2.8);
    }
};

// Classes with Q_OBJECT are defined in this source file itself, so the generated .moc has to be
// included after them.
QTEST_MAIN(TestPromoCarousel)
#include "tst_promo_carousel.moc"
