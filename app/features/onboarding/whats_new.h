#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace corvella {

// How the what's-new sheet was closed.
enum class WhatsNewChoice { tryMeeting, tryLecture, tryApps, done };

QString whatsNewChoiceName(WhatsNewChoice choice);
std::optional<WhatsNewChoice> whatsNewChoiceFromName(const QString &name);

// What the sheet can offer to try at once.
struct WhatsNewOffer
{
    std::optional<QString> sampleMeetingNoteId;
    std::optional<QString> sampleLectureNoteId;
    bool connectedApps = false;
};

// One row of the sheet; the last row has no divider under it.
struct WhatsNewRow
{
    QString key;
    QString icon;
    QString title;
    QString reason;
    // The "Try it" button's choice; none without the button.
    std::optional<WhatsNewChoice> choice;
    bool divider = true;
};

// The rows for the offer, in display order, in the app language.
QList<WhatsNewRow> whatsNewRows(const WhatsNewOffer &offer);

} // namespace corvella
