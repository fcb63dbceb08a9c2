/*
 * Checks the two texts made from an unread count: the short badge, which stops at 99+, and the
 * spoken label, which gives the exact number in the app's language. The language is a process-wide
 * setting, so it is switched between the label checks and cleared after each row.
 */
#include "core/l10n/current_app_locale.h"
#include "core/notification_bell/notification_bell_model.h"

#include <QTest>

using namespace corvella;

// The bell's badge and the label assistive technology reads.
class TestNotificationBellModel : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { setCurrentAppLocale(std::nullopt); }

    void badgeAndLabel_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("badge");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("burmese");
        // Zero gives an empty badge, and the label leaves out the unread part altogether.
        QTest::newRow("nothing unread") << 0 << "" << "Notifications" << "အသိပေးချက်များ";
        QTest::newRow("one") << 1 << "1" << "Notifications, 1 unread" << "အသိပေးချက်များ၊ မဖတ်ရသေးတာ 1 ခု";
        // 99 is the last count shown as it is; with 100 the badge and the label part ways.
        QTest::newRow("99") << 99 << "99" << "Notifications, 99 unread" << "အသိပေးချက်များ၊ မဖတ်ရသေးတာ 99 ခု";
        QTest::newRow("100 shows 99+ and says 100") << 100 << "99+" << "Notifications, 100 unread"
                                                     << "အသိပေးချက်များ၊ မဖတ်ရသေးတာ 100 ခု";
    }

    void badgeAndLabel()
    {
        QFETCH(int, count);
        // Checked before a language is set, as the badge has the same expected text for both.
        QTEST(NotificationBellModel::badgeTextFor(count), "badge");
        setCurrentAppLocale(QStringLiteral("en"));
        QTEST(NotificationBellModel::accessibleLabelFor(count), "english");
        setCurrentAppLocale(QStringLiteral("my"));
        QTEST(NotificationBellModel::accessibleLabelFor(count), "burmese");
    }
};

QTEST_GUILESS_MAIN(TestNotificationBellModel)
#include "tst_notification_bell_model.moc"
