#pragma once

#include "domain/settings/first_run/retention_prompt_decision.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <QCoroTask>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace corvella {

class ProviderScope;

// What the one-time keep-recordings prompt reads and does. Each read answers as things stand now.
class RetentionPromptSteps
{
public:
    virtual ~RetentionPromptSteps() = default;
    // None while nobody is signed in.
    virtual std::optional<QString> userId() const = 0;
    // None until the configuration has loaded.
    virtual std::optional<bool> sweepOn() const = 0;
    virtual bool profileLoaded() const = 0;
    virtual std::optional<UtcMicroseconds> profileCreatedAt() const = 0;
    virtual std::optional<int> profileRetention() const = 0;
    // Whether a note other than the welcome sample has its audio stored; none while the notes are not loaded.
    virtual std::optional<bool> hasRecordedAudio() const = 0;
    // The stored flag; throws when the keychain cannot be read.
    virtual QCoro::Task<std::optional<QString>> readFlag(QString key) = 0;
    // Failures are the steps' own to log.
    virtual QCoro::Task<> writeFlag(QString key) = 0;
    virtual QCoro::Task<> wait(std::chrono::milliseconds delay) = 0;
    // The view that asked is still shown.
    virtual bool viewShown() const = 0;
    // Shows the prompt; completes when it closes. False when it could not show.
    virtual QCoro::Task<bool> show() = 0;
};

inline constexpr std::chrono::milliseconds kRetentionPromptDelay{800};

// "retention_prompt_shown_" and the user's id.
QString retentionPromptKey(const QString &userId);

// RetentionPromptSheet.maybeShow: true only when the prompt showed. The key is written before it shows, so it
// is shown at most once per user on this computer, whatever the user then does.
QCoro::Task<bool> maybeShowRetentionPrompt(std::shared_ptr<RetentionPromptSteps> steps, std::function<bool()> canInterrupt);

} // namespace corvella
