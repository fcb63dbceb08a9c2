/*
 * Words the balance card, the friend rows and the ledger rows of the rewards page, and picks the
 * friend stages and icon names that go with them. The functions keep no page state: what they show
 * comes from the record parts and the localisation passed in. An empty result means there is
 * nothing to show, and friendDetailLine relies on that to leave out its separator. friendEnd and
 * friendProgressText test the same note threshold and have to change together, or a row's text
 * would contradict its stage.
 */
#include "features/referral/qml/rewards_page_texts.h"

#include "core/l10n/app_localizations.h"
#include "core/l10n/date_format.h"
#include "domain/referral/models/format_ks.h"

#include <QDate>
#include <QLocale>

namespace corvella {

QString rewardsShortDate(const AppLocalizations &l10n, const std::optional<Timestamp> &date)
{
    // A missing date gives an empty string, which callers insert as it is.
    if (!date)
        return {};
    // The day is taken after the change to local time, which can move it: 20:00 UTC on the 3rd is
    // already 02:30 on the 4th in Myanmar.
    const QDate local = date->toLocal().toDateTime().date();
    const QString text = monthShortName(l10n, local.month()) + QLatin1Char(' ') + QString::number(local.day());
    return l10n.text(text, text + QStringLiteral(" ရက်"));
}

QString balanceHeldLine(const AppLocalizations &l10n, const Rewards &rewards)
{
    // With nothing on hold the split would say no more than the balance itself.
    if (rewards.heldMmk <= 0)
        return {};
    return l10n.text(QStringLiteral("%1 to use now · %2 on hold"), QStringLiteral("%1 ယခု သုံးနိုင် · %2 ဆိုင်းငံ့ထား"))
        .arg(formatKs(l10n, rewards.balanceMmk), formatKs(l10n, rewards.heldMmk));
}

QString balanceExplanation(const AppLocalizations &l10n, const Rewards &rewards)
{
    // Money that can be cashed out takes precedence; the text on how rewards are earned and expire
    // appears only when there is none.
    if (rewards.cashableMmk > 0) {
        return l10n.text(QStringLiteral("%1 of this came from a friend who paid, so it can leave as cash."),
                         QStringLiteral("ဒီထဲက %1 က ငွေပေးခဲ့တဲ့ သူငယ်ချင်းဆီက ဖြစ်လို့ ငွေသား ထုတ်လို့ ရပါတယ်။"))
            .arg(formatKs(l10n, rewards.cashableMmk));
    }
    // A threshold of 1 reads "their first note", a threshold of 3 reads "3 notes".
    const QString notes = rewards.unlockNotes == 1
        ? l10n.text(QStringLiteral("their first note"), QStringLiteral("ပထမဆုံး မှတ်စု"))
        : l10n.text(QStringLiteral("%1 notes"), QStringLiteral("မှတ်စု %1 ခု")).arg(rewards.unlockNotes);
    // Each arg call fills the lowest placeholder left, so notes goes first and the days second.
    // This works because notes has had its own %1 filled already.
    return l10n
        .text(QStringLiteral("Earned when a friend you invited saves %1. Anything unused expires %2 days after you earn it."),
              QStringLiteral("သင် ဖိတ်ထားတဲ့ သူငယ်ချင်းက %1 သိမ်းလိုက်တာနဲ့ ရပါတယ်။ မသုံးဘဲ ထားရင် ရပြီး %2 ရက်မှာ သက်တမ်း ကုန်ပါမယ်။"))
        .arg(notes)
        .arg(rewards.balanceExpiryDays());
}

QString rateNoticeText(const AppLocalizations &l10n, const RewardRateNotice &notice)
{
    // Burmese names the old rate first; the placeholders keep each amount in its place.
    return l10n.text(QStringLiteral("Good news: a friend's first note now earns you %1, up from %2."),
                     QStringLiteral("သတင်းကောင်း — သူငယ်ချင်းရဲ့ ပထမ မှတ်စုတစ်ခုအတွက် အရင် %2 ကနေ အခု %1 ရပါပြီ။"))
        .arg(formatKs(l10n, notice.toMmk), formatKs(l10n, notice.fromMmk));
}

// The threshold itself counts as reached: with unlockNotes at 3, a pending friend with 2 notes
// gives remind and one with 3 gives onItsWay. Notes no longer matter once the status is completed
// or reversed.
FriendEnd friendEnd(const RewardFriend &friendRow, qint64 unlockNotes)
{
    switch (friendRow.status) {
    case RewardFriendStatus::pending:
        return friendRow.notes >= unlockNotes ? FriendEnd::onItsWay : FriendEnd::remind;
    case RewardFriendStatus::reversed:
        return FriendEnd::reversed;
    case RewardFriendStatus::completed:
        break;
    }
    return FriendEnd::earned;
}

// Empty for a reversed friend and for a completed one without a reward date.
QString friendProgressText(const AppLocalizations &l10n, const RewardFriend &friendRow, qint64 unlockNotes)
{
    if (friendRow.status == RewardFriendStatus::pending) {
        // Tested before the threshold, so a new friend reads as waiting and not as "0 of 3 notes".
        // With a threshold of 3, 2 notes give "2 of 3 notes" and 3 give the reward line.
        if (friendRow.notes == 0)
            return l10n.text(QStringLiteral("waiting on a first note"), QStringLiteral("ပထမ မှတ်စုကို စောင့်နေဆဲ"));
        if (friendRow.notes >= unlockNotes)
            return l10n.text(QStringLiteral("recorded — your reward is on its way"),
                             QStringLiteral("မှတ်စု သိမ်းပြီးပါပြီ — ဆုလာဘ် ရောက်လာပါမယ်"));
        return l10n.text(QStringLiteral("%1 of %2 notes"), QStringLiteral("မှတ်စု %2 ခုမှာ %1 ခု"))
            .arg(friendRow.notes)
            .arg(unlockNotes);
    }
    if (friendRow.status == RewardFriendStatus::completed && friendRow.rewardedAt)
        return l10n.text(QStringLiteral("recorded %1"), QStringLiteral("%1 မှာ မှတ်စု သိမ်းခဲ့"))
            .arg(rewardsShortDate(l10n, friendRow.rewardedAt));
    return {};
}

QString friendDetailLine(const AppLocalizations &l10n, const RewardFriend &friendRow, qint64 unlockNotes)
{
    QString line = l10n.text(QStringLiteral("Joined %1"), QStringLiteral("%1 မှာ ဝင်ခဲ့")).arg(rewardsShortDate(l10n, friendRow.joinedAt));
    const QString progress = friendProgressText(l10n, friendRow, unlockNotes);
    // The separator is added only with a progress text, so a reversed friend's line ends after the
    // join date.
    if (!progress.isEmpty())
        line += QStringLiteral(" · ") + progress;
    return line;
}

QString friendInitial(const QString &name)
{
    if (name.isEmpty())
        return QStringLiteral("?");
    // A character outside the basic plane is two code units; both belong to the initial.
    const int length = name.at(0).isHighSurrogate() && name.size() > 1 ? 2 : 1;
    // Letters of a script without case, such as Burmese, pass through toUpper unchanged; "aung"
    // gives "A".
    return name.left(length).toUpper();
}

QString ledgerLabel(const AppLocalizations &l10n, const QString &kind)
{
    if (kind == u"referral_join")
        return l10n.text(QStringLiteral("A friend saved their first note"), QStringLiteral("သူငယ်ချင်းက ပထမ မှတ်စု သိမ်းခဲ့"));
    if (kind == u"referral_payment")
        return l10n.text(QStringLiteral("A friend paid for a plan"), QStringLiteral("သူငယ်ချင်းက အစီအစဉ် ဝယ်ခဲ့"));
    if (kind == u"redeem_cash")
        return l10n.text(QStringLiteral("Cash-out"), QStringLiteral("ငွေထုတ်မှု"));
    if (kind == u"cash_returned")
        return l10n.text(QStringLiteral("Cash-out declined — back in your balance"),
                         QStringLiteral("ငွေထုတ်မှု ငြင်းပယ်ခံရ — လက်ကျန်ထဲ ပြန်ထည့်ပြီး"));
    if (kind == u"reversal")
        return l10n.text(QStringLiteral("Reversed after a refund"), QStringLiteral("ငွေပြန်အမ်းလို့ ပြန်နုတ်ခဲ့"));
    if (kind == u"expiry")
        return l10n.text(QStringLiteral("Unused reward expired"), QStringLiteral("မသုံးတဲ့ ဆုလာဘ် သက်တမ်းကုန်"));
    // Any kind not named above lands here, so an entry of an unknown kind still gets a label.
    return l10n.text(QStringLiteral("Adjustment"), QStringLiteral("ပြင်ဆင်ချက်"));
}

QString ledgerDateLine(const AppLocalizations &l10n, const RewardEntry &entry)
{
    const QString created = rewardsShortDate(l10n, entry.createdAt);
    // availableAt counts only while the entry is held; with any other status the creation date
    // stands alone.
    if (entry.status != u"held")
        return created;
    if (!entry.availableAt)
        return created + QStringLiteral(" · ") + l10n.text(QStringLiteral("On hold"), QStringLiteral("ဆိုင်းငံ့ထားသည်"));
    return created + QStringLiteral(" · ")
        + l10n.text(QStringLiteral("On hold until %1"), QStringLiteral("%1 အထိ ဆိုင်းငံ့ထားသည်"))
              .arg(rewardsShortDate(l10n, entry.availableAt));
}

QString ledgerAmountText(qint64 amountMmk)
{
    // Grouping follows US English whatever the app's language: 12500 gives "+12,500" and -3000
    // gives "-3,000". Only the plus has to be added, as the locale writes the minus itself.
    static const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QString digits = english.toString(amountMmk);
    return amountMmk >= 0 ? QStringLiteral("+") + digits : digits;
}

QString ledgerIcon(const RewardEntry &entry)
{
    // The sign is tested before the kind, so a negative entry gets "badge" even if its kind is
    // "referral_payment".
    if (entry.amountMmk < 0)
        return QStringLiteral("badge");
    if (entry.kind == u"referral_payment")
        return QStringLiteral("payments");
    return QStringLiteral("gift");
}

bool ledgerIconMuted(const RewardEntry &entry)
{
    // Held gains are muted as well as deductions: a held "referral_payment" keeps its "payments"
    // icon but is shown muted.
    return entry.amountMmk < 0 || entry.status == u"held";
}

} // namespace corvella
