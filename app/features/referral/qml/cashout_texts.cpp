/*
 * Turns the state of a user's rewards into the wording and choices of the cash-out card, form and
 * history. The functions keep no state: each works from the record, reply or typed text it is
 * given, and those that build sentences take the localizations to write in. Amounts pass through
 * formatKs and method names through the record's methodLabel, so they look alike everywhere.
 * Several functions repeat a threshold of another, and these have to change together.
 */
#include "features/referral/qml/cashout_texts.h"

#include "core/l10n/app_localizations.h"
#include "domain/referral/models/format_ks.h"
#include "features/referral/qml/rewards_page_texts.h"

namespace corvella {

QString cashPlatformKey()
{
    // macOS counts with iOS in the programme's switch; this app follows that entry on every desktop.
    return QStringLiteral("ios");
}

// Cuts at the first ".", then keeps only the characters 0 to 9, so grouping commas, spaces and a
// currency word drop out: "1,500.75" becomes "1,500", then "1500", then 1500.
qint64 cashoutAmountFromText(const QString &text)
{
    const QString whole = text.section(QLatin1Char('.'), 0, 0);
    QString digits;
    for (const QChar c : whole) {
        if (c >= u'0' && c <= u'9')
            digits += c;
    }
    bool ok = false;
    // The conversion fails on an empty string, as from ".5" or "abc", and on a number too big for
    // qint64. Both end as 0.
    const qint64 amount = digits.toLongLong(&ok);
    return ok ? amount : 0;
}

QString cashExitValue(const AppLocalizations &l10n, const Rewards &rewards)
{
    return rewards.cashableMmk < 1 ? QStringLiteral("—") : formatKs(l10n, rewards.cashableMmk);
}

// Uses the same test as cashExitValue, so the unit vanishes exactly when the value is a dash.
QString cashExitUnit(const AppLocalizations &l10n, const Rewards &rewards)
{
    return rewards.cashableMmk < 1 ? QString() : l10n.text(QStringLiteral("cash"), QStringLiteral("ငွေသား"));
}

// The order of the tests decides the text. Take a minimum of 10,000 and no open request: 12,000 in
// cash can leave, 3,000 gets the general text at the end, and 0 with nothing held gets the
// explanation of how cash is earned. An open request comes before all of these, whatever the
// balance.
QString cashExitSubtitle(const AppLocalizations &l10n, const Rewards &rewards)
{
    const qint64 min = rewards.minPayoutMmk();
    if (const std::optional<RewardCashout> open = rewards.openCashout()) {
        // Both values go into a single arg call, which fills the placeholders in one pass, so a
        // "%" sequence inside a method's label is not taken for a placeholder.
        return l10n
            .text(QStringLiteral("%1 is on its way to your %2. We send cash-outs by hand, usually within a few days."),
                  QStringLiteral("%1 ကို သင့် %2 ဆီ ပို့နေပါတယ်။ ငွေထုတ်တာကို လူကိုယ်တိုင် ပို့ပေးတာမို့ များသောအားဖြင့် ရက်အနည်းငယ် ကြာပါတယ်။"))
            .arg(formatKs(l10n, open->amountMmk), rewards.methodLabel(open->method));
    }
    if (rewards.cashableMmk >= min)
        return l10n.text(QStringLiteral("%1 can leave as cash."), QStringLiteral("%1 ကို ငွေသားအဖြစ် ထုတ်နိုင်ပါပြီ။"))
            .arg(formatKs(l10n, rewards.cashableMmk));
    // Held money counts as having earned something: 0 in cash with 4,000 held skips this text and
    // falls to the last one.
    if (rewards.cashableMmk < 1 && rewards.heldMmk < 1) {
        // In "%1%" the second percent sign is literal, so a share of 10 reads "10%".
        return l10n
            .text(QStringLiteral("When a friend you invited pays for a plan, you earn %1% of their first payment as cash. "
                                 "You can withdraw from %2."),
                  QStringLiteral("သင် ဖိတ်ထားတဲ့ သူငယ်ချင်းက အစီအစဉ် ဝယ်တဲ့အခါ သူ့ရဲ့ ပထမဆုံး ငွေပေးချေမှုရဲ့ %1% ကို ငွေသားအဖြစ် ရပါမယ်။ "
                                 "%2 ပြည့်ရင် ထုတ်နိုင်ပါတယ်။"))
            .arg(QString::number(rewards.cashSharePct()), formatKs(l10n, min));
    }
    return l10n.text(QStringLiteral("Cash comes from friends who pay for a plan. You can withdraw from %1."),
                     QStringLiteral("ငွေသားက အစီအစဉ် ဝယ်တဲ့ သူငယ်ချင်းတွေဆီက ရတာပါ။ %1 ပြည့်ရင် ထုတ်နိုင်ပါတယ်။"))
        .arg(formatKs(l10n, min));
}

// Shows two amounts that can differ: the total held, and the part that the next release frees.
// With 9,000 held and 4,000 due next, both appear, followed by the date of that release.
QString cashReleaseLine(const AppLocalizations &l10n, const Rewards &rewards)
{
    if (rewards.heldMmk <= 0 || !rewards.nextRelease)
        return {};
    return l10n
        .text(QStringLiteral("%1 held until your friend's refund window closes — the next %2 on %3."),
              QStringLiteral("သူငယ်ချင်းရဲ့ ငွေပြန်အမ်းနိုင်တဲ့ ကာလ ပြီးတဲ့အထိ %1 ကို ထိန်းထားပါတယ် — နောက် %2 ကို %3 မှာ ထုတ်လို့ရပါမယ်။"))
        .arg(formatKs(l10n, rewards.heldMmk), formatKs(l10n, rewards.nextRelease->amountMmk),
             rewardsShortDate(l10n, rewards.nextRelease->availableAt));
}

// A balance exactly at the minimum is enough. The comparison matches the one in cashExitSubtitle,
// so the form is offered when that text says the cash can leave.
bool cashoutAllowed(const Rewards &rewards)
{
    return !rewards.openCashout() && rewards.cashableMmk >= rewards.minPayoutMmk();
}

QString cashoutRequestLabel(const AppLocalizations &l10n, const QString &amountText)
{
    return l10n.text(QStringLiteral("Request %1"), QStringLiteral("%1 တောင်းမယ်")).arg(formatKs(l10n, cashoutAmountFromText(amountText)));
}

QString cashoutMethodHint(const AppLocalizations &l10n, const Rewards &rewards, const QString &methodId)
{
    return l10n.text(QStringLiteral("The name must match the %1 account."), QStringLiteral("နာမည်က %1 အကောင့်နဲ့ ကိုက်ညီရပါမယ်။"))
        .arg(rewards.methodLabel(methodId));
}

// Names the amount passed in, not one read from the record, so the sentence shows what was asked
// for.
QString cashoutDoneText(const AppLocalizations &l10n, const Rewards &rewards, qint64 amountMmk, const QString &methodId)
{
    return l10n.text(QStringLiteral("%1 is on its way to your %2."), QStringLiteral("%1 ကို သင့် %2 ဆီ ပို့နေပါပြီ။"))
        .arg(formatKs(l10n, amountMmk), rewards.methodLabel(methodId));
}

QString cashoutReasonText(const AppLocalizations &l10n, const CashoutResult &result, qint64 minPayoutMmk)
{
    // A missing reason becomes an empty string, which matches none of the codes and so ends at the
    // general text, as does a code not listed here.
    const QString reason = result.reason.value_or(QString());
    if (reason == u"bad_name")
        return l10n.text(QStringLiteral("Enter the name on the account."), QStringLiteral("အကောင့်ပေါ်က နာမည် ထည့်ပါ။"));
    if (reason == u"bad_number")
        return l10n.text(QStringLiteral("Enter the phone number for the account."), QStringLiteral("အကောင့်ရဲ့ ဖုန်းနံပါတ် ထည့်ပါ။"));
    // The reply's own minimum wins over the one passed in: with 15,000 in the reply and 10,000
    // passed, the text says 15,000.
    if (reason == u"below_minimum")
        return l10n.text(QStringLiteral("The smallest cash-out is %1."), QStringLiteral("အနည်းဆုံး %1 ထုတ်ရပါမယ်။"))
            .arg(formatKs(l10n, result.minMmk.value_or(minPayoutMmk)));
    if (reason == u"insufficient_cash")
        return l10n.text(QStringLiteral("That is more than your cash balance."), QStringLiteral("သင့် ငွေသား လက်ကျန်ထက် များနေပါတယ်။"));
    if (reason == u"open_request")
        return l10n.text(QStringLiteral("You already have a cash-out on its way."), QStringLiteral("ပို့နေဆဲ ငွေထုတ်မှု တစ်ခု ရှိပြီးသားပါ။"));
    return l10n.text(QStringLiteral("Couldn't request the cash-out. Please try again."),
                     QStringLiteral("ငွေထုတ်ဖို့ မတောင်းနိုင်သေးပါ။ ထပ်ကြိုးစားပါ။"));
}

// The Burmese wording puts the method before the amount. The numbered placeholders take care of
// that, so the arguments keep one order for both languages: amount, method, date.
QString cashoutHistoryLine(const AppLocalizations &l10n, const Rewards &rewards, const RewardCashout &cashout)
{
    return l10n.text(QStringLiteral("%1 to %2 · %3"), QStringLiteral("%2 ဆီ %1 · %3"))
        .arg(formatKs(l10n, cashout.amountMmk), rewards.methodLabel(cashout.method), rewardsShortDate(l10n, cashout.createdAt));
}

QString cashoutDeclinedLine(const AppLocalizations &l10n, const RewardCashout &cashout)
{
    const QString reason = cashout.reason.value_or(QString());
    // Needs both the declined status and a reason, so a declined request without one gets no
    // second line. The reason is inserted as it came, without translation.
    if (cashout.status != CashoutStatus::declined || reason.isEmpty())
        return {};
    return l10n.text(QStringLiteral("Declined: %1. The money is back in your balance."),
                     QStringLiteral("ငြင်းပယ်ရတဲ့ အကြောင်း — %1။ ငွေက သင့် လက်ကျန်ထဲ ပြန်ရောက်ပါပြီ။"))
        .arg(reason);
}

// Works on the number of the status and not its name, so the order of CashoutStatus matters. A
// status added after position 2 shows as declined, and one inserted earlier shifts the meaning of
// those behind it.
CashoutPill cashoutPill(CashoutStatus status)
{
    const int position = int(status);
    if (position >= 2)
        return CashoutPill::declined;
    return position == 1 ? CashoutPill::sent : CashoutPill::onItsWay;
}

QString cashoutPillText(const AppLocalizations &l10n, CashoutPill pill)
{
    switch (pill) {
    case CashoutPill::declined: return l10n.text(QStringLiteral("Declined"), QStringLiteral("ငြင်းပယ်"));
    case CashoutPill::sent: return l10n.text(QStringLiteral("Sent"), QStringLiteral("ပို့ပြီး"));
    // Leaves the switch to share the return below, which also serves any value outside the enum.
    case CashoutPill::onItsWay: break;
    }
    return l10n.text(QStringLiteral("On its way"), QStringLiteral("ပို့နေဆဲ"), "cash-out history");
}

} // namespace corvella
