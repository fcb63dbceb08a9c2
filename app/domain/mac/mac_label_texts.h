#pragma once

namespace corvella {

class AppLocalizations;
class MacLabels;

// The groups of the host's texts, each appended in the host's order (macLabels runs them one after another).
void appendRecordingLabels(MacLabels &labels, const AppLocalizations &l10n);
void appendDictationKeyLabels(MacLabels &labels, const AppLocalizations &l10n);
void appendDictationStatusLabels(MacLabels &labels, const AppLocalizations &l10n);
void appendDictationHelpLabels(MacLabels &labels, const AppLocalizations &l10n);
void appendMenuLabels(MacLabels &labels, const AppLocalizations &l10n, bool sidebarCollapsed);
void appendDesktopKeyLabels(MacLabels &labels, const AppLocalizations &l10n);

} // namespace corvella
