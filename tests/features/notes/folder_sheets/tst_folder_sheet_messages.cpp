/*
 * Checks three things a folder sheet relies on: the text chosen for a failed folder operation, the
 * greatest height of the sheet's frame, and the object that holds its success or error message.
 * The text and height tests are table-driven: a _data slot fills rows, and the slot of the same
 * name runs once per row. The message tests give FolderSheetMessages the timer factory of a
 * FakeTimers clock, so its 3 s timer moves when a test calls advance and nothing really waits.
 */
#include "core/errors/error_helpers.h"
#include "core/errors/error_kinds.h"
#include "core/l10n/current_app_locale.h"
#include "fake_timers.h"
#include "features/notes/folder_sheets/folder_error_message.h"
#include "features/notes/folder_sheets/folder_sheet_frame.h"
#include "features/notes/folder_sheets/folder_sheet_messages.h"

#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <limits>
#include <stdexcept>

using namespace corvella;
using namespace std::chrono_literals;

namespace {

const QString kBlockedText = QStringLiteral("This network isn't letting Corvella through. Turn on a VPN, then try again.");
const QString kInternetText = QStringLiteral("This needs the internet. Try again once you're connected.");

// Wrapped as an exception_ptr because folderErrorMessage takes a stored failure, not a live catch
// block. isTransientError has to answer true for this one.
std::exception_ptr transportFailure()
{
    return std::make_exception_ptr(TransportError(QNetworkReply::ConnectionRefusedError, QStringLiteral("refused")));
}

// The counterpart that isTransientError has to answer false for: a plain runtime_error, which says
// nothing about the connection.
std::exception_ptr serverFailure()
{
    return std::make_exception_ptr(std::runtime_error("Folder f1 no longer exists"));
}

} // namespace

