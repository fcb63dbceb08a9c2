#pragma once

#include <QString>

#include <optional>

namespace corvella {

// Notices shown by the desktop outside the app's window. Each notice has a key of the caller's; showing a key
// again replaces that notice in place (a progress bar moving on) instead of stacking a new one.
class DesktopNotifier
{
public:
    virtual ~DesktopNotifier();

    // percent, when given (0 to 100), is shown as a progress bar.
    virtual void show(const QString &key, const QString &title, const QString &body,
                      std::optional<int> percent = std::nullopt) = 0;
    virtual void close(const QString &key) = 0;
};

} // namespace corvella
