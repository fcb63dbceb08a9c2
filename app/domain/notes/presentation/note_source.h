#pragma once

// Where a note came from: the chip on the note page (a YouTube video it opens, or an imported document) and
// the compact label on the note card (YouTube, Document, Scan).

#include "domain/notes/models/note.h"

#include <QString>
#include <QUrl>

#include <optional>

namespace corvella {

class AppLocalizations;

// The address a YouTube note's chip opens: its source_url when it is an absolute http or https address with a
// host. Anything else ("httpx:", "file:", a custom scheme, an address without its scheme) could hand a
// local file or another program to the desktop opener, so it gets no chip.
std::optional<QUrl> noteYoutubeLink(const Note &note);

// Whether the page shows a source chip: a YouTube note with a link above, or a document note with any
// non-blank source_url.
bool noteSourceChipApplies(const Note &note);
// The chip's text: "YouTube" for a YouTube note, else the trimmed source_url.
QString noteSourceChipLabel(const AppLocalizations &l10n, const Note &note);

// Whether the card shows a source label: YouTube, document and scanned notes.
bool noteSourceLabelApplies(const Note &note);
// "YouTube", "Document" or "Scan"; none for other sources.
std::optional<QString> noteSourceLabelFor(const AppLocalizations &l10n, const Note &note);
// The label's glyph name; empty for other sources.
QString noteSourceIcon(const Note &note);

} // namespace corvella
