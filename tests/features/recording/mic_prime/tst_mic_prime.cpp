/*
 * Runs maybeShowMicPrivacyPrime, the gate a feature passes before it opens the microphone, and
 * RecordingHintSlot::describe, which turns a hint into text. The gate tests build a fixed
 * permission and an in-memory keychain, pass one callback that says whether the view is still
 * there and a coroutine that plays the sheet, then look at the returned bool, at how often the
 * sheet ran and, in the table test, at what the keychain holds. Two further tests cover what one
 * row can't: several calls over the same keychain, and a keychain that breaks halfway through a
 * call.
 */
#include "expected_device_word.h"
#include "core/l10n/app_localizations.h"
#include "features/recording/mic_prime/mic_privacy_prime.h"
#include "features/recording/mic_prime/recording_hint.h"
#include "keychain/in_memory_keychain_store.h"

#include "await_task.h"

#include <QTest>

using namespace corvella;
using corvella::test::expectedDeviceWord;

// Test data columns carry these enums through Qt's meta-type system. The macro has to stand at
// global scope, hence the place outside any namespace.
Q_DECLARE_METATYPE(MicPermissionStatus)
Q_DECLARE_METATYPE(RecordingHint)

namespace {

// What the fake sheet does in a row. The fake returns false for both notShown and dismissed; what
// tells them apart is the sheetShown column, which says whether the sheet may run at all.
enum class SheetAnswer { notShown, continued, dismissed };

} // namespace

Q_DECLARE_METATYPE(SheetAnswer)

