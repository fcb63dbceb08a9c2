/*
 * Chooses the one sentence shown after a failed folder operation, looking at the network status
 * first and the failure second.
 */
#include "features/notes/folder_sheets/folder_error_message.h"

#include "core/errors/error_helpers.h"
#include "core/l10n/app_localizations.h"

namespace corvella {

QString folderErrorMessage(NetworkStatus status, const std::exception_ptr &failure)
{
    // Checked before the failure is looked at, so a blocked network gives the VPN hint even when
    // the failure has a text of its own.
    if (status == NetworkStatus::blocked)
        return l10nText(QStringLiteral("This network isn't letting Corvella through. Turn on a VPN, then try again."),
                        QStringLiteral("ဒီကွန်ရက်က Corvella ကို ပိတ်ထားပါတယ်။ VPN ဖွင့်ပြီးမှ ထပ်စမ်းကြည့်ပါ။"));
    if (status == NetworkStatus::online && !isTransientError(failure))
        return friendlyErrorMessage(failure);
    return l10nText(QStringLiteral("This needs the internet. Try again once you're connected."),
                    QStringLiteral("ဒီလုပ်ဆောင်ချက်အတွက် အင်တာနက် လိုအပ်ပါတယ်။ ချိတ်ဆက်ပြီးမှ ထပ်စမ်းကြည့်ပါ။"));
}

} // namespace corvella
