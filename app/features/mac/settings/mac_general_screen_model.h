#pragma once

#include "features/mac/settings/mac_pane_model.h"

namespace corvella {

// The General pane at "/settings/mac-general": opening at login, starting hidden, and what closing the
// window does. Every control waits for the host's first answer and moves only when the host answers again.
class MacGeneralScreenModel : public MacPaneModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool openAtLogin READ openAtLogin NOTIFY settingsChanged)
    Q_PROPERTY(bool startHidden READ startHidden NOTIFY settingsChanged)
    Q_PROPERTY(bool closeQuits READ closeQuits NOTIFY settingsChanged)

public:
    using MacPaneModel::MacPaneModel;

    bool openAtLogin() const;
    bool startHidden() const;
    bool closeQuits() const;

    Q_INVOKABLE void setOpenAtLogin(bool on);
    Q_INVOKABLE void setStartHidden(bool on);
    Q_INVOKABLE void chooseCloseQuits(bool quits);

private:
    void change(const QString &key, bool on);
};

} // namespace corvella
