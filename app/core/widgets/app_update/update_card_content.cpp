/*
 * Chooses the wording and layout of the update card and the status block from a record, the
 * updater's phase, the recording flag and a given time. The functions keep no state and do not
 * read the clock, so the same arguments choose the same row. updateCardContent settles the card by
 * testing the cases in order of precedence, and the small helpers supply its texts in English or
 * Burmese. The status functions serve the settings block and ignore phase and recording.
 */
#include "update_card_content.h"

#include "core/l10n/date_format.h"
#include "core/l10n/date_skeleton.h"

namespace corvella {

namespace {

// English comes first, Burmese second; both have the same type, so swapped arguments would still
// compile.
QString cardText(const UpdateTextLanguage &language, const QString &en, const QString &my)
{
    return language.burmese() ? my : en;
}

bool urgentState(AppUpdateState state)
{
    return state == AppUpdateState::grace || state == AppUpdateState::required;
}

QString urgentSecondLine(const AppUpdateInfo &info, const UpdateTextLanguage &language)
{
    // Without a date there is no deadline to name, so the version stands in its place. The two
    // languages put the date at opposite ends of the phrase, hence whole phrases rather than a
    // shared prefix.
    if (!info.asksFrom)
        return updateVersionLine(info.latestVersion, language);
    const QString date = updateShortDate(*info.asksFrom, language.code);
    return language.burmese() ? date + QStringLiteral(" မတိုင်ခင် လိုပါတယ်") : QStringLiteral("Needed before ") + date;
}

} // namespace

QString updateShortDate(const QDateTime &time, const QString &languageCode)
{
    // The skeleton asks for a short month and the day, without a year. The digits are converted
    // after formatting, since a Burmese date can come with its own numerals.
    return latinDigits(formatDateSkeleton(time, QStringLiteral("MMMd"), languageCode));
}

QString updateVersionLine(const std::optional<QString> &version, const UpdateTextLanguage &language)
{
    // Version 2.4.0 reads "Version 2.4.0"; an unset version leaves the word alone.
    return cardText(language, QStringLiteral("Version "), QStringLiteral("ဗားရှင်း ")) + version.value_or(QString());
}

// Expects a record that offers an update and does not check it: an up-to-date record in the idle
// phase would still get the "Update available" row. The caller tests this first.
UpdateCardContent updateCardContent(const AppUpdateInfo &info, MacUpdaterPhase phase, bool recording,
                                    const QDateTime &now, const UpdateTextLanguage &language)
{
    UpdateCardContent content;
    // Set before any row is chosen and kept in all of them, so a ready update can still be marked
    // urgent, which the rail's badge and tooltip read.
    content.urgent = urgentState(info.state(now));
    const QString version = updateVersionLine(info.latestVersion, language);
    const QString update = cardText(language, QStringLiteral("Update"), QStringLiteral("အပ်ဒိတ်လုပ်မယ်"));
    // An urgent update skips this row even while it downloads and falls through to the urgent one,
    // which keeps its button. Here the card shows progress, with no button and no link.
    if (phase == MacUpdaterPhase::downloading && !content.urgent) {
        content.row = UpdateCardRow::downloading;
        content.badge = UpdateBadge::Up;
        content.title = cardText(language, QStringLiteral("Downloading update…"), QStringLiteral("ဒေါင်းလုဒ်ဆွဲနေတယ်…"));
        content.secondLine = version;
        content.progress = true;
        return content;
    }
    content.link = true;
    // Ready is tested before urgent, so a required update that is already downloaded asks for a
    // restart instead of another update.
    if (phase == MacUpdaterPhase::ready) {
        content.row = recording ? UpdateCardRow::readyWhileRecording : UpdateCardRow::ready;
        content.badge = UpdateBadge::Check;
        content.title = cardText(language, QStringLiteral("Ready to update"), QStringLiteral("အပ်ဒိတ် အဆင်သင့်ပါ"));
        content.secondLine = recording ? cardText(language, QStringLiteral("Waits until you stop recording"),
                                                  QStringLiteral("အသံသွင်းတာ ရပ်ပြီးမှ လုပ်ပါမယ်"))
                                       : version;
        // While a recording runs the button text stays empty, so the card offers no restart that
        // would cut the recording off.
        if (!recording)
            content.button = cardText(language, QStringLiteral("Restart"), QStringLiteral("ပြန်ဖွင့်မယ်"));
        return content;
    }
    content.button = update;
    if (content.urgent) {
        content.row = UpdateCardRow::urgent;
        content.badge = UpdateBadge::Refresh;
        content.title = cardText(language, QStringLiteral("Please update"), QStringLiteral("အပ်ဒိတ် လုပ်ပေးပါ"));
        content.secondLine = urgentSecondLine(info, language);
        return content;
    }
    // What remains is an update that is neither urgent nor ready nor downloading.
    content.row = UpdateCardRow::available;
    content.badge = UpdateBadge::Up;
    content.title = cardText(language, QStringLiteral("Update available"), QStringLiteral("ဗားရှင်းအသစ် ရပါပြီ"));
    content.secondLine = version;
    return content;
}

QString updateStatusTitle(const AppUpdateInfo &info, const QDateTime &now, const UpdateTextLanguage &language)
{
    // Judged at the time passed in, like the card's urgency, so a caller can ask about any moment.
    if (!info.hasUpdate(now))
        return cardText(language, QStringLiteral("You’re up to date"), QStringLiteral("နောက်ဆုံးဗားရှင်း သုံးနေပါပြီ"));
    const QString version = info.latestVersion.value_or(QString());
    return language.burmese() ? QStringLiteral("ဗားရှင်း ") + version + QStringLiteral(" ရပါပြီ")
                              : QStringLiteral("Version ") + version + QStringLiteral(" is ready");
}

QString updateStatusLine(const AppUpdateInfo &info, const QString &deviceWord, const UpdateTextLanguage &language)
{
    const QString &version = info.installedVersion;
    // With the device word "Mac" and version 2.3.1 this reads "This Mac has 2.3.1". An empty
    // version would leave the sentence unfinished; the views model's statusShown is false in that
    // case.
    return language.burmese() ? QStringLiteral("ဒီ ") + deviceWord + QStringLiteral(" မှာ ") + version + QStringLiteral(" ရှိတယ်")
                              : QStringLiteral("This ") + deviceWord + QStringLiteral(" has ") + version;
}

} // namespace corvella
