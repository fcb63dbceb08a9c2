// Sets up the carousel's Qt Quick tests: banners served by the test instead of the backend, a cache in a
// folder of its own, and the outside addresses a tap would open caught instead of launched.
#include "core/db/local_cache_db.h"
#include "core/motion/motion_preference.h"
#include "features/home/banners/banner_feed.h"
#include "features/home/banners/home_banner_live.h"
#include "providers/provider_scope.h"
#include "unreachable_app_environment.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QJsonDocument>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QUrl>

using namespace corvella;

namespace {

// Answers banner requests from a list the test can change at any time, with no user and no
// network.
class ServedBannerFeed : public BannerFeed
{
    Q_OBJECT
public:
    QJsonArray banners;

    std::optional<QString> userId() const override { return std::nullopt; }
    // The request's arguments are ignored; the answer is whatever list serve() stored last.
    QCoro::Task<BannerReply> bannersForMe(QJsonObject) override { co_return BannerReply::of(banners); }
    // Always empty, so served banners can reach the carousel only through bannersForMe().
    QCoro::Task<BannerReply> enabledBanners() override { co_return BannerReply::of({}); }
};

} // namespace

class CarouselDriver : public QObject
{
    Q_OBJECT
public:
    explicit CarouselDriver(ProviderScope *scope)
        : m_scope(scope)
    {
        test::useUnreachableAppEnvironment(m_dir);
        // The scope owns the feed, and the driver keeps only a QPointer to it, which turns null if
        // the feed is destroyed.
        scope->overrideWith(bannerFeedProvider, [this](ProviderScope &) {
            auto feed = std::make_unique<ServedBannerFeed>();
            m_feed = feed.get();
            return std::unique_ptr<BannerFeed>(std::move(feed));
        });
        scope->overrideWith(localCacheDbProvider, [this](ProviderScope &) {
            return std::make_unique<LocalCacheDb>(m_cacheFolder.path());
        });
        scope->overrideWith(motionPreferenceProvider, [](ProviderScope &) {
            return std::make_unique<MotionPreference>(false);
        });
        // Makes the scope build the feed now, which sets m_feed; serve() uses that pointer without
        // a check. It must come after the override above.
        scope->read(bannerFeedProvider);
        // Qt calls the slot by its name, so takeOpened has to remain a slot with this spelling.
        // Only https links are caught.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "takeOpened");
    }
    // The handler is set for the whole process, so it is removed along with the driver.
    ~CarouselDriver() override { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }

    // The banners the next load gets, as JSON text.
    Q_INVOKABLE void serve(const QString &json)
    {
        // Replaces the whole list. Text that is not a JSON array leaves it empty.
        m_feed->banners = QJsonDocument::fromJson(json.toUtf8()).array();
    }
    Q_INVOKABLE bool live() { return m_scope->read(homeCarouselLiveProvider).value(); }
    Q_INVOKABLE void setReducedMotion(bool reduced) { m_scope->read(motionPreferenceProvider).setReduced(reduced); }
    Q_INVOKABLE QStringList opened() const { return m_opened; }

public slots:
    void takeOpened(const QUrl &url) { m_opened << url.toString(); }

private:
    ProviderScope *m_scope;
    QPointer<ServedBannerFeed> m_feed;
    QTemporaryDir m_cacheFolder;
    QStringList m_opened;
    // Bound before the constructor's body runs, which already uses it.
    const QTemporaryDir &m_dir = test::folderUntilExit();
};

static void registerCarouselDriver()
{
    qmlRegisterSingletonType<CarouselDriver>("CarouselTest", 1, 0, "CarouselDriver", [](QQmlEngine *engine, QJSEngine *) -> QObject * {
        return new CarouselDriver(ProviderScope::ofEngine(engine));
    });
}
// Runs when the application object is created, so the type is registered before a test's QML
// imports it.
Q_COREAPP_STARTUP_FUNCTION(registerCarouselDriver)

#include "promo_carousel_driver.moc"