// What every folder sheet shares besides its views: the frame's height, the inline message with its 3 s
// success timer, and the text for a failed folder operation.
class TestFolderSheetMessages : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls init before every test function and every data row. Without it the Burmese
    // locale set by errorTextFollowsTheAppLanguage would stay for whatever runs next, and the
    // English texts above would no longer match.
    void init() { setCurrentAppLocale(QStringLiteral("en")); }

    // The rows cover all six pairs of status and failure kind. A blocked network decides the text
    // whatever the failure was, and so does being offline; when online, the failure itself
    // decides.
    void errorText_data()
    {
        QTest::addColumn<NetworkStatus>("status");
        QTest::addColumn<bool>("transient");
        QTest::addColumn<QString>("expected");
        // An empty expectation stands for the failure's own friendly text.
        QTest::newRow("blocked, server failure") << NetworkStatus::blocked << false << kBlockedText;
        QTest::newRow("blocked, transport failure") << NetworkStatus::blocked << true << kBlockedText;
        QTest::newRow("online, server failure") << NetworkStatus::online << false << QString();
        // The status says online but the request never got through, so the failure outweighs the
        // status and the internet text is expected.
        QTest::newRow("online, transport failure") << NetworkStatus::online << true << kInternetText;
        QTest::newRow("offline, server failure") << NetworkStatus::offline << false << kInternetText;
        QTest::newRow("offline, transport failure") << NetworkStatus::offline << true << kInternetText;
    }
    void errorText()
    {
        QFETCH(NetworkStatus, status);
        QFETCH(bool, transient);
        QFETCH(QString, expected);
        const std::exception_ptr failure = transient ? transportFailure() : serverFailure();
        // Checks the test's own input first: if the classification changed, a row would otherwise
        // be testing the wrong case under its name.
        QCOMPARE(isTransientError(failure), transient);
        const QString text = folderErrorMessage(status, failure);
        // Comparing with friendlyErrorMessage instead of a copied string keeps this row valid when
        // that wording changes. The check below is still needed, since two empty texts would
        // compare equal.
        QCOMPARE(text, expected.isEmpty() ? friendlyErrorMessage(failure) : expected);
        QVERIFY(!text.isEmpty());
    }

    void errorTextFollowsTheAppLanguage()
    {
        setCurrentAppLocale(QStringLiteral("my"));
        QCOMPARE(folderErrorMessage(NetworkStatus::blocked, serverFailure()),
                 QStringLiteral("ဒီကွန်ရက်က Corvella ကို ပိတ်ထားပါတယ်။ VPN ဖွင့်ပြီးမှ ထပ်စမ်းကြည့်ပါ။"));
        QCOMPARE(folderErrorMessage(NetworkStatus::offline, serverFailure()),
                 QStringLiteral("ဒီလုပ်ဆောင်ချက်အတွက် အင်တာနက် လိုအပ်ပါတယ်။ ချိတ်ဆက်ပြီးမှ ထပ်စမ်းကြည့်ပါ။"));
    }

    // The results fit the smaller of fraction × window and window − keyboard − top − 8. With the
    // keyboard open that is min(828, 900 − 300 − 0 − 8) = 592; with it closed, 892 is larger than
    // 828, so the fraction wins.
    void frameHeight_data()
    {
        QTest::addColumn<double>("window");
        QTest::addColumn<double>("keyboard");
        QTest::addColumn<double>("top");
        QTest::addColumn<double>("fraction");
        QTest::addColumn<double>("expected");
        QTest::newRow("keyboard open") << 900.0 << 300.0 << 0.0 << 0.92 << 592.0;
        QTest::newRow("keyboard closed") << 900.0 << 0.0 << 0.0 << 0.92 << 828.0;
        QTest::newRow("top inset takes room") << 900.0 << 300.0 << 50.0 << 0.92 << 542.0;
        QTest::newRow("fraction fits") << 900.0 << 0.0 << 0.0 << 0.75 << 675.0;
        // Here 300 − 400 is already negative, so the keyboard is left out of the sum and the
        // fraction applies to the whole window: 0.92 × 300 = 276.
        QTest::newRow("no room left: the whole window") << 300.0 << 400.0 << 0.0 << 0.92 << 276.0;
        QTest::newRow("room not a number: the whole window") << 900.0 << std::numeric_limits<double>::quiet_NaN() << 0.0
                                                             << 0.92 << 828.0;
        QTest::newRow("window not laid out") << 0.0 << 0.0 << 0.0 << 0.92 << 0.0;
    }
    void frameHeight()
    {
        QFETCH(double, window);
        QFETCH(double, keyboard);
        QFETCH(double, top);
        QFETCH(double, fraction);
        QFETCH(double, expected);
        const double height = folderSheetMaxHeight(window, keyboard, top, fraction);
        // The row with a NaN keyboard is why this is checked: a height that is not a number must
        // not reach the layout.
        QVERIFY(std::isfinite(height));
        QCOMPARE(height, expected);
    }

    void successThenErrorKeepsTheError()
    {
        FakeTimers clock;
        FolderSheetMessages messages(nullptr, clock.factory());
        // GIVEN a success shown
        messages.showSheetSuccess(QStringLiteral("Saved"));
        QCOMPARE(messages.bannerKind(), QStringLiteral("success"));
        // WHEN an error follows within 3 s
        clock.advance(1s);
        messages.showSheetError(QStringLiteral("Failed"));
        // THEN only the error shows, and it outlives the success's 3 s
        QCOMPARE(messages.bannerKind(), QStringLiteral("error"));
        QCOMPARE(messages.successText(), QString());
        // By now 11 s have passed since the success, well beyond its 3 s, so a timer left running
        // would have fired.
        clock.advance(10s);
        QCOMPARE(messages.bannerKind(), QStringLiteral("error"));
        QCOMPARE(messages.bannerText(), QStringLiteral("Failed"));
    }

    // A new success has to restart the 3 s, not share the first one's. The first is shown at 0 s
    // and the second at 2 s, so the text must still be there at 4.999 s and be gone at 5 s.
    void secondSuccessGetsItsOwnThreeSeconds()
    {
        FakeTimers clock;
        FolderSheetMessages messages(nullptr, clock.factory());
        messages.showSheetSuccess(QStringLiteral("First"));
        clock.advance(2s);
        messages.showSheetSuccess(QStringLiteral("Second"));
        // The first timer would have fired 1 s after the second success.
        clock.advance(2999ms);
        QCOMPARE(messages.successText(), QStringLiteral("Second"));
        clock.advance(1ms);
        QCOMPARE(messages.successText(), QString());
        QCOMPARE(messages.bannerKind(), QString());
    }

    void nothingChangesOnceTheSheetIsGone()
    {
        FakeTimers clock;
        FolderSheetMessages messages(nullptr, clock.factory());
        messages.showSheetSuccess(QStringLiteral("Saved"));
        // The spy is attached after the first success, so that message's own signal is not counted
        // and zero means silence from dispose onwards.
        QSignalSpy changed(&messages, &FolderSheetMessages::changed);
        messages.dispose();
        clock.advance(5s);
        messages.showSheetError(QStringLiteral("late"));
        messages.showSheetSuccess(QStringLiteral("late"));
        messages.clearSheetMessage();
        QCOMPARE(changed.count(), 0);
        // Dispose must also drop the running success timer, not just ignore it when it fires; a
        // pending timer would still be counted here.
        QCOMPARE(clock.pending(), size_t(0));
    }

    void clearingRemovesEitherText()
    {
        FakeTimers clock;
        FolderSheetMessages messages(nullptr, clock.factory());
        QSignalSpy changed(&messages, &FolderSheetMessages::changed);
        // Clearing when nothing is shown must not emit changed.
        messages.clearSheetMessage();
        QCOMPARE(changed.count(), 0);
        messages.showSheetSuccess(QStringLiteral("Saved"));
        messages.clearSheetMessage();
        QCOMPARE(messages.bannerKind(), QString());
        // The cancelled timer does not fire into a later error.
        messages.showSheetError(QStringLiteral("Failed"));
        // The success timer would have been due 3 s after "Saved"; 5 s is enough to show that
        // clearing really cancelled it.
        clock.advance(5s);
        QCOMPARE(messages.errorText(), QStringLiteral("Failed"));
    }
};

QTEST_GUILESS_MAIN(TestFolderSheetMessages)
#include "tst_folder_sheet_messages.moc"
