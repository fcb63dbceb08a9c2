#pragma once

#include "core/models/timestamp.h"
#include "domain/referral/models/rewards.h"

#include <QString>

#include <optional>

namespace corvella {

class AppLocalizations;

// The rewards page's texts and choices that follow from the record, one function per rule.

// "Mar 5" / "မတ် 5 ရက်" in local time, no year; empty for none.
QString rewardsShortDate(const AppLocalizations &l10n, const std::optional<Timestamp> &date);

// The balance card: "{balance} to use now · {held} on hold" when something is held, else empty.
QString balanceHeldLine(const AppLocalizations &l10n, const Rewards &rewards);
// The cash sentence when some of the balance may leave as cash, else how the balance is earned and expires.
QString balanceExplanation(const AppLocalizations &l10n, const Rewards &rewards);
QString rateNoticeText(const AppLocalizations &l10n, const RewardRateNotice &notice);

// What the right end of a friend's row shows.
enum class FriendEnd { onItsWay, remind, reversed, earned };
FriendEnd friendEnd(const RewardFriend &friendRow, qint64 unlockNotes);
// The part after "Joined {date}": the friend's progress towards the reward; empty when there is none to tell.
QString friendProgressText(const AppLocalizations &l10n, const RewardFriend &friendRow, qint64 unlockNotes);
// "Joined {date}", then " · " and the progress when there is one.
QString friendDetailLine(const AppLocalizations &l10n, const RewardFriend &friendRow, qint64 unlockNotes);
// The first character of the name in upper case; "?" for no name.
QString friendInitial(const QString &name);

// A ledger line's label by its kind ("Adjustment" for a kind the app does not know).
QString ledgerLabel(const AppLocalizations &l10n, const QString &kind);
// "{created}", or for a held amount "{created} · On hold until {available}" ("· On hold" without a time).
QString ledgerDateLine(const AppLocalizations &l10n, const RewardEntry &entry);
// The amount without a currency: "+1,500", "+0", "-20,000".
QString ledgerAmountText(qint64 amountMmk);
// "badge" for money that left, "payments" for a friend's payment, else "gift".
QString ledgerIcon(const RewardEntry &entry);
// Money that left and amounts on hold are muted; the rest is teal.
bool ledgerIconMuted(const RewardEntry &entry);

} // namespace corvella
