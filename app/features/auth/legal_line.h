#pragma once

#include <QList>
#include <QString>

namespace corvella {

class AppLocalizations;

// One piece of the legal line under the sign-in buttons: plain text, or a link with its label and a short
// closing tail ("." or "။") drawn right after the label so that it never wraps onto a line of its own.
struct LegalPiece
{
    enum Kind { plain, terms, privacy };
    Kind kind = plain;
    // The plain text; empty for links.
    QString text;
    // Links only: the closing punctuation kept with the link.
    QString tail;

    bool operator==(const LegalPiece &other) const = default;
};

// In the templates U+0001 stands for the terms link and U+0002 for the privacy link.
inline constexpr QChar kTermsMarker{0x0001};
inline constexpr QChar kPrivacyMarker{0x0002};

QString legalLineTemplate(const AppLocalizations &l10n);
QList<LegalPiece> parseLegalLine(const QString &lineTemplate);
QString legalLinkLabel(LegalPiece::Kind kind, const AppLocalizations &l10n);
// The page on the product web site ("/terms", "/privacy") under the given base address.
QString legalLinkAddress(LegalPiece::Kind kind, const QString &webBaseUrl);

} // namespace corvella
