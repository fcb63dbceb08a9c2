#pragma once

#include "core/app_lock/app_lock_state.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace corvella {

class AppLocalizations;

// Retention values: none or negative keeps audio forever (the app writes -1), 0 deletes each recording's audio
// right after transcription, N > 0 deletes audio older than N days. Only these are ever offered.
inline const QList<qint64> kRetentionChoices{-1, 90, 30, 7, 0};

// None and negatives become -1.
qint64 normalisedRetention(std::optional<qint64> days);

// The values to offer, in order: all five while timed deletion runs; otherwise keep forever and delete after
// transcribing, with the current value in its place when it is one of the timed ones.
QList<qint64> retentionChoicesFor(std::optional<qint64> current, bool sweepOn);

// Whether the chosen value removes audio sooner than the current one (an unset value keeps it forever).
bool retentionDeletesSooner(std::optional<qint64> current, qint64 chosen);

// The body of "Delete recordings?".
QString retentionConfirmBody(const AppLocalizations &l10n, qint64 chosen, bool sweepOn);

// The notice after a saved choice.
QString retentionSavedMessage(const AppLocalizations &l10n, qint64 saved, bool sweepOn);

// "Jan 5, 2026" / "2026 ဇန် 5 ရက်" of the date as given (callers convert time zones first).
QString formatLongDate(const AppLocalizations &l10n, const QDate &date);

// "Off", "On · Immediately", "On · After 1 minute", "On · After 5 minutes". A delay under a minute counts as
// one minute, never as none.
QString appLockStateLabel(const AppLocalizations &l10n, const AppLockSettings &settings);

// "Immediately" for 0 s, else "After 1 minute" or "After {minutes} minutes".
QString lockAfterLabel(const AppLocalizations &l10n, int seconds);

} // namespace corvella
