#include "features/notes/player_bar/player_bar_presentation.h"

namespace corvella {

QString playerBarViewName(PlayerBarView view)
{
    switch (view) {
    case PlayerBarView::nothing: return QStringLiteral("nothing");
    case PlayerBarView::expanded: return QStringLiteral("expanded");
    case PlayerBarView::collapsed: return QStringLiteral("collapsed");
    case PlayerBarView::dock: return QStringLiteral("dock");
    case PlayerBarView::cloudLoading: return QStringLiteral("cloudLoading");
    case PlayerBarView::cloudError: return QStringLiteral("cloudError");
    case PlayerBarView::cloudChip: return QStringLiteral("cloudChip");
    case PlayerBarView::removed: return QStringLiteral("removed");
    }
    return QStringLiteral("nothing");
}

namespace {

PlayerBarChoice withoutLocalAudio(const PlayerBarInputs &in)
{
    if (!in.hasCloudPath)
        return {in.purged ? PlayerBarView::removed : PlayerBarView::nothing};
    // The note has more than its recording (text, or a failure card to read): the download waits for a tap.
    if (in.hasText || in.failedNoText)
        return {PlayerBarView::cloudChip, in.failedNoText && !in.hasDock};
    if (in.fetch == NotePlayerFetch::failed)
        return {PlayerBarView::cloudError};
    return {PlayerBarView::cloudLoading, false, in.fetch == NotePlayerFetch::idle};
}

} // namespace

PlayerBarChoice choosePlayerBar(const PlayerBarInputs &in)
{
    switch (in.entry) {
    case PlayerBarEntry::loading:
    case PlayerBarEntry::failed:
        return {PlayerBarView::nothing};
    case PlayerBarEntry::none:
        return withoutLocalAudio(in);
    case PlayerBarEntry::present:
        break;
    }
    if (!in.hasText || in.busy)
        return {PlayerBarView::expanded};
    return {in.hasDock ? PlayerBarView::dock : PlayerBarView::collapsed};
}

bool playerBarBusy(bool transcribing, const QString &entryTranscriptStatus, bool hasText)
{
    return transcribing || (entryTranscriptStatus == QLatin1String("processing") && !hasText);
}

bool retriesOnReconnect(bool wasOnline, bool isOnline, const NotePlayerState &player, bool hasText, bool failedNoText)
{
    return !wasOnline && isOnline && player.fetch == NotePlayerFetch::failed && !player.hasSource && !hasText
        && !failedNoText;
}

QString fetchErrorText(std::optional<NotePlayerFetchError> error, const QString &languageCode)
{
    const bool my = languageCode == QLatin1String("my");
    switch (error.value_or(NotePlayerFetchError::failed)) {
    case NotePlayerFetchError::offline:
        return my ? QStringLiteral("အင်တာနက် မရှိပါ။ ဒီအသံသွင်းချက်ကို ဖွင့်ဖို့ အင်တာနက် ချိတ်ပါ။")
                  : QStringLiteral("You're offline. Connect to the internet to play this recording.");
    case NotePlayerFetchError::blocked:
        return my ? QStringLiteral("ဒီကွန်ရက်က Corvella ကို ပိတ်ထားပါတယ်။ VPN ဖွင့်ပြီးမှ ထပ်စမ်းကြည့်ပါ။")
                  : QStringLiteral("This network isn't letting Corvella through. Turn on a VPN, then try again.");
    case NotePlayerFetchError::missing:
        return my ? QStringLiteral("ဒီအသံသွင်းချက်က cloud ပေါ်မှာ မရှိတော့ပါ။")
                  : QStringLiteral("This recording isn't in the cloud anymore.");
    case NotePlayerFetchError::failed:
        break;
    }
    return my ? QStringLiteral("အသံသွင်းချက်ကို ဒေါင်းလုဒ်ဆွဲလို့ မရပါ။ ထပ်ကြိုးစားပါ။")
              : QStringLiteral("Couldn't download the recording. Try again.");
}

} // namespace corvella
