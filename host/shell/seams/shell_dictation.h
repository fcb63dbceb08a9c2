#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <QCoro/QCoroTask>

#include <optional>

namespace corvella {

// The system-wide dictation the shell drives. Until it exists nothing watches for the dictation key.
class ShellDictation
{
public:
    virtual ~ShellDictation() = default;
    virtual bool isWatching() const { return false; }
    virtual void startWatching() { }
    virtual void stopWatching() { }
    // Starts watching again when the user had dictation on.
    virtual void resume() { }
    // Starts watching because the user turned dictation on.
    virtual void turnOn() { startWatching(); }
    // What the settings pages are told of dictation: "dictationMode" and "inputMonitoring".
    virtual QVariantMap settingAnswers() const { return {}; }
    virtual void watchForClashes() { }
    // Looks for key clashes again; the app hears of a changed list when notify is set.
    virtual void refreshClashes(bool notify) { Q_UNUSED(notify); }
    // The stored shortcut changed: a registered one is let go and the new one registered.
    virtual void shortcutChanged() { }
    // A shortcut the app sent, in the stored form ("49:6144"); nothing when it is not one.
    virtual std::optional<QString> storedShortcut(const QString &value) const
    {
        Q_UNUSED(value);
        return std::nullopt;
    }
    // The short instruction under the panel's dictation switch ("hold Right Alt").
    virtual QString hint() const { return {}; }
    // The app's answers to a take, with the take's number where the app echoes it.
    virtual void received(const std::optional<QString> &text, std::optional<qint64> take)
    {
        Q_UNUSED(text);
        Q_UNUSED(take);
    }
    virtual void failed(const std::optional<QString> &reason, std::optional<qint64> take)
    {
        Q_UNUSED(reason);
        Q_UNUSED(take);
    }
    virtual void setOutputTag(const std::optional<QString> &tag) { Q_UNUSED(tag); }
    virtual void startMicTest() { }
    virtual void stopMicTest() { }
    // The recorded combination's map, or nothing when the recording was cancelled or replaced.
    virtual QCoro::Task<QVariant> recordShortcut() { co_return QVariant(); }
    virtual void cancelRecording() { }
    // "keep", "undo", "openApp" or "openKeyboard" of the clash list.
    virtual void clash(const QString &action, const QString &id, const std::optional<QString> &bundleId,
                       const std::optional<QString> &app)
    {
        Q_UNUSED(action);
        Q_UNUSED(id);
        Q_UNUSED(bundleId);
        Q_UNUSED(app);
    }
};

} // namespace corvella
