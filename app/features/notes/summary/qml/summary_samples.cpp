/*
 * Builds one fixed note per preview kind and marks those notes in the app's shared state. The show
 * methods build the sample again just to take its id, so each kind has to keep a constant id of
 * its own: that id is what links the note a view displays to the state set for it. Both find that
 * state through the scope of the QML engine and do nothing when there is none.
 */
#include "features/notes/summary/qml/summary_samples.h"

#include "features/notes/providers/note_inline_edit_provider.h"
#include "features/notes/summary/inline_line_edit.h"
#include "features/notes/summary/summary_regenerations.h"
#include "providers/provider_scope.h"

namespace corvella {

namespace {

NoteFields sampleFields(const QString &id)
{
    NoteFields fields;
    fields.id = id;
    fields.userId = QStringLiteral("sample-user");
    fields.title = QStringLiteral("Weekly planning");
    // Microseconds, so this is 1,780,000,000 seconds after the epoch; a fixed instant keeps the
    // samples equal from run to run.
    fields.createdAt = Timestamp::fromUsecsSinceEpoch(1'780'000'000'000'000);
    fields.updatedAt = fields.createdAt;
    return fields;
}

} // namespace

Note summarySample(const QString &kind)
{
    if (kind == QLatin1String("burmese")) {
        NoteFields fields = sampleFields(QStringLiteral("7a2d3b61-0000-4000-8000-000000000002"));
        fields.summary = QStringLiteral("အဖွဲ့က **ဇူလိုင်** လမှာ စတင်ဖို့ သဘောတူခဲ့ပါတယ်။ ဘတ်ဂျက်ကို ဦးဘ က ပြန်စစ်ပေးမယ်။");
        return Note(fields);
    }
    if (kind == QLatin1String("translatedEdited")) {
        NoteFields fields = sampleFields(QStringLiteral("7a2d3b61-0000-4000-8000-000000000003"));
        fields.summary = QStringLiteral("ทีมตกลงเปิดตัวในเดือนกรกฎาคม และจะตรวจงบประมาณอีกครั้ง");
        fields.summaryLanguage = QStringLiteral("THAI");
        fields.summaryEditedAt = fields.createdAt;
        return Note(fields);
    }
    if (kind == QLatin1String("editing")) {
        NoteFields fields = sampleFields(QStringLiteral("7a2d3b61-0000-4000-8000-000000000005"));
        fields.summary = QStringLiteral("Jon will check the budget again before Friday.");
        return Note(fields);
    }
    if (kind == QLatin1String("empty"))
        return Note(sampleFields(QStringLiteral("7a2d3b61-0000-4000-8000-000000000004")));
    // Every kind not matched above ends here, "summary" and a misspelt one alike.
    NoteFields fields = sampleFields(QStringLiteral("7a2d3b61-0000-4000-8000-000000000001"));
    fields.summary = QStringLiteral("The team agreed to launch in **July**. Jon will check the budget again before Friday, "
                                    "and the design review moves to next week.");
    return Note(fields);
}

void SummarySamples::showRegenerating(const QString &kind)
{
    // Nothing here finishes the run, so the note stays marked; a second call for the same kind
    // changes nothing.
    if (ProviderScope *scope = ProviderScope::ofEngine(qmlEngine(this)))
        scope->read(summaryRegeneratingProvider).start(summarySample(kind).id());
}

} // namespace corvella

namespace corvella {

void SummarySamples::showEditing(const QString &kind)
{
    if (ProviderScope *scope = ProviderScope::ofEngine(qmlEngine(this))) {
        const QString id = summarySample(kind).id();
        // Kept in a member so that the watch outlives this call; showing another kind replaces it.
        m_editing = scope->watch(noteInlineEditProvider, id);
        m_editing->set(NoteInlineEdit{inline_line_edit::kSummaryKey, false});
    }
}

} // namespace corvella
