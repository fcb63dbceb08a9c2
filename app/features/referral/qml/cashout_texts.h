#pragma once

#include "domain/referral/models/cashout_result.h"
#include "domain/referral/models/rewards.h"

#include <QString>

namespace corvella {

class AppLocalizations;

// The "Use your balance" card's texts and choices, one function per rule.

// The platform key of "show_referral_cash" this desktop app follows.
QString cashPlatformKey();

// The amount typed into the form: the digits before the first "." ("25,000" and "20,000 Ks" give 25000 and
// 20000, "1.999" gives 1); 0 when there are none.
qint64 cashoutAmountFromText(const QString &text);

// The cash exit's value ("25,000 Ks", or "—" below 1) and its unit ("cash", or empty with "—").
QString cashExitValue(const AppLocalizations &l10n, const Rewards &rewards);
QString cashExitUnit(const AppLocalizations &l10n, const Rewards &rewards);
// The first rule that applies: a request on its way, enough cash, nothing at all, or how cash is earned.
QString cashExitSubtitle(const AppLocalizations &l10n, const Rewards &rewards);
// "{held} held until your friend's refund window closes — …" when something is held and its release is
// known; else empty.
QString cashReleaseLine(const AppLocalizations &l10n, const Rewards &rewards);
// Whether the form or its "Withdraw cash" button shows: no open request and at least the minimum in cash.
bool cashoutAllowed(const Rewards &rewards);

// "Request {amount}" for the typed text; "The name must match the {method} account." for the chosen method.
QString cashoutRequestLabel(const AppLocalizations &l10n, const QString &amountText);
QString cashoutMethodHint(const AppLocalizations &l10n, const Rewards &rewards, const QString &methodId);
// "{amount} is on its way to your {method}."
QString cashoutDoneText(const AppLocalizations &l10n, const Rewards &rewards, qint64 amountMmk, const QString &methodId);
// The text of a refusal; the reply's minimum, else the configured one, for "below_minimum".
QString cashoutReasonText(const AppLocalizations &l10n, const CashoutResult &result, qint64 minPayoutMmk);

// A history row: "{amount} to {method} · {date}", and for a declined request with a reason the second line.
QString cashoutHistoryLine(const AppLocalizations &l10n, const Rewards &rewards, const RewardCashout &cashout);
QString cashoutDeclinedLine(const AppLocalizations &l10n, const RewardCashout &cashout);
// The pill by the status's position in CashoutStatus: 2 or more declined, 1 sent, 0 on its way.
enum class CashoutPill { onItsWay, sent, declined };
CashoutPill cashoutPill(CashoutStatus status);
QString cashoutPillText(const AppLocalizations &l10n, CashoutPill pill);

} // namespace corvella
