/*
 * Builds a fixed sample note in English or Burmese. The extractions are put together as JSON
 * first, then set into a row with the note's other fields, and Note::fromJson turns that row into
 * the note. No state is kept, so each call builds the note anew.
 */
#include "features/notes/extraction/qml/extraction_samples.h"

#include <QJsonArray>
#include <QJsonObject>

namespace corvella {

Note extractionSample(const QString &kind)
{
    // Only the exact word "burmese" selects the Burmese note; an empty or unknown kind gives the
    // English one.
    const bool burmese = kind == QLatin1String("burmese");
    QJsonObject extractions;
    if (burmese) {
        extractions = QJsonObject{
            {"actionItems", QJsonArray{QJsonObject{{"id", "a1"}, {"text", "ဘတ်ဂျက်အကြောင်း ဂျွန်ကို ဖုန်းဆက်မယ်"}, {"owner", "မောင်မောင်"}},
                                       QJsonObject{{"id", "a2"}, {"text", "အစည်းအဝေးမှတ်တမ်း ပို့မယ်"}}}},
            {"decisions", QJsonArray{"ဗားရှင်း ၁ ကို လာမယ့်လ ထုတ်မယ်", "ဝန်ထမ်း နှစ်ယောက် ထပ်ခန့်မယ်"}},
            {"questions", QJsonArray{"ဘတ်ဂျက်ကို ဘယ်သူ တာဝန်ယူမလဲ။"}},
            {"qa", QJsonArray{QJsonObject{{"id", "q1"}, {"question", "ဘယ်တော့ စမလဲ။"}, {"answer", "လာမယ့် တနင်္လာနေ့။"}}}},
            {"quotes", QJsonArray{"အရည်အသွေးက အရင်လာရမယ်။"}}};
    } else {
        // Seven decisions make a long list beside the single-line sections, and the second action
        // item has no owner, so both forms of an action item appear.
        extractions = QJsonObject{
            {"actionItems", QJsonArray{QJsonObject{{"id", "a1"}, {"text", "Call Jon about the budget"}, {"owner", "Ada"}},
                                       QJsonObject{{"id", "a2"}, {"text", "Send the minutes to the team"}}}},
            {"decisions", QJsonArray{"Ship v1 next month", "Hire two engineers", "Move the stand-up to 10:00",
                                     "Keep the pricing as it is", "Drop the old exporter", "Use one shared calendar",
                                     "Review the roadmap in March"}},
            {"questions", QJsonArray{"Who owns the budget?"}},
            {"keyPoints", QJsonArray{"Sales grew 12% this quarter"}},
            {"qa", QJsonArray{QJsonObject{{"id", "q1"}, {"question", "When do we start?"}, {"answer", "Next Monday."}}}},
            {"quotes", QJsonArray{"Quality comes first."}}};
    }
    // The ids differ by language, so anything keyed by note id, such as a followed state, treats
    // the samples as two notes.
    const QJsonObject row{{"id", burmese ? "sample-extraction-my" : "sample-extraction-en"},
                          {"user_id", "sample-user"},
                          {"title", burmese ? "အပတ်စဉ် အစည်းအဝေး" : "Weekly meeting"},
                          {"original_text", burmese ? "ဂျွန်နဲ့ အစည်းအဝေး" : "Meeting with Jon about the budget"},
                          {"extractions", extractions},
                          {"created_at", "2026-01-05T09:00:00Z"},
                          {"updated_at", "2026-01-05T09:00:00Z"}};
    return Note::fromJson(row);
}

} // namespace corvella
