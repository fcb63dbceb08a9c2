/*
 * Decides whether recording may start, through steps that can each end the decision: the
 * permission status, the stored acceptance, a check that the caller is still there, and finally
 * the sheet's answer. Failures of the steps before the sheet, and of storing the acceptance, are
 * logged and do not stop the recording. The sheet itself runs outside both try blocks, so an
 * exception from it reaches the awaiter.
 */
#include "mic_privacy_prime.h"

#include "logging/log.h"

#include <exception>

namespace corvella {

namespace {

const QString kTrue = QStringLiteral("true");

} // namespace

QCoro::Task<bool> maybeShowMicPrivacyPrime(MicPermission *permission, KeychainStore *keychain,
                                           std::function<bool()> stillMounted,
                                           std::function<QCoro::Task<bool>()> showSheet)
{
    try {
        const MicPermissionStatus status = co_await permission->status();
        // Undetermined and plain denied go on towards the sheet.
        if (status == MicPermissionStatus::granted || status == MicPermissionStatus::permanentlyDenied
            || status == MicPermissionStatus::restricted)
            co_return true;
        const std::optional<QString> accepted = co_await keychain->read(QString::fromLatin1(kMicPrimeAcceptedKey));
        // An absent item is an empty optional, which does not equal kTrue.
        if (accepted == kTrue)
            co_return true;
        co_await keychain->write(QString::fromLatin1(kMicPrimeShownKey), kTrue);
        // Asked after the awaits, because the view may have gone while they were suspended.
        if (!stillMounted())
            co_return false;
    } catch (const std::exception &error) {
        // Better a recording without the explanation than no recording.
        logLine(QStringLiteral("mic-prime"), QStringLiteral("skipping the privacy sheet: %1").arg(QString::fromUtf8(error.what())));
        co_return true;
    }
    auto shown = showSheet();
    const bool accepted = co_await std::move(shown);
    if (accepted) {
        try {
            co_await keychain->write(QString::fromLatin1(kMicPrimeAcceptedKey), kTrue);
        } catch (const std::exception &error) {
            // The sheet shows once more next time; the recording goes ahead now.
            logLine(QStringLiteral("mic-prime"), QStringLiteral("cannot store the acceptance: %1").arg(QString::fromUtf8(error.what())));
        }
    }
    co_return accepted;
}

} // namespace corvella
