/*
 * Supplies fixed data for previews: a note chosen by a word, a style catalogue and a backend
 * client on a local address. The note is built anew on each call, while the other two are
 * installed as provider overrides in the scope found from a context object. The overrides belong
 * in place before the views read those providers.
 */
#include "features/notes/create_from_note/summary_sections_samples.h"

#include "backend_client/backend_client.h"
#include "backend_client/session_storage.h"
#include "features/notes/create_from_note/note_style_catalog.h"
#include "core/session/session_providers.h"
#include "providers/provider_scope.h"

namespace corvella {

namespace {

// Replaces each list of the base class but not the form, so asking for a custom style still only
// writes the log line. The changed() signal is not emitted here, as the data is constant.
class SampleStyles : public NoteStyleCatalog
{
public:
    // Templates come first and custom styles after them, the order the base class promises.
    QList<StyleItem> libraryStyles() const override { return templates() + customStyles(); }
    QList<StyleItem> templates() const override
    {
        // The levels cover each outcome of styleLevelColor: "LOW" gives green, "HIGH" deep purple,
        // "MEDIUM" orange, and the template without a level grey.
        return {StyleItem{QStringLiteral("t-crisp"), StyleSource::styleTemplate, QStringLiteral("Crisp notes"), QString(), QStringLiteral("LOW"),
                          QStringLiteral("work"), 1},
                StyleItem{QStringLiteral("t-report"), StyleSource::styleTemplate, QStringLiteral("Board report"), QString(), QStringLiteral("HIGH"),
                          QStringLiteral("work"), 2},
                StyleItem{QStringLiteral("t-study"), StyleSource::styleTemplate, QStringLiteral("Study cards"), QString(), QStringLiteral("MEDIUM"),
                          QStringLiteral("school"), 3},
                StyleItem{QStringLiteral("t-keep"), StyleSource::styleTemplate, QStringLiteral("Keep original"), QString(), std::nullopt,
                          QStringLiteral("work"), 4}};
    }
    QList<StyleItem> customStyles() const override
    {
        // Neither a level nor a category is set, so views meet a style that belongs to none of the
        // categories below.
        return {StyleItem{QStringLiteral("c-mine"), StyleSource::custom, QStringLiteral("My team update"), QString(), std::nullopt, std::nullopt, 1}};
    }
    QList<StyleCategory> categories() const override
    {
        return {StyleCategory{QStringLiteral("work"), QStringLiteral("Work"), 1},
                StyleCategory{QStringLiteral("school"), QStringLiteral("School"), 2}};
    }
    // Only one style has a count; for the other ids a lookup with QHash::value gives 0.
    QHash<QString, int> usage() const override { return {{QStringLiteral("t-report"), 3}}; }
};

} // namespace

// An unknown kind is no error: it gets the short note's content, with its own word in the id.
Note summarySectionsSample(const QString &kind)
{
    NoteFields fields;
    // The kind makes the id distinct: "meeting" gives "sample-meeting", so the samples can stand
    // side by side in state kept by note id.
    fields.id = QStringLiteral("sample-") + kind;
    fields.title = QStringLiteral("Weekly planning");
    fields.summary = QStringLiteral("The team agreed the launch plan.");
    if (kind == QLatin1String("meeting")) {
        fields.category = QStringLiteral("meeting");
        fields.dominantLanguage = QStringLiteral("Burmese (with English)");
        // One speaker carries a second text and the other a name alone, so both forms of a person
        // are laid out.
        fields.speakers = {NoteSpeaker{QStringLiteral("Ada Lovelace"), QStringLiteral("Chair")},
                           NoteSpeaker{QStringLiteral("Ben Okafor")}};
        fields.outline = {QStringLiteral("Quarterly budget review"), QStringLiteral("Hiring plan for design"),
                          QStringLiteral("Launch date"), QStringLiteral("Customer interviews and what they said"),
                          QStringLiteral("Pricing tiers"), QStringLiteral("Support rota"),
                          QStringLiteral("Office move"), QStringLiteral("Risks we still carry into next month"),
                          QStringLiteral("Next steps")};
    } else if (kind == QLatin1String("burmese")) {
        fields.category = QStringLiteral("lecture");
        fields.dominantLanguage = QStringLiteral("my");
        // noteLanguageLabel reads "NONE" as the original language, so this note's chip says
        // "Original" although its dominant language is "my".
        fields.language = QStringLiteral("NONE");
        fields.speakers = {NoteSpeaker{QStringLiteral("ဒေါ်အေးအေး"), QStringLiteral("ဆရာမ")}};
        fields.outline = {QStringLiteral("ဘတ်ဂျက် ပြန်လည်သုံးသပ်ချက်"), QStringLiteral("ဝန်ထမ်းခန့်အပ်ရေး"),
                          QStringLiteral("စတင်မည့်ရက်")};
    } else {
        // Category and speakers stay at their defaults here, which leaves the parts that depend on
        // them without content.
        fields.dominantLanguage = QStringLiteral("en+ja");
        fields.outline = {QStringLiteral("Budget"), QStringLiteral("Hiring"), QStringLiteral("Launch")};
    }
    return Note(fields);
}

void SummarySectionsSamples::useSignedOutBackend(QObject *context)
{
    ProviderScope *scope = ProviderScope::of(context);
    // Without a scope there is nothing to override, and the call ends silently.
    if (!scope)
        return;
    // The factory captures nothing, so it stays valid after the context object is gone, whenever
    // the scope runs it.
    scope->overrideWith(supabaseClientProvider, [](ProviderScope &) {
        BackendClientOptions options;
        // A closed local port: nothing the previews do should reach it, and nothing leaves this computer.
        options.url = QUrl(QStringLiteral("http://127.0.0.1:9"));
        options.publicKey = QStringLiteral("preview");
        // Each client gets a storage object of its own, so no session is shared between clients or
        // taken from the app's usual storage.
        options.sessionStorage = std::make_shared<InMemorySessionStorage>();
        return std::make_unique<BackendClient>(std::move(options));
    });
}

void SummarySectionsSamples::useSampleStyles(QObject *context)
{
    if (ProviderScope *scope = ProviderScope::of(context))
        scope->overrideWith(noteStyleCatalogProvider, [](ProviderScope &) { return std::make_unique<SampleStyles>(); });
}

} // namespace corvella
