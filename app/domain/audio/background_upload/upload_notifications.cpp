/*
 * Builds the texts of the upload notices for the running, complete and error states, each a title
 * with a line below it, in English or Burmese.
 */
#include "domain/audio/background_upload/upload_notifications.h"

#include "core/l10n/app_localizations.h"

namespace corvella {

// The language is read once per call, so texts built earlier keep theirs after a change of locale.
TransferNotifications uploadNotificationsInAppLanguage()
{
    const AppLocalizations &l10n = l10nForCurrentLocale();
    TransferNotifications texts;
    texts.running = {l10n.text(QStringLiteral("Uploading recording"), QStringLiteral("အသံသွင်းချက် တင်နေပါတယ်")),
                     l10n.text(QStringLiteral("saving to cloud…"), QStringLiteral("cloud ပေါ် သိမ်းနေပါတယ်…"))};
    texts.complete = {l10n.text(QStringLiteral("Recording saved"), QStringLiteral("အသံသွင်းချက် သိမ်းပြီးပါပြီ")),
                      l10n.text(QStringLiteral("available on all your devices"), QStringLiteral("Device အားလုံးမှာ ရနိုင်ပါပြီ"))};
    texts.error = {l10n.text(QStringLiteral("Upload paused"), QStringLiteral("တင်တာ ခဏရပ်ထားပါတယ်")),
                   l10n.text(QStringLiteral("will retry when you're back online"),
                             QStringLiteral("အွန်လိုင်း ပြန်ရောက်တာနဲ့ နောက်တကြိမ်ကြိုးစားပေးပါမယ်"))};
    texts.progressBar = true;
    return texts;
}

} // namespace corvella
