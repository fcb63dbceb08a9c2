#pragma once

#include <QString>

#include <optional>

namespace corvella {

// How a cash-out request ended: filed, or refused with the backend's reason ("bad_name", "bad_number",
// "below_minimum" with its minimum, "insufficient_cash", "open_request") or the app's "network".
struct CashoutResult
{
    bool success = false;
    std::optional<QString> reason;
    std::optional<qint64> minMmk;

    bool operator==(const CashoutResult &) const = default;
};

} // namespace corvella