class TestMicPrime : public QObject
{
    Q_OBJECT

private slots:
    // Six input columns come first, then four expected results. Rows are filled by position, so a
    // new column needs a value at the same place in every row. A null string in the last two
    // columns means the key must be absent.
    void decision_data()
    {
        QTest::addColumn<MicPermissionStatus>("status");
        QTest::addColumn<bool>("permissionFails");
        QTest::addColumn<QString>("storedAccepted");
        QTest::addColumn<bool>("keychainFails");
        QTest::addColumn<bool>("mounted");
        QTest::addColumn<SheetAnswer>("answer");
        QTest::addColumn<bool>("mayStart");
        QTest::addColumn<bool>("sheetShown");
        QTest::addColumn<QString>("shownAfter");
        QTest::addColumn<QString>("acceptedAfter");

        QTest::newRow("granted: no sheet, no writes")
            << MicPermissionStatus::granted << false << QString() << false << true << SheetAnswer::notShown << true << false
            << QString() << QString();
        // A true result doesn't mean the permission is granted, only that the gate doesn't hold
        // the caller back. The caller then meets the refusal itself.
        QTest::newRow("refused for good: the caller reports it")
            << MicPermissionStatus::permanentlyDenied << false << QString() << false << true << SheetAnswer::notShown << true
            << false << QString() << QString();
        QTest::newRow("restricted") << MicPermissionStatus::restricted << false << QString() << false << true
                                    << SheetAnswer::notShown << true << false << QString() << QString();
        // Undetermined alone would bring up the sheet. The stored "true" prevents it, and the
        // shown key stays empty because this call had nothing to show.
        QTest::newRow("accepted before") << MicPermissionStatus::undetermined << false << QStringLiteral("true") << false
                                         << true << SheetAnswer::notShown << true << false << QString()
                                         << QStringLiteral("true");
        // A failed read isn't treated as "not accepted": the same inputs with a readable keychain
        // show the sheet, but here recording may start without it.
        QTest::newRow("unreadable keychain") << MicPermissionStatus::undetermined << false << QString() << true << true
                                             << SheetAnswer::notShown << true << false << QString() << QString();
        // The failing lookup wins over the undetermined status given to the fake, so the gate lets
        // the caller go on and writes nothing.
        QTest::newRow("unreadable permission") << MicPermissionStatus::undetermined << true << QString() << false << true
                                               << SheetAnswer::notShown << true << false << QString() << QString();
        // Dismissing leaves the shown mark but no acceptance, which is what makes the next call
        // ask again.
        QTest::newRow("dismissed") << MicPermissionStatus::undetermined << false << QString() << false << true
                                   << SheetAnswer::dismissed << false << true << QStringLiteral("true") << QString();
        QTest::newRow("continue") << MicPermissionStatus::undetermined << false << QString() << false << true
                                  << SheetAnswer::continued << true << true << QStringLiteral("true")
                                  << QStringLiteral("true");
        // The comparison is case-sensitive: "TRUE" counts as no acceptance, the sheet runs, and
        // continuing overwrites the value with "true".
        QTest::newRow("accepted is only exactly true")
            << MicPermissionStatus::undetermined << false << QStringLiteral("TRUE") << false << true
            << SheetAnswer::continued << true << true << QStringLiteral("true") << QStringLiteral("true");
        // The shown key ends up as "true" although the sheet never ran, so the mark doesn't depend
        // on the sheet appearing. A missing view also means no start, unlike the failures above.
        QTest::newRow("view gone before the sheet") << MicPermissionStatus::undetermined << false << QString() << false
                                                    << false << SheetAnswer::notShown << false << false
                                                    << QStringLiteral("true") << QString();
        // A plain denied status can still be asked about, so it takes the same way as
        // undetermined. Only permanentlyDenied and restricted skip the sheet.
        QTest::newRow("refused once, not for good")
            << MicPermissionStatus::denied << false << QString() << false << true << SheetAnswer::dismissed << false
            << true << QStringLiteral("true") << QString();
    }
    void decision()
    {
        QFETCH(MicPermissionStatus, status);
        QFETCH(bool, permissionFails);
        QFETCH(QString, storedAccepted);
        QFETCH(bool, keychainFails);
        QFETCH(bool, mounted);
        QFETCH(SheetAnswer, answer);
        QFETCH(bool, mayStart);
        QFETCH(bool, sheetShown);
        QFETCH(QString, shownAfter);
        QFETCH(QString, acceptedAfter);

        // GIVEN the permission and the keychain
        FixedMicPermission permission(status);
        permission.setFailing(permissionFails);
        InMemoryKeychainStore keychain;
        // Leaves the key absent when the row has no stored value, rather than storing an empty
        // string under it.
        if (!storedAccepted.isEmpty())
            keychain.setItem(QString::fromLatin1(kMicPrimeAcceptedKey), storedAccepted);
        // Only the acceptance key fails; the shown key keeps working. The fault goes in after the
        // seeding above so that it can't get in the way of it.
        if (keychainFails)
            keychain.failKey(QString::fromLatin1(kMicPrimeAcceptedKey), QStringLiteral("locked"));
        int shown = 0;

        // WHEN a feature asks before opening the microphone
        const bool result = awaitTask(maybeShowMicPrivacyPrime(
            &permission, &keychain, [mounted] { return mounted; }, [&shown, answer]() -> QCoro::Task<bool> {
                ++shown;
                co_return answer == SheetAnswer::continued;
            }));

        // THEN
        QCOMPARE(result, mayStart);
        // Compares a count instead of a flag, so a sheet shown twice fails as well.
        QCOMPARE(shown, sheetShown ? 1 : 0);
        keychain.clearFailures();
        // value() gives a null string for a missing key, which equals the QString() in the rows
        // that expect no write.
        QCOMPARE(keychain.items().value(QString::fromLatin1(kMicPrimeShownKey)), shownAfter);
        QCOMPARE(keychain.items().value(QString::fromLatin1(kMicPrimeAcceptedKey)), acceptedAfter);
    }

