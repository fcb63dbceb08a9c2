#pragma once

#include <QString>

namespace corvella {

class AppLocalizations;

// "1 change couldn’t be applied" for exactly one dropped edit, "3 changes couldn’t be applied" for any other
// count.
QString droppedEditCountText(const AppLocalizations &l10n, int count);

} // namespace corvella
