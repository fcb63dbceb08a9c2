#pragma once

// What the overflow menu of a note's page offers for the note as it is now, and the language and style a
// note is transcribed again with.

#include "domain/notes/models/note.h"

#include <QList>
#include <QString>

#include <optional>

namespace corvella {

struct OverflowMenuFacts
{
    bool hasText = false;
    bool staff = false;
    bool hasLocalAudio = false;
    // A local recording, or audio in cloud storage.
    bool hasAudio = false;
    std::optional<QString> mode;
    bool hasOverview = false;
    bool simple = false;
    // A summary asked for on the page is on its way.
    bool summarizing = false;
    // The displayed body, trimmed, has fewer than 100 code points.
    bool shortBody = false;
};

OverflowMenuFacts overflowMenuFacts(const Note &note, bool staff, bool hasLocalAudio, bool summarizing);

struct OverflowMenuItem
{
    QString id;
    QString labelEn;
    QString labelMy;
    QString icon;
    bool destructive = false;

    bool operator==(const OverflowMenuItem &) const = default;
};

// The items present for these facts in their four groups; empty groups are left out.
QList<QList<OverflowMenuItem>> overflowMenuGroups(const OverflowMenuFacts &facts);

// The page action another part carries out for a menu item ("edit_audio" is "editAudio"), or empty for the
// items this menu carries out itself.
QString overflowPageActionFor(const QString &itemId);

struct TranscribeChoice
{
    QString language;
    std::optional<QString> styleId;
    std::optional<QString> styleName;

    bool operator==(const TranscribeChoice &) const = default;
};

// Summary and meeting notes are transcribed as spoken, without a style. Others keep their language (or take
// the selected one when theirs is empty or "NONE") and their style (or the selected one when they have none).
TranscribeChoice transcribeChoiceFor(const Note &note, const QString &selectedLanguage,
                                     const std::optional<QString> &selectedStyleId);

} // namespace corvella
