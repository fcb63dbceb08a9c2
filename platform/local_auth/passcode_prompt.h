#pragma once

#include <QCoroTask>
#include <QString>

#include <chrono>
#include <optional>

namespace corvella {

// What the passcode prompt asks for: the passcode, a new one, or the new one again.
enum class PasscodePromptStep { enter, choose, confirm };

// The line under the field: nothing, a wrong passcode, a new one that is too short, two new ones that differ,
// or a wait before the next try.
enum class PasscodePromptNote { none, wrong, tooShort, mismatch, waiting };

// One look of the prompt. A new look replaces the one before.
struct PasscodePromptView
{
    QString reason;
    PasscodePromptStep step = PasscodePromptStep::enter;
    PasscodePromptNote note = PasscodePromptNote::none;
    // How long the next try is refused for; set with the waiting note.
    std::chrono::milliseconds wait{0};
    // An entry is being checked or stored: the prompt takes no entry meanwhile.
    bool checking = false;
};

// The app's own prompt for its passcode, drawn over its window.
class PasscodePrompt
{
public:
    virtual ~PasscodePrompt();

    // Opens the prompt with the look, or changes the look of the open one.
    virtual void show(PasscodePromptView view) = 0;
    // The next entry the person confirms; none when they cancel (the prompt then stays until close).
    virtual QCoro::Task<std::optional<QString>> nextEntry() = 0;
    virtual void close() = 0;
};

} // namespace corvella
