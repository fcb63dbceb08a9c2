#pragma once

#include "core/passkeys/passkey_record.h"

#include <QString>

namespace corvella {

class AppLocalizations;

// The friendly name without surrounding blanks, or "Passkey" when there is none.
QString passkeyRowTitle(const PasskeyRecord &record);
// "Added {date}", with " · Last used {date}" once it was used; dates in local time.
QString passkeyRowSubtitle(const AppLocalizations &l10n, const PasskeyRecord &record);

} // namespace corvella
