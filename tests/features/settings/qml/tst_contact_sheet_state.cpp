/*
 * Checks what the contact sheet's state does with a tapped channel: which address it launches, and
 * whether it then asks to close, shows a notice or copies the e-mail address. A fake launcher
 * takes the place of the system's opener, answers by the flags a test sets and records what it was
 * handed. Tests call setup() with the endpoints and launcher before open(), and keep their own
 * shared pointer to the launcher so they can read its records afterwards. Results come through
 * coroutines, so tests wait for them before comparing.
 */
#include "core/l10n/current_app_locale.h"
#include "features/settings/qml/contact_sheet_state.h"

#include <QSignalSpy>
#include <QTest>

#include <stdexcept>

using namespace corvella;

namespace {

// Answers each address by its scheme and remembers what it was given.
class FakeContactLauncher final : public ContactLauncher
{
public:
    // Answers for each address that is not a mailto: one, so Telegram, Messenger and Facebook
    // share this flag.
    bool opensWeb = true;
    bool opensMail = true;
    // Wins over both flags above: the launch then fails with an exception and gives no answer.
    bool throws = false;
    QList<QUrl> launched;
    QStringList copied;

    QCoro::Task<bool> launch(QUrl address) override
    {
        // Recorded before the throw, so a launch that fails by exception still counts and tests
        // can wait on the list's size in those cases too.
        launched << address;
        if (throws)
            throw std::runtime_error("no opener");
        // The co_return makes this a coroutine, so the exception above is kept in the task and
        // reaches the caller when it awaits the result, not at the call.
        co_return address.scheme() == u"mailto" ? opensMail : opensWeb;
    }
    QCoro::Task<> copy(QString text) override
    {
        copied << text;
        co_return;
    }
};

// The values are in raw form, and the sheet does the shaping: the handle has no @, the Facebook
// address has its scheme, www and trailing slash, and the e-mail address has no mailto:.
ContactEndpoints testEndpoints()
{
    ContactEndpoints endpoints;
    endpoints.telegramHandle = QStringLiteral("corvella_bot");
    endpoints.telegramUrl = QStringLiteral("https://t.me/corvella_bot");
    endpoints.messengerUrl = QStringLiteral("https://m.me/corvella");
    endpoints.facebookUrl = QStringLiteral("https://www.facebook.com/corvella/");
    endpoints.email = QStringLiteral("help@corvella.test");
    return endpoints;
}

// The copied notice is expected with noticeIsError() false, since the user still got a usable
// address; the link notice is expected with it true.
const QString kCopiedNotice = QStringLiteral("No mail app found — our email address is copied");
const QString kLinkNotice = QStringLiteral("Couldn't open that link. Try again, or reach us another way.");

} // namespace

class TestContactSheetState : public QObject
{
    Q_OBJECT

private slots:
    void init() { setCurrentAppLocale(QStringLiteral("en")); }

    void rowsNameTheChannels()
    {
        ContactSheetState sheet;
        sheet.setup(testEndpoints(), std::make_shared<FakeContactLauncher>());
        const QVariantList rows = sheet.rows();
        QCOMPARE(rows.size(), 4);
        QCOMPARE(rows[0].toMap().value("subtitle").toString(), "@corvella_bot — message us any time");
        QCOMPARE(rows[2].toMap().value("subtitle").toString(), "facebook.com/corvella");
        QCOMPARE(rows[3].toMap().value("subtitle").toString(), "help@corvella.test");
    }

