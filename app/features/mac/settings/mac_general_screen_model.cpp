/*
 * Reads three host switches from the shared controller's last answer and sends changes back
 * through it; no value is kept here, so a switch moves only after the re-read that follows a
 * write.
 */
#include "features/mac/settings/mac_general_screen_model.h"

#include "domain/mac/host_protocol.h"
#include "features/mac/settings/mac_settings_controller.h"

namespace corvella {

namespace hp = host_protocol;

// Checking loaded() first is what makes reaching into the optional settings valid; before the
// first answer these switches read false.
bool MacGeneralScreenModel::openAtLogin() const { return loaded() && controller().settings()->host.openAtLogin; }
bool MacGeneralScreenModel::startHidden() const { return loaded() && controller().settings()->host.startHidden; }
bool MacGeneralScreenModel::closeQuits() const { return loaded() && controller().settings()->host.closeQuits; }

void MacGeneralScreenModel::change(const QString &key, bool on)
{
    // Before the host's first answer there is nothing a choice could be compared with.
    if (loaded())
        controller().writeSoon(key, on, std::nullopt, std::nullopt);
}

void MacGeneralScreenModel::setOpenAtLogin(bool on) { change(hp::setting::openAtLogin, on); }
void MacGeneralScreenModel::setStartHidden(bool on) { change(hp::setting::startHidden, on); }
void MacGeneralScreenModel::chooseCloseQuits(bool quits) { change(hp::setting::closeQuits, quits); }

} // namespace corvella
