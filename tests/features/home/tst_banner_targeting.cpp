/*
 * Feeds small JSON entries through three functions: compareBannerVersions, bannerMatches and
 * readBanner. The _data slots hold tables, and the slot of the same name without the suffix runs
 * once per row, so a new case is usually just a new row. Matching works on the raw JSON object
 * together with a viewer and a moment, while reading turns an entry into a Banner or into nothing.
 * The moment is a constant and the viewer is built in place, so no result depends on the machine's
 * clock or platform.
 */
#include "features/home/banners/banner_targeting.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace corvella;

namespace {

// Malformed JSON gives an empty object here, not an error. A typo in a row would then look like an
// entry without conditions, so check new rows that expect a match with care.
QJsonObject entryOf(const QByteArray &json)
{
    return QJsonDocument::fromJson(json).object();
}

// The date rows are written around this moment, to the second. Changing it means changing every
// starts_at and ends_at in the table.
const QDateTime bannerNow = QDateTime(QDate(2026, 6, 1), QTime(12, 0), Qt::UTC);

} // namespace

// Which announcement banners show: versions compared part by part, the date window with its exact edges, the
// plain table's targeting, and entries of the wrong shape left out alone.
class TestBannerTargeting : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The order is compared as an exact number, so the function must return -1, 0 or 1 and not
    // just the right sign.
    void comparesVersions_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("order");
        QTest::newRow("1.2 and 1.2.0") << "1.2" << "1.2.0" << 0;
        // Parts compare as numbers: 10 is above 9, although "1.10" sorts before "1.9" as text.
        QTest::newRow("1.10 and 1.9") << "1.10" << "1.9" << 1;
        QTest::newRow("1.9 and 1.10") << "1.9" << "1.10" << -1;
        // What follows the plus sign has no weight, and below a part that is not a number counts
        // as 0, as a missing part does.
        QTest::newRow("2.0+45 and 2.0") << "2.0+45" << "2.0" << 0;
        QTest::newRow("1.x and 1.0") << "1.x" << "1.0" << 0;
        QTest::newRow("empty and 0") << "" << "0" << 0;
        QTest::newRow("empty and 0.1") << "" << "0.1" << -1;
        QTest::newRow("spaces around parts") << " 1 . 4 " << "1.4" << 0;
    }
    void comparesVersions()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, order);
        QCOMPARE(compareBannerVersions(a, b), order);
    }

    void matchesOnThePlainTable_data()
    {
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<bool>("shows");
        QTest::newRow("nothing to check") << QByteArray(R"({"id":"b"})") << true;
        // Both ends of the window are inclusive; the two rows after these move each bound by one
        // second to the other side.
        QTest::newRow("at the exact start") << QByteArray(R"({"id":"b","starts_at":"2026-06-01T12:00:00Z"})") << true;
        QTest::newRow("at the exact end") << QByteArray(R"({"id":"b","ends_at":"2026-06-01T12:00:00Z"})") << true;
        QTest::newRow("a second before the start") << QByteArray(R"({"id":"b","starts_at":"2026-06-01T12:00:01Z"})") << false;
        QTest::newRow("a second after the end") << QByteArray(R"({"id":"b","ends_at":"2026-06-01T11:59:59Z"})") << false;
        // A bound that cannot be read as a date does not hide the banner.
        QTest::newRow("unreadable bound") << QByteArray(R"({"id":"b","ends_at":"soon"})") << true;
        // An entry with its own targeting is hidden on this plain path unless show_on_older_apps
        // is true. An empty targeting object counts as none.
        QTest::newRow("own targeting, not for older apps") << QByteArray(R"({"id":"b","targeting":{"plan":"pro"}})") << false;
        QTest::newRow("own targeting, for older apps")
            << QByteArray(R"({"id":"b","targeting":{"plan":"pro"},"show_on_older_apps":true})") << true;
        QTest::newRow("empty targeting") << QByteArray(R"({"id":"b","targeting":{}})") << true;
        // The viewer is on "mac"; one matching name in the list is enough.
        QTest::newRow("android only") << QByteArray(R"({"id":"b","platforms":["android"]})") << false;
        QTest::newRow("mac and android") << QByteArray(R"({"id":"b","platforms":["mac","android"]})") << true;
        QTest::newRow("below the minimum") << QByteArray(R"({"id":"b","min_version":"1.5"})") << false;
        QTest::newRow("numeric minimum") << QByteArray(R"({"id":"b","min_version":1.4})") << true;
        // The viewer has 1.4.2. The maximum 1.4.2+99 compares as equal to it, and an equal version
        // is still within the bound, while 1.4.1 is already below.
        QTest::newRow("within the maximum") << QByteArray(R"({"id":"b","max_version":"1.4.2+99"})") << true;
        QTest::newRow("above the maximum") << QByteArray(R"({"id":"b","max_version":"1.4.1"})") << false;
    }
    void matchesOnThePlainTable()
    {
        QFETCH(QByteArray, entry);
        QFETCH(bool, shows);
        QCOMPARE(bannerMatches(entryOf(entry), BannerViewer{"mac", QStringLiteral("1.4.2")}, bannerNow), shows);
    }

    // A missing version and an empty one are treated alike. This has to be settled before
    // comparing, since an empty version compares as 0 and would fall below the minimum of 9.
    void anUnknownVersionSkipsTheBounds()
    {
        const QJsonObject entry = entryOf(R"({"id":"b","min_version":"9"})");
        QVERIFY(bannerMatches(entry, BannerViewer{"mac", std::nullopt}, bannerNow));
        QVERIFY(bannerMatches(entry, BannerViewer{"mac", QString()}, bannerNow));
    }

    void readsEntriesOfTheRightShape_data()
    {
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<bool>("read");
        QTest::newRow("plain") << QByteArray(R"({"id":"b","title":"New","variant":"info"})") << true;
        QTest::newRow("no id") << QByteArray(R"({"title":"New"})") << false;
        QTest::newRow("numeric id") << QByteArray(R"({"id":7})") << false;
        QTest::newRow("numeric title") << QByteArray(R"({"id":"b","title":3})") << false;
        QTest::newRow("kind of another type") << QByteArray(R"({"id":"b","kind":["promo"]})") << false;
        // A null field reads as if it were absent, whereas a number or an array in place of text
        // rejects the whole entry.
        QTest::newRow("nulls") << QByteArray(R"({"id":"b","title":null,"subtitle":null})") << true;
    }
    void readsEntriesOfTheRightShape()
    {
        QFETCH(QByteArray, entry);
        QFETCH(bool, read);
        QCOMPARE(readBanner(QJsonDocument::fromJson(entry).object()).has_value(), read);
    }

    void readsDefaults()
    {
        const std::optional<Banner> banner = readBanner(entryOf(R"({"id":"b","display":"image_only"})"));
        // Ends the test here if nothing was read, so the optional is not dereferenced while empty.
        QVERIFY(banner);
        QCOMPARE(banner->title, QString());
        QCOMPARE(banner->variant, QStringLiteral("accent"));
        // Image-only without an image shows as a standard banner.
        QVERIFY(!banner->imageOnly());
        // A bare string in place of an object gives no banner, so one stray element in a list can
        // be passed over.
        QVERIFY(!readBanner(QJsonValue(QStringLiteral("b"))));
    }
};

// Runs with a core application and no GUI. The moc include below it is needed because a class with
// Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(TestBannerTargeting)
#include "tst_banner_targeting.moc"
