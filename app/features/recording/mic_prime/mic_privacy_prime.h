#pragma once

#include "features/recording/mic_prime/mic_permission.h"
#include "keychain/keychain_store.h"

#include <QCoroTask>

#include <functional>

namespace corvella {

// Keychain items of the privacy sheet: "true" once the user pressed Continue (the sheet never shows again),
// and "true" once it was about to show (kept for the record; nothing reads it).
inline constexpr const char *kMicPrimeAcceptedKey = "mic_prime_accepted";
inline constexpr const char *kMicPrimeShownKey = "mic_prime_shown";

// Whether a feature may open the microphone, explaining once, before the system first asks, how recordings
// are kept. True at once when the system already decided the permission (granted, refused for good or
// restricted: a refusal is reported by the caller when capture fails) or the user accepted the sheet before.
// Otherwise marks the sheet shown and, while the caller's view still lives (stillMounted), shows it through
// showSheet: Continue (true) is stored and allows the start; a dismissed sheet (false) does not, and shows
// again next time. A failure before the sheet lets the recording go ahead without it.
QCoro::Task<bool> maybeShowMicPrivacyPrime(MicPermission *permission, KeychainStore *keychain,
                                           std::function<bool()> stillMounted,
                                           std::function<QCoro::Task<bool>()> showSheet);

} // namespace corvella
