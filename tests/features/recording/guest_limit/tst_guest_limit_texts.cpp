// The guest limit dialog's text names the limit in both languages.

#include "core/l10n/current_app_locale.h"
#include "features/recording/guest_limit/guest_limit_texts.h"

#include <QtTest>

using namespace corvella;

class TestGuestLimitTexts : public QObject
{
    Q_OBJECT

private slots:
    // Compares the start of each message, which reaches past the number, so the limit passed in
    // must appear in both languages.
    void messageNamesTheLimit_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("start");
        QTest::newRow("English") << "en" << "You've used all 3 guest notes. Link your email";
        QTest::newRow("Burmese") << "my" << "ဧည့်သည်မှတ်စု 3 ခု";
    }

    void messageNamesTheLimit()
    {
        QFETCH(QString, language);
        QFETCH(QString, start);
        setCurrentAppLocale(language);
        const QString message = GuestLimitTexts::message(3);
        // The chosen locale outlasts this call. It is put back before the check, because a failing
        // check leaves the slot at once.
        setCurrentAppLocale(QStringLiteral("en"));
        QVERIFY2(message.startsWith(start), qPrintable(message));
    }
};

QTEST_GUILESS_MAIN(TestGuestLimitTexts)
#include "tst_guest_limit_texts.moc"
