/*
 * Gives QML the sheet's fixed texts and its rows in a form it can read. The overload called from
 * QML turns three flags into an offer and passes it to the other overload, which converts the rows
 * from whatsNewRows into maps.
 */
#include "features/onboarding/whats_new_texts.h"

#include "core/l10n/app_localizations.h"
#include "core/l10n/current_app_locale.h"

namespace corvella {

WhatsNewTexts::WhatsNewTexts(QObject *parent)
    : QObject(parent)
{
    // The three text properties share this notify signal, so a language change makes QML bindings
    // read them again.
    connect(CurrentAppLocaleSignal::instance(), &CurrentAppLocaleSignal::changed, this, &WhatsNewTexts::changed);
}

QString WhatsNewTexts::badge()
{
    return l10nText(QStringLiteral("new"), QStringLiteral("အသစ်"));
}

QString WhatsNewTexts::tryIt()
{
    return l10nText(QStringLiteral("Try it"), QStringLiteral("စမ်းကြည့်မယ်"));
}

QString WhatsNewTexts::done()
{
    return l10nText(QStringLiteral("Got it"), QStringLiteral("ရပါပြီ"), "onboarding");
}

QVariantList WhatsNewTexts::rows(const WhatsNewOffer &offer)
{
    QVariantList list;
    for (const WhatsNewRow &row : whatsNewRows(offer)) {
        // QML gets the choice as its name, which whatsNewChoiceFromName can turn back; a row
        // without one gets an empty string.
        list.append(QVariantMap{
            {QStringLiteral("key"), row.key},
            {QStringLiteral("icon"), row.icon},
            {QStringLiteral("title"), row.title},
            {QStringLiteral("reason"), row.reason},
            {QStringLiteral("choice"), row.choice ? whatsNewChoiceName(*row.choice) : QString()},
            {QStringLiteral("divider"), row.divider},
        });
    }
    return list;
}

QVariantList WhatsNewTexts::rows(bool meetingSample, bool lectureSample, bool connectedApps)
{
    // Sample ids only decide whether "Try it" shows; the sheet itself never opens them.
    WhatsNewOffer offer;
    // whatsNewRows tests only whether the id is set, so a fixed text is enough.
    if (meetingSample)
        offer.sampleMeetingNoteId = QStringLiteral("sample");
    if (lectureSample)
        offer.sampleLectureNoteId = QStringLiteral("sample");
    offer.connectedApps = connectedApps;
    return rows(offer);
}

} // namespace corvella
