/*
 * Checks two parts of image loading: the rule for which addresses may be fetched, and the factory
 * that gives network managers their disk cache. The rule accepts https with a host, and plain http
 * only for the local machine.
 */
#include "core/network_images/media_address.h"
#include "core/network_images/network_image_cache.h"

#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace corvella;

// Pictures and clips named by outside text: which addresses may be fetched, and the cache they go through.
class TestNetworkImages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fetchesOnlyFromTheWeb_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("fetchable");
        QTest::newRow("https") << "https://images.example/p.png" << true;
        // QUrl lowers the case of the scheme while parsing, so capitals make no difference.
        QTest::newRow("HTTPS in capitals") << "HTTPS://images.example/p.png" << true;
        QTest::newRow("http elsewhere") << "http://images.example/p.png" << false;
        QTest::newRow("http on loopback") << "http://127.0.0.1:54321/storage/v1/object/public/b/p.png" << true;
        QTest::newRow("http on localhost") << "http://localhost:8080/p.png" << true;
        // QUrl's host() gives the IPv6 address without its brackets.
        QTest::newRow("http on IPv6 loopback") << "http://[::1]:8080/p.png" << true;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("qrc") << "qrc:/qt/qml/Corvella/Widgets/icons/x.svg" << false;
        QTest::newRow("data") << "data:image/png;base64,iVBORw0KGgo=" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("relative") << "images/p.png" << false;
        // The scheme alone is not enough: three slashes leave the host empty.
        QTest::newRow("https without a host") << "https:///p.png" << false;
        QTest::newRow("empty") << "" << false;
    }
    void fetchesOnlyFromTheWeb()
    {
        QFETCH(QString, address);
        QFETCH(bool, fetchable);
        QCOMPARE(isFetchableMediaUrl(QUrl(address)), fetchable);
        // checked() has to agree with the predicate, giving an empty URL exactly for the refused
        // addresses.
        QCOMPARE(MediaAddress().checked(QUrl(address)).isEmpty(), !fetchable);
    }

    void everyManagerCachesInTheOneFolder()
    {
        QTemporaryDir dir;
        const QString folder = networkImageCacheFolder(dir.path());
        NetworkImageCacheFactory factory(folder, 1024 * 1024);
        // Declared after the temporary folder and the factory, so it is destroyed before them.
        QObject owner;
        // Two managers, to show that the second gets the same folder and limit as the first.
        for (int i = 0; i < 2; ++i) {
            QNetworkAccessManager *manager = factory.create(&owner);
            auto *cache = qobject_cast<QNetworkDiskCache *>(manager->cache());
            QVERIFY(cache);
            // QNetworkDiskCache adds a trailing slash to the directory it is given.
            QCOMPARE(cache->cacheDirectory(), folder + QLatin1Char('/'));
            QCOMPARE(cache->maximumCacheSize(), 1024 * 1024);
        }
    }
};

QTEST_GUILESS_MAIN(TestNetworkImages)
#include "tst_network_images.moc"
