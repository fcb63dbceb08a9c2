#pragma once

#include <QString>
#include <QVariantMap>

#include <optional>

namespace corvella {

// The host's own settings as the app's settings pages read and change them. Until they exist the answer holds
// nothing and a change changes nothing.
class ShellSettings
{
public:
    virtual ~ShellSettings() = default;
    virtual QVariantMap macSettings() const { return {}; }
    virtual void setMacSetting(const QString &key, bool on, const std::optional<QString> &value,
                               const std::optional<QString> &app)
    {
        Q_UNUSED(key);
        Q_UNUSED(on);
        Q_UNUSED(value);
        Q_UNUSED(app);
    }
    virtual void turnOnDictation() { }
    virtual void turnOffDictation() { }
    virtual bool opensAtLogin() const { return false; }
    virtual void toggleOpenAtLogin() { }
};

} // namespace corvella
