#pragma once

#include <QString>

namespace corvella {

class AppLocalizations;

// Whole kyat with en_US grouping and " Ks", the same in both languages: "20,000 Ks", "0 Ks", "-1,500 Ks".
QString formatKs(const AppLocalizations &l10n, qint64 amount);

} // namespace corvella
