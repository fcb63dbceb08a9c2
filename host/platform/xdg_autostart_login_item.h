#pragma once

#include "host/platform/login_item.h"

namespace corvella {

// Opening at login as the desktops of this system agree on it: an entry named after the bundle identifier in
// the user's autostart folder. It counts as on while it exists and is not hidden (the way a desktop's own
// settings switch such an entry off); off removes it.
class XdgAutostartLoginItem final : public LoginItem
{
public:
    // The folder is usually the "autostart" folder of the user's configuration; program is what the entry
    // starts.
    XdgAutostartLoginItem(QString folder, QString bundleId, QString program);

    // The user's own autostart folder.
    static QString userFolder();
    // The program as an entry's Exec line writes it: quoted where it holds characters that have a meaning
    // there.
    static QString execOf(const QString &program);

    bool isEnabled() const override;
    std::optional<QString> setEnabled(bool enabled) override;

    QString entryPath() const;

private:
    std::optional<QString> write() const;

    QString m_folder;
    QString m_bundleId;
    QString m_program;
};

} // namespace corvella
