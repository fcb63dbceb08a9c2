#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace corvella {

class AppLocalizations;

// The label of a retention value: "Keep forever" for none or a negative value, "Delete right after
// transcribing" for 0, else the day count ("1 day", "30 days").
QString retentionLabel(const AppLocalizations &l10n, std::optional<qint64> days);

} // namespace corvella
