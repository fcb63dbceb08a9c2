#pragma once

#include "update_badge.h"
#include "core/app_update/app_update_info.h"
#include "core/app_update/mac_updater_phase.h"

#include <QDateTime>
#include <QString>

namespace corvella {

// Which situation the update card shows; the first that matches wins, in this order.
enum class UpdateCardRow { downloading, readyWhileRecording, ready, urgent, available };

// What the sidebar's update card, the rail's update button and the status block of the "Updates & what's new"
// page show for one record, in one language. The views only lay this out.
struct UpdateCardContent
{
    UpdateCardRow row = UpdateCardRow::available;
    UpdateBadge::Kind badge = UpdateBadge::Up;
    QString title;
    QString secondLine;
    QString button; // empty: no button
    bool link = false; // the "What's new" link
    bool progress = false;
    bool urgent = false; // grace or required: the card takes the urgent colour in every row

    bool operator==(const UpdateCardContent &) const = default;
};

// The view language and locale the texts are written in: Burmese when the code begins with "my".
struct UpdateTextLanguage
{
    QString code = QStringLiteral("en");
    bool burmese() const { return code.startsWith(QLatin1String("my")); }
};

// The card for a record that offers an update (any state but up to date); a recording in progress holds back
// the restart of an update that is ready.
UpdateCardContent updateCardContent(const AppUpdateInfo &info, MacUpdaterPhase phase, bool recording,
                                    const QDateTime &now, const UpdateTextLanguage &language);

// The date in the locale's abbreviated month and day, always with Latin digits ("Mar 4").
QString updateShortDate(const QDateTime &time, const QString &languageCode);

// "Version 1.5.0" in the view language; "Version " alone without a version.
QString updateVersionLine(const std::optional<QString> &version, const UpdateTextLanguage &language);

// The status block's title and second line; deviceWord names this computer.
QString updateStatusTitle(const AppUpdateInfo &info, const QDateTime &now, const UpdateTextLanguage &language);
QString updateStatusLine(const AppUpdateInfo &info, const QString &deviceWord, const UpdateTextLanguage &language);

} // namespace corvella
