/*
 * Checks free functions that turn a notification's time, type, link and image address into what
 * the page shows, plus the rule for the row that loads older items. Apart from the date case, a
 * test takes its cases from the slot of the same name ending in _data, so a new case is a new row
 * there. The wording tests set the process-wide locale first and then fetch the texts with
 * l10nForCurrentLocale(), in that order. That locale is the only state the slots share.
 */
#include "core/l10n/app_localizations.h"
#include "core/l10n/current_app_locale.h"
#include "features/notifications/qml/notification_texts.h"
#include "features/notifications/qml/notifications_screen_model.h"

#include <QTest>

using namespace corvella;

// The texts and choices of the notifications page that do not need the feed.
class TestNotificationTexts : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this after every test function and data row, also a failed one, so a language
    // set by one row cannot leak into the next.
    void cleanup() { setCurrentAppLocale(std::nullopt); }

    void relativeTime_data()
    {
        // Counted back from now, so a negative value lies in the future: the first row is a time
        // one minute ahead, as a clock running behind the server's would give, and it still reads
        // "just now".
        QTest::addColumn<qint64>("secondsAgo");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("burmese");
        QTest::newRow("a minute ahead") << qint64(-60) << "just now" << "အခုလေးတင်";
        QTest::newRow("59 s") << qint64(59) << "just now" << "အခုလေးတင်";
        // The rows sit on the last second before the next unit: 59 * 60 + 59 = 3599 s is one
        // second short of an hour and must still read 59m. Rounding up instead of cutting off
        // would fail here.
        QTest::newRow("59 min") << qint64(59 * 60 + 59) << "59m ago" << "59 မိနစ်က";
        QTest::newRow("23 h") << qint64(23 * 3600 + 3599) << "23h ago" << "23 နာရီက";
        QTest::newRow("6 d") << qint64(6 * 86400 + 86399) << "6d ago" << "6 ရက်က";
    }

    void relativeTime()
    {
        QFETCH(qint64, secondsAgo);
        // One now is used for both the notification's time and the reference, so the difference is
        // exact and the border rows don't depend on how fast the test runs.
        const QDateTime now = QDateTime::currentDateTime();
        setCurrentAppLocale(QStringLiteral("en"));
        QTEST(notificationRelativeTime(l10nForCurrentLocale(), now.addSecs(-secondsAgo), now), "english");
        setCurrentAppLocale(QStringLiteral("my"));
        QTEST(notificationRelativeTime(l10nForCurrentLocale(), now.addSecs(-secondsAgo), now), "burmese");
    }

    void sevenDaysShowTheDate()
    {
        setCurrentAppLocale(QStringLiteral("en"));
        // The gap is 7 days and 55 minutes, just beyond the 6 d row of the other test, so the
        // relative form gives way to the full date.
        const QDateTime now(QDate(2026, 3, 12), QTime(10, 0));
        const QDateTime then(QDate(2026, 3, 5), QTime(9, 5));
        QCOMPARE(notificationRelativeTime(l10nForCurrentLocale(), then, now), notificationDateTime(l10nForCurrentLocale(), then));
        // The comparison above would also pass if both functions were wrong in the same way, so
        // the date itself is pinned here. Only the beginning is checked, which leaves the form of
        // the time open.
        QVERIFY2(notificationDateTime(l10nForCurrentLocale(), then).startsWith("Mar 5, 2026"),
                 qPrintable(notificationDateTime(l10nForCurrentLocale(), then)));
    }

    void iconByType_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("icon");
        QTest::newRow("transcription") << "transcription" << "document";
        QTest::newRow("todo_reminder") << "todo_reminder" << "alarm";
        QTest::newRow("todo_digest") << "todo_digest" << "checklist";
        QTest::newRow("reply_to_thread") << "reply_to_thread" << "chat-bubble";
        QTest::newRow("answer_accepted") << "answer_accepted" << "check-circle";
        QTest::newRow("request_status") << "request_status" << "info";
        QTest::newRow("news") << "news" << "megaphone";
        QTest::newRow("announcement") << "announcement" << "megaphone";
        // Lifecycle types are matched by prefix, so a new suffix such as _day3 needs no entry of
        // its own. The post_lifecycle row keeps the match from becoming a search anywhere in the
        // text.
        QTest::newRow("lifecycle, by its beginning") << "lifecycle_day3" << "microphone";
        QTest::newRow("lifecycle alone") << "lifecycle" << "microphone";
        QTest::newRow("anything else") << "something_new" << "bell";
        QTest::newRow("a type only ending in lifecycle") << "post_lifecycle" << "bell";
    }

    void iconByType()
    {
        QFETCH(QString, type);
        QTEST(notificationIcon(type), "icon");
    }

    void openLabel_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("burmese");
        QTest::newRow("a note") << "/note/n1" << "Open note" << "မှတ်စု ဖွင့်မယ်";
        QTest::newRow("a note by its notes path") << "/notes/n1" << "Open note" << "မှတ်စု ဖွင့်မယ်";
        QTest::newRow("a community post") << "/community/thread/t1" << "Open post" << "ပို့စ် ဖွင့်မယ်";
        QTest::newRow("the to-do view") << "/todo" << "Open To-do" << "ဆောင်ရွက်ရန် ဖွင့်မယ်";
        // Without an id after it, /notes is a tab and not a note, so the label stays general,
        // while /notes/n1 above names the note.
        QTest::newRow("a tab") << "/notes" << "Open" << "ဖွင့်မယ်";
        // The address contains /note/1, but behind a scheme and host. Matching must start at the
        // beginning of the link.
        QTest::newRow("an outside address") << "https://example.com/note/1" << "Open" << "ဖွင့်မယ်";
    }

    void openLabel()
    {
        QFETCH(QString, link);
        setCurrentAppLocale(QStringLiteral("en"));
        QTEST(notificationOpenLabel(l10nForCurrentLocale(), link), "english");
        setCurrentAppLocale(QStringLiteral("my"));
        QTEST(notificationOpenLabel(l10nForCurrentLocale(), link), "burmese");
    }

    void onlyHttpsImagesShow_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("shown");
        QTest::newRow("https, trimmed") << "  https://cdn.example.com/a.png " << "https://cdn.example.com/a.png";
        QTest::newRow("http") << "http://cdn.example.com/a.png" << "";
        QTest::newRow("a file") << "file:///etc/passwd" << "";
        QTest::newRow("blank") << "  " << "";
        // The scheme is right but nothing stands between the second and third slash, so checking
        // for https alone would let it through.
        QTest::newRow("no host") << "https:///a.png" << "";
    }

    void onlyHttpsImagesShow()
    {
        QFETCH(QString, address);
        QTEST(notificationImageUrl(address), "shown");
    }

    void loadOlderRowNeedsAFullWindow_data()
    {
        QTest::addColumn<bool>("fromCache");
        QTest::addColumn<int>("liveRows");
        QTest::addColumn<bool>("hasMore");
        QTest::addColumn<bool>("shown");
        // The border is at 100 live rows: 99 are too few even with more pages to come. The last
        // two rows show that 100 rows alone are not enough either.
        QTest::newRow("99 live rows") << false << 99 << true << false;
        QTest::newRow("100 live rows") << false << 100 << true << true;
        QTest::newRow("100, no more pages") << false << 100 << false << false;
        QTest::newRow("cached rows") << true << 100 << true << false;
    }

    void loadOlderRowNeedsAFullWindow()
    {
        QFETCH(bool, fromCache);
        QFETCH(int, liveRows);
        QFETCH(bool, hasMore);
        QTEST(NotificationsScreenModel::loadOlderShown(fromCache, liveRows, hasMore), "shown");
    }
};

QTEST_GUILESS_MAIN(TestNotificationTexts)
#include "tst_notification_texts.moc"
