/*
 * Builds ready-made notes for previews from fixed titles, outlines and overview JSON. A kind name
 * picks the texts, sampleOf turns them into a Note, and the result goes back as a QVariant that
 * QML can hand to the map.
 */
#include "features/notes/map/qml/note_map_samples.h"

#include "domain/notes/models/note.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace corvella {

namespace {

// The numbers in the groups are positions in the lists above: "Spring menu" takes decision 0 and
// action item 1, the menu cards. The counts have to match the list lengths, here 2, 2 and 1, so
// change them together.
const QByteArray kMeetingOverview = R"({
    "decisions": ["Launch the spring menu on 4 March", "Keep the tea prices as they are"],
    "actionItems": [{"id": "a1", "text": "Order 40 kg of jasmine tea", "owner": "Mya"},
                    {"id": "a2", "text": "Print the new menu cards"}],
    "questions": ["Do we need a second supplier?"],
    "keyPoints": ["Weekend sales rose by a fifth", "Oat milk runs out by Saturday"],
    "qa": [{"id": "q1", "question": "When does the supplier deliver?", "answer": "Every Tuesday morning"}],
    "quotes": ["People come back for the jasmine"],
    "topicGroups": {"counts": {"decisions": 2, "actionItems": 2, "questions": 1},
                    "groups": [{"topic": "Spring menu", "decisions": [0], "actionItems": [1], "questions": []},
                               {"topic": "Stock", "decisions": [1], "actionItems": [0], "questions": [0]}]}
})";

// This sample has no topicGroups and no questions, so it also shows a note whose items are not
// sorted by topic.
const QByteArray kBurmeseOverview = R"({
    "decisions": ["နွေဦး မီနူးကို မတ်လ ၄ ရက်မှာ စမယ်", "လက်ဖက်ရည်ဈေးကို မပြောင်းဘူး"],
    "actionItems": [{"id": "a1", "text": "စံပယ်လက်ဖက် ကီလို ၄၀ မှာမယ်", "owner": "မြ"}],
    "keyPoints": ["စနေတနင်္ဂနွေ ရောင်းအား တိုးလာတယ်"],
    "quotes": ["လူတွေက စံပယ်လက်ဖက်ရည်အတွက် ပြန်လာကြတယ်"]
})";

Note sampleOf(const QString &title, const QStringList &outline, const QByteArray &overview)
{
    NoteFields fields;
    fields.title = title;
    fields.outline = outline;
    // Topics start 312 seconds apart, the first at 15 seconds: three topics give 15000, 327000 and
    // 639000 ms. One time is added per outline entry, which keeps both lists the same length.
    for (qsizetype i = 0; i < outline.size(); ++i)
        fields.outlineStartMs.append(qint64(i) * 312000 + 15000);
    // Without overview JSON the extractions stay as NoteFields sets them.
    if (!overview.isEmpty())
        fields.extractions = OverviewExtraction::fromJson(QJsonDocument::fromJson(overview).object());
    return Note(fields);
}

} // namespace

QVariant NoteMapSamples::note(const QString &kind)
{
    if (kind == QLatin1String("burmese"))
        return QVariant::fromValue(sampleOf(QStringLiteral("လက်ဖက်ရည်ဆိုင် — ပစ္စည်းဖြည့်"),
                                            {QStringLiteral("နွေဦး မီနူး"), QStringLiteral("ပစ္စည်းစာရင်း")}, kBurmeseOverview));
    // The outline holds one blank entry instead of none, so the map also has to cope with a topic
    // that has no text.
    if (kind == QLatin1String("empty"))
        return QVariant::fromValue(sampleOf(QStringLiteral("Voice memo"), {QStringLiteral(" ")}, {}));
    // "meeting" is not tested for; it and unknown names both get this note.
    return QVariant::fromValue(sampleOf(QStringLiteral("Tea shop — restock"),
                                        {QStringLiteral("Spring menu"), QStringLiteral("Stock"), QStringLiteral("Staff rota")},
                                        kMeetingOverview));
}

} // namespace corvella
