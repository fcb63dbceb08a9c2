/*
 * Splits the translated legal sentence into plain and link pieces and gives each link its label
 * and address. The templates hold one-character markers where the links go, so each language can
 * place them where its grammar needs them, and the parser walks from marker to marker.
 */
#include "features/auth/legal_line.h"

#include "core/l10n/app_localizations.h"

namespace corvella {

QString legalLineTemplate(const AppLocalizations &l10n)
{
    return l10n.text(QStringLiteral("By continuing, you agree to our ") + kTermsMarker + QStringLiteral(" and ")
                         + kPrivacyMarker + QStringLiteral("."),
                     QStringLiteral("ဆက်သွားခြင်းဖြင့် Corvella ရဲ့ ") + kTermsMarker + QStringLiteral(" နဲ့ ")
                         + kPrivacyMarker + QStringLiteral(" ကို သဘောတူပါတယ်။"));
}

// The English template gives four pieces: "By continuing, you agree to our", the terms link,
// "and", and the privacy link with the tail ".". Texts are trimmed, so whoever draws the pieces
// must supply the spaces between them.
QList<LegalPiece> parseLegalLine(const QString &lineTemplate)
{
    QList<LegalPiece> pieces;
    QString rest = lineTemplate;
    while (!rest.isEmpty()) {
        const qsizetype terms = rest.indexOf(kTermsMarker);
        const qsizetype privacy = rest.indexOf(kPrivacyMarker);
        qsizetype at = -1;
        // The nearer marker wins, whichever link it is; indexOf gives -1 for one that is absent.
        if (terms >= 0 && (privacy < 0 || terms < privacy))
            at = terms;
        else if (privacy >= 0)
            at = privacy;
        if (at < 0) {
            const QString last = rest.trimmed();
            if (!last.isEmpty())
                pieces.append({LegalPiece::plain, last, {}});
            break;
        }
        const QString before = rest.left(at).trimmed();
        if (!before.isEmpty())
            pieces.append({LegalPiece::plain, before, {}});

        // A marker is a single QChar, so one step passes it.
        QString after = rest.mid(at + 1);
        qsizetype lead = 0;
        while (lead < after.size() && after.at(lead).isSpace())
            ++lead;
        after = after.mid(lead);

        LegalPiece link{at == terms ? LegalPiece::terms : LegalPiece::privacy, {}, {}};
        // Short closing punctuation stays with the link; anything longer is the next plain piece.
        const bool holdsMarker = after.contains(kTermsMarker) || after.contains(kPrivacyMarker);
        // Without the marker test, a second link right after the first would be swallowed as its
        // tail. The Burmese sentence goes on after the privacy link with more than two characters,
        // so that text becomes a plain piece.
        if (!holdsMarker && after.size() <= 2) {
            link.tail = after;
            rest.clear();
        } else {
            rest = after;
        }
        pieces.append(link);
    }
    return pieces;
}

QString legalLinkLabel(LegalPiece::Kind kind, const AppLocalizations &l10n)
{
    switch (kind) {
    case LegalPiece::terms:
        return l10n.text(QStringLiteral("Terms of Service"), QStringLiteral("ဝန်ဆောင်မှု စည်းမျဉ်းများ"));
    case LegalPiece::privacy:
        return l10n.text(QStringLiteral("Privacy Policy"), QStringLiteral("ကိုယ်ရေးကိုယ်တာ လုံခြုံမှုမူဝါဒ"), "sign-in legal line");
    case LegalPiece::plain:
        break;
    }
    return {};
}

QString legalLinkAddress(LegalPiece::Kind kind, const QString &webBaseUrl)
{
    QString base = webBaseUrl;
    // Trailing slashes go first, so a base with or without them gives the same address.
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    switch (kind) {
    case LegalPiece::terms: return base + QStringLiteral("/terms");
    case LegalPiece::privacy: return base + QStringLiteral("/privacy");
    case LegalPiece::plain: break;
    }
    return {};
}

} // namespace corvella
