#pragma once

#include "domain/community/community_thread.h"

#include <QDateTime>
#include <QString>
#include <QVariantList>

namespace corvella {

class AppLocalizations;

// How long ago a thread was active: "just now" (also for a time ahead), "5m ago", "3h ago", "12d ago", then
// the date, with its year only when that is not this year. Western digits in both languages.
QString timeAgo(const AppLocalizations &l10n, const QDateTime &time, const QDateTime &now);
// The badges of a thread card, in order: pinned; a request's status; answered. Each {kind, label}, where
// kind is "pinned", "status" or "answered".
QVariantList threadBadges(const AppLocalizations &l10n, const CommunityThread &thread);
// A learning post's kind as its chip and its page's title: "Tutorial", "News", "Changelog", else "Guide".
QString guideKindLabel(const AppLocalizations &l10n, const QString &kind);
// The icon of a tab key or thread type: "megaphone", "book", "bubbles", "question", "bulb", "sparkles", "hash".
QString communityTabIcon(const QString &keyOrType);

} // namespace corvella