    // One keychain serves all three calls. The first is refused and the second accepted, which
    // makes two sheets; the third returns true from the stored acceptance without a sheet, so the
    // count stays at 2.
    void dismissedSheetShowsAgainNextTime()
    {
        FixedMicPermission permission(MicPermissionStatus::undetermined);
        InMemoryKeychainStore keychain;
        int shown = 0;
        const auto ask = [&](bool accept) {
            return awaitTask(maybeShowMicPrivacyPrime(
                &permission, &keychain, [] { return true; }, [&shown, accept]() -> QCoro::Task<bool> {
                    ++shown;
                    co_return accept;
                }));
        };
        QVERIFY(!ask(false));
        QVERIFY(ask(true));
        QVERIFY(ask(true));
        QCOMPARE(shown, 2);
    }

    // The fault is planted inside the sheet's coroutine, after the acceptance was read and before
    // it is written. Planted earlier, it would hit the read, and the call would return true
    // without a sheet, as in the "unreadable keychain" row.
    void failedAcceptanceWriteStillStarts()
    {
        FixedMicPermission permission(MicPermissionStatus::undetermined);
        InMemoryKeychainStore keychain;
        // Reads of the acceptance work; its write fails after the sheet.
        bool failWrite = false;
        const bool result = awaitTask(maybeShowMicPrivacyPrime(
            &permission, &keychain, [] { return true; }, [&]() -> QCoro::Task<bool> {
                failWrite = true;
                keychain.failKey(QString::fromLatin1(kMicPrimeAcceptedKey), QStringLiteral("locked"));
                co_return true;
            }));
        // Proves that the sheet ran, so the true result below really comes from the path with the
        // failed write.
        QVERIFY(failWrite);
        QVERIFY(result);
    }

    void hints_data()
    {
        QTest::addColumn<RecordingHint>("hint");
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("described");
        QTest::addColumn<bool>("alert");
        QTest::addColumn<QString>("text");
        QTest::newRow("mic stopped") << RecordingHint::micStopped << "en" << true << false
                                     << "Your microphone stopped — a call or another app may have taken it. Tap Finish to keep what was recorded.";
        QTest::newRow("silence") << RecordingHint::silence << "en" << true << false << "Silence detected";
        // The device word is filled in by expectedDeviceWord, so the expected sentence isn't tied
        // to one kind of device.
        QTest::newRow("headset") << RecordingHint::headsetMic << "en" << true << false
                                 << QStringLiteral("Recording through your headset mic — the %1's mic hears the room better").arg(expectedDeviceWord());
        // The one row that expects an alert; the other described hints are plain notices.
        QTest::newRow("too loud alerts") << RecordingHint::tooLoud << "en" << true << true
                                         << QStringLiteral("Too loud — move the %1 a little further away").arg(expectedDeviceWord());
        QTest::newRow("too quiet") << RecordingHint::tooQuiet << "en" << true << false
                                   << QStringLiteral("Too quiet — move the %1 closer to the speaker").arg(expectedDeviceWord());
        QTest::newRow("too quiet in Burmese names the Mac") << RecordingHint::tooQuiet << "my" << true << false
                                                            << QStringLiteral("အသံတိုးလွန်းပါတယ် — %1 ကို ပြောသူနားကို ပိုကပ်ပါ").arg(expectedDeviceWord(true));
        // With described false, hints() returns early, so the alert and text values here are only
        // fillers.
        QTest::newRow("none") << RecordingHint::none << "en" << false << false << QString();
    }
    void hints()
    {
        QFETCH(RecordingHint, hint);
        QFETCH(QString, language);
        QFETCH(bool, described);
        QFETCH(bool, alert);
        QFETCH(QString, text);
        const std::optional<RecordingHintDescription> description =
            RecordingHintSlot::describe(hint, lookupAppLocalizations(language));
        // Must come before the early return: a description missing by mistake fails here instead
        // of ending the test quietly.
        QCOMPARE(description.has_value(), described);
        if (!description)
            return;
        QCOMPARE(description->alert, alert);
        QCOMPARE(description->text, text);
        QVERIFY(!description->icon.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestMicPrime)
#include "tst_mic_prime.moc"
