/*
 * Replaces the styles' providers in one scope with fixed sample values, so that the style sheets
 * can be shown with nothing behind them. The templates, the categories and the usage counts come
 * from small coroutines that finish without waiting, while the library is built directly from the
 * same catalogue plus one custom style. The ids tie the parts together: the usage counts refer to
 * a template and to the custom style by the ids they carry in the catalogue and the library.
 */
#include "features/styles/style_samples.h"

#include "domain/styles/data/style_backend.h"
#include "domain/styles/state/style_catalogue_providers.h"
#include "domain/styles/state/unified_style_library.h"
#include "providers/provider_scope.h"

namespace corvella {

namespace {

// A null level becomes no level at all instead of an empty string, so "keep-original" carries no
// level mark.
StyleTemplate sampleTemplate(const char *id, const char *name, const char *description, const char *category,
                             const char *level, int order)
{
    return StyleTemplate{QString::fromUtf8(id), QString::fromUtf8(name), QString::fromUtf8(description),
                         QString::fromUtf8(category), level ? std::optional<QString>(QString::fromUtf8(level)) : std::nullopt,
                         order};
}

QList<StyleTemplate> sampleCatalogue()
{
    // The library below picks from this list by position (0, 1 and 3), so inserting or reordering
    // a line changes what it holds. The levels are spelled in several ways, "MEDIUM" beside "Med"
    // and "Light", and reach the screens just as they are written here.
    return {sampleTemplate("keep-original", "Keep Original", "Your words as you said them, only cleaned up", "personal", nullptr, 1),
            sampleTemplate("meeting-notes", "Meeting Notes", "Decisions, action items and open questions", "work", "MEDIUM", 3),
            sampleTemplate("email", "Email", "A clear email ready to send", "work", "HIGH", 4),
            sampleTemplate("lecture-notes", "Lecture Notes", "Headings and key points of a class", "school", "Med", 6),
            sampleTemplate("journal", "Journal Entry", "A personal, reflective entry", "personal", "Light", 9)};
}

QCoro::Task<QList<StyleTemplate>> sampleTemplates()
{
    co_return sampleCatalogue();
}

QCoro::Task<QList<StyleCategory>> sampleCategories()
{
    // No sample template belongs to "creative", so filtering by that category gives an empty list.
    co_return QList<StyleCategory>{{QStringLiteral("work"), QStringLiteral("Work"), 0},
                                   {QStringLiteral("school"), QStringLiteral("School"), 1},
                                   {QStringLiteral("personal"), QStringLiteral("Personal"), 2},
                                   {QStringLiteral("creative"), QStringLiteral("Creative"), 3}};
}

QCoro::Task<QHash<QString, int>> sampleUsage()
{
    co_return QHash<QString, int>{{QStringLiteral("meeting-notes"), 5}, {QStringLiteral("team-update"), 2}};
}

} // namespace

void StyleSamples::useSampleStyles(QObject *context)
{
    ProviderScope *scope = ProviderScope::of(context);
    if (!scope)
        return;
    // Signed out, the library and the custom styles hold nothing and never reach the backend.
    scope->overrideWith(styleBackendProvider, [](ProviderScope &) { return std::make_unique<StyleBackend>(nullptr); });
    // The function itself is handed over, not a running task, so no sample is loaded at this
    // point.
    scope->overrideWith(styleTemplatesProvider, [](ProviderScope &) { return std::make_unique<StyleTemplatesValue>(sampleTemplates); });
    scope->overrideWith(styleCategoriesProvider, [](ProviderScope &) { return std::make_unique<StyleCategoriesValue>(sampleCategories); });
    scope->overrideWith(userStyleUsageProvider, [](ProviderScope &) { return std::make_unique<StyleUsageValue>(sampleUsage); });
    scope->overrideWith(unifiedStyleLibraryProvider, [](ProviderScope &) {
        const QList<StyleTemplate> catalogue = sampleCatalogue();
        // "email" and "journal" stay out of the library, which leaves the catalogue two templates
        // to offer.
        QList<StyleItem> library{StyleItem::fromTemplate(catalogue.at(0)), StyleItem::fromTemplate(catalogue.at(1)),
                                 StyleItem::fromTemplate(catalogue.at(3))};
        library.append(StyleItem::fromCustom(UserStyle{QStringLiteral("team-update"), QStringLiteral("u"),
                                                       QStringLiteral("Team update"), QStringLiteral("Short weekly update for my team"),
                                                       QString(), QStringLiteral("LOW"), 0}));
        return std::make_unique<UnifiedStyleLibrary>(library);
    });
}

} // namespace corvella
