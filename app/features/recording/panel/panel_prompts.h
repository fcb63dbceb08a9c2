#pragma once

#include "features/recording/panel/panel_texts.h"

#include <QString>

#include <QCoroTask>

#include <chrono>
#include <functional>
#include <optional>

namespace corvella {

// What the panel's logic asks of whoever shows it: a confirmation, a floating snack bar, and work to run once
// the next frame is on screen (so that navigation happens after the panel has collapsed). The panel's own view
// requests answer them in the app.
class PanelPrompts
{
public:
    virtual ~PanelPrompts() = default;

    virtual QCoro::Task<bool> confirm(PanelConfirm question) = 0;
    // No duration keeps the bar until it is dismissed; the action is optional.
    virtual void showSnack(const QString &text, std::optional<std::chrono::milliseconds> shownFor,
                           const QString &actionLabel, std::function<void()> action) = 0;
    virtual void afterNextFrame(std::function<void()> work) = 0;
};

} // namespace corvella
