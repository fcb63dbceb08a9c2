/*
 * Checks how a server row is turned into an AppNotification and how raw rows are ordered for the
 * feed. Conversion needs a text id and fills in defaults for whatever else is missing, null or
 * unreadable; a list converts as a whole or not at all. Whether a notification is unread depends
 * on two things, its own read time and the set of marks not yet sent. Sorting works on the JSON
 * rows themselves, before any conversion.
 */
#include "domain/notifications/app_notification.h"
#include "domain/notifications/notification_feed.h"

#include <QJsonArray>
#include <QTest>
#include <QTimeZone>

using namespace corvella;

// How a server row becomes a notification, and the order the live window is shown in.
class TestAppNotification : public QObject
{
    Q_OBJECT

private slots:
    void fromJsonFillsWhatIsMissing_data()
    {
        QTest::addColumn<QJsonObject>("row");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("hasBody");
        QTest::addColumn<qint64>("createdMs");
        QTest::addColumn<bool>("read");

        // The moment 08:30:15.123 UTC, shared by two rows below. The server's ".123456" is
        // expected to lose its last three digits, as QDateTime counts in milliseconds.
        const qint64 at = QDateTime(QDate(2026, 3, 1), QTime(8, 30, 15, 123), QTimeZone::utc()).toMSecsSinceEpoch();
        QTest::newRow("only an id") << QJsonObject{{"id", "n1"}} << "news" << "transactional" << "" << false << qint64(0) << false;
        QTest::newRow("every column") << QJsonObject{{"id", "n2"}, {"type", "transcription"}, {"category", "product"},
                                                     {"title", "Done"}, {"body", "Your note"},
                                                     {"created_at", "2026-03-01T08:30:15.123456+00:00"},
                                                     {"read_at", "2026-03-01T09:00:00.000000+00:00"}}
                                      << "transcription" << "product" << "Done" << true << at << true;
        // An explicit null is treated like a missing column: the type falls back to "news" and the
        // creation time to 0, the epoch.
        QTest::newRow("nulls") << QJsonObject{{"id", "n3"}, {"type", QJsonValue::Null}, {"title", QJsonValue::Null},
                                              {"body", QJsonValue::Null}, {"read_at", QJsonValue::Null}}
                               << "news" << "transactional" << "" << false << qint64(0) << false;
        // Times that cannot be read raise no error. An unreadable read_at leaves the notification
        // unread.
        QTest::newRow("unreadable times") << QJsonObject{{"id", "n4"}, {"created_at", "yesterday"}, {"read_at", "soon"}}
                                          << "news" << "transactional" << "" << false << qint64(0) << false;
        // 10:30:15.123 at two hours ahead of UTC is 08:30:15.123 UTC, the same moment as above.
        QTest::newRow("a time in another zone") << QJsonObject{{"id", "n5"}, {"created_at", "2026-03-01T10:30:15.123+02:00"}}
                                                << "news" << "transactional" << "" << false << at << false;
    }

    void fromJsonFillsWhatIsMissing()
    {
        QFETCH(QJsonObject, row);
        const std::optional<AppNotification> notification = AppNotification::fromJson(row);
        QVERIFY(notification);
        QCOMPARE(notification->id, row.value("id").toString());
        QTEST(notification->type, "type");
        QTEST(notification->category, "category");
        QTEST(notification->title, "title");
        QTEST(notification->body.has_value(), "hasBody");
        QTEST(notification->createdAt.toMSecsSinceEpoch(), "createdMs");
        // The time is held as local time whatever zone the row used. The check above compares
        // milliseconds since the epoch, so it gives the same result in any zone.
        QCOMPARE(notification->createdAt.timeSpec(), Qt::LocalTime);
        QTEST(notification->readAt.has_value(), "read");
        // The two sides must differ: with no marks pending, a notification is unread exactly when
        // it has no read time.
        QVERIFY(notification->isUnread({}) != notification->readAt.has_value());
    }

    void aRowWithoutAnIdDoesNotConvert()
    {
        QVERIFY(!AppNotification::fromJson(QJsonObject{{"title", "x"}}));
        // A numeric id is refused, not turned into the text "7".
        QVERIFY(!AppNotification::fromJson(QJsonObject{{"id", 7}}));
        // One bad row makes the whole cached list unusable, so a half list is never shown as the saved one.
        QVERIFY(!AppNotification::listFromJson({QJsonObject{{"id", "a"}}, QJsonObject{{"title", "x"}}}));
        // An empty list is a valid one and gives an empty result, which is different from the
        // failed conversion above.
        QCOMPARE(AppNotification::listFromJson({})->size(), 0);
    }

    void aPendingMarkCountsAsRead()
    {
        const AppNotification notification = *AppNotification::fromJson(QJsonObject{{"id", "n1"}});
        QVERIFY(notification.isUnread({}));
        QVERIFY(!notification.isUnread({QStringLiteral("n1")}));
        // A mark counts for its own id alone; one for "n2" leaves "n1" unread.
        QVERIFY(notification.isUnread({QStringLiteral("n2")}));
    }

    void rowsOutOfOrderComeNewestFirst()
    {
        // The rows "b" and "a" lie one microsecond apart, a difference that is lost once a time is
        // cut to milliseconds. The later one, "b", is expected first.
        const QList<QJsonObject> rows{QJsonObject{{"id", "b"}, {"created_at", "2026-03-01T08:00:00.000002+00:00"}},
                                      QJsonObject{{"id", "none"}},
                                      QJsonObject{{"id", "c"}, {"created_at", "2026-03-02T08:00:00.000000+00:00"}},
                                      QJsonObject{{"id", "a"}, {"created_at", "2026-03-01T08:00:00.000001+00:00"}}};
        QStringList ids;
        for (const QJsonObject &row : NotificationFeed::sortedNewestFirst(rows))
            ids.append(row.value("id").toString());
        // A row without a creation time sorts after the dated ones.
        QCOMPARE(ids, (QStringList{"c", "b", "a", "none"}));
    }
};

QTEST_GUILESS_MAIN(TestAppNotification)
#include "tst_app_notification.moc"