    void openingAChannel_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("opensWeb");
        QTest::addColumn<bool>("opensMail");
        QTest::addColumn<bool>("throws");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<bool>("isError");
        QTest::addColumn<QStringList>("copied");
        QTest::newRow("opened") << "telegram" << true << true << false << true << "" << false << QStringList();
        QTest::newRow("e-mail opened") << "email" << true << true << false << true << "" << false << QStringList();
        // A refused e-mail does not close the sheet: it stays open to show that the address was
        // copied, without the mailto: scheme.
        QTest::newRow("e-mail refused") << "email" << true << false << false << false << kCopiedNotice << false
                                        << QStringList{"help@corvella.test"};
        QTest::newRow("other refused") << "messenger" << false << true << false << false << kLinkNotice << true << QStringList();
        // Both flags say the address would open, so the exception alone causes the failure, and it
        // must end like a plain refusal.
        QTest::newRow("throwing") << "facebook" << true << true << true << false << kLinkNotice << true << QStringList();
        QTest::newRow("throwing e-mail copies") << "email" << true << true << true << false << kCopiedNotice << false
                                                << QStringList{"help@corvella.test"};
    }
    void openingAChannel()
    {
        QFETCH(QString, key);
        QFETCH(bool, opensWeb);
        QFETCH(bool, opensMail);
        QFETCH(bool, throws);
        QFETCH(bool, closes);
        QFETCH(QString, notice);
        QFETCH(bool, isError);
        QFETCH(QStringList, copied);
        auto launcher = std::make_shared<FakeContactLauncher>();
        launcher->opensWeb = opensWeb;
        launcher->opensMail = opensMail;
        launcher->throws = throws;
        ContactSheetState sheet;
        sheet.setup(testEndpoints(), launcher);
        // Attached before open(), so a close request made during the call itself is not missed.
        QSignalSpy closed(&sheet, &ContactSheetState::closeRequested);

        sheet.open(key);

        QTRY_COMPARE(launcher->launched.size(), 1);
        // The sheet closes only after a successful launch. In the other rows it must stay open,
        // because the notice is shown on it.
        QTRY_COMPARE(closed.size(), closes ? 1 : 0);
        QCOMPARE(sheet.notice(), notice);
        QCOMPARE(sheet.noticeIsError(), isError);
        QCOMPARE(launcher->copied, copied);
    }

    void theEmailAddressHasItsScheme()
    {
        auto launcher = std::make_shared<FakeContactLauncher>();
        ContactSheetState sheet;
        sheet.setup(testEndpoints(), launcher);
        sheet.open(QStringLiteral("email"));
        QTRY_COMPARE(launcher->launched.size(), 1);
        QCOMPARE(launcher->launched.first().toString(), "mailto:help@corvella.test");
    }

    // Uses one sheet for two failures in a row, to check that the text and the error flag change
    // together: the flag left true by Telegram must be false again after the e-mail address is
    // copied.
    void aLaterTapReplacesTheNotice()
    {
        // GIVEN nothing opens
        auto launcher = std::make_shared<FakeContactLauncher>();
        launcher->opensWeb = false;
        launcher->opensMail = false;
        ContactSheetState sheet;
        sheet.setup(testEndpoints(), launcher);
        // WHEN Telegram fails, THEN the red notice
        sheet.open(QStringLiteral("telegram"));
        QTRY_COMPARE(sheet.notice(), kLinkNotice);
        QVERIFY(sheet.noticeIsError());
        // WHEN e-mail fails too, THEN the tick notice replaces it
        sheet.open(QStringLiteral("email"));
        QTRY_COMPARE(sheet.notice(), kCopiedNotice);
        QVERIFY(!sheet.noticeIsError());
    }

    void aMissingAddressSaysTheLinkFailed()
    {
        auto launcher = std::make_shared<FakeContactLauncher>();
        ContactEndpoints endpoints = testEndpoints();
        // With an empty address the launcher is not called at all, yet the user sees the same
        // notice as for a link that was refused.
        endpoints.messengerUrl.clear();
        ContactSheetState sheet;
        sheet.setup(endpoints, launcher);
        sheet.open(QStringLiteral("messenger"));
        QTRY_COMPARE(sheet.notice(), kLinkNotice);
        QVERIFY(launcher->launched.isEmpty());
    }

    void aDismissedSheetShowsNothing()
    {
        auto launcher = std::make_shared<FakeContactLauncher>();
        // A refusal would normally set the link notice, so an empty notice at the end shows that
        // the result was dropped after dismissed().
        launcher->opensWeb = false;
        ContactSheetState sheet;
        sheet.setup(testEndpoints(), launcher);
        QSignalSpy closed(&sheet, &ContactSheetState::closeRequested);
        sheet.dismissed();
        sheet.open(QStringLiteral("telegram"));
        QTRY_COMPARE(launcher->launched.size(), 1);
        // The launch is recorded before its result gets back to the sheet; this lets pending
        // events run before checking that no notice or close request followed.
        QCoreApplication::processEvents();
        QCOMPARE(sheet.notice(), QString());
        QCOMPARE(closed.size(), 0);
    }
};

QTEST_MAIN(TestContactSheetState)
#include "tst_contact_sheet_state.moc"
