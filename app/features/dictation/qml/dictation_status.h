#pragma once

#include "domain/mac/dictation_clash.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace corvella {

class AppLocalizations;

// What the dictation page reads of one "macSettings" answer. Each key the host leaves out, or sends with
// another type, takes the value that holds nothing back: allowed, off, the fn key.
struct DictationStatus
{
    // This build copies the text and starts from a recorded shortcut instead of a held key.
    bool copyOnly = false;
    bool dictationOn = false;
    bool dictationAllowed = true;
    QString dictationKey = QStringLiteral("fn");
    QString dictationShortcut = QStringLiteral("⌃⌥Space");
    bool inputMonitoring = false;
    bool postEvents = false;
    QString mic = QStringLiteral("undetermined");
    QString micName;
    QList<DictationClash> clashes;

    // None for an answer that is not a map: the page keeps what it shows.
    static std::optional<DictationStatus> fromAnswer(const QVariant &answer);

    // The key as the status line writes it: the shortcut's symbol in copy mode, else the key's short name.
    QString keyLabel(const AppLocalizations &l10n) const;
    // The key as clash texts name it.
    QString clashKeyName(const AppLocalizations &l10n) const;
    // The first clash, in the host's order, that stands in the way and was not kept.
    std::optional<DictationClash> openClash() const;
};

// The status strip's one line: the first that holds of the page's rules decides its dot, its title and its
// button, which opens one of the host's privacy panes.
struct DictationStripLine
{
    enum Dot { grey, amber, green };
    Dot dot = grey;
    QString title;
    QString buttonLabel;
    QString pane;
};

DictationStripLine dictationStripLine(const std::optional<DictationStatus> &status, const AppLocalizations &l10n);

} // namespace corvella
