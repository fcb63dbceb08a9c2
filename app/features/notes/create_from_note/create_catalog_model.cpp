/*
 * Keeps the output language, the translate target and the style filter, and turns them with the
 * current note into lists of plain maps for the view. A setter changes its field and calls
 * refresh(), which computes the lists again and emits the signals of the groups that differ. The
 * getters compute on every read, and the pick methods rebuild the same list to resolve an index,
 * so an index must come from the latest list the view received. What is offered and requested is
 * decided by the functions of create_from_note.
 */
#include "features/notes/create_from_note/create_catalog_model.h"

#include "core/l10n/app_localizations.h"
#include "core/models/target_language.h"
#include "features/notes/create_from_note/create_rules.h"
#include "features/notes/create_from_note/create_sections_model.h"

namespace corvella {

using namespace create_from_note;

// Asking for documents alone matters to cachedFor, which matches sessions without testing
// isDocument(). The Burmese target holds until noteSwitched() derives one from a note.
CreateCatalogModel::CreateCatalogModel(QObject *parent)
    : NoteSectionModel(Conversations::documents, parent)
    , m_outputLanguage(TargetLanguage::kOriginal)
    , m_translateTarget(TargetLanguage::kBurmese)
{
    // The note, the view's language and the note's conversations reach every group.
    connect(this, &NoteSectionModel::changed, this, &CreateCatalogModel::refresh);
}

void CreateCatalogModel::attached(ProviderScope &scope)
{
    // The base's changed signal does not cover the style catalogue, so its templates, custom
    // styles and usage counts need this connection of their own.
    connect(&scope.read(noteStyleCatalogProvider), &NoteStyleCatalog::changed, this, &CreateCatalogModel::refresh);
}

void CreateCatalogModel::refresh()
{
    // The four values share one signal, so a change in any of them makes the view read them all
    // again. A new output language also changes the cached marks below, which is why the later
    // groups are compared on every refresh too.
    if (m_languageGroup.changedTo({m_outputLanguage, m_translateTarget, translating(), languageChips()}))
        emit languageChanged();
    if (m_filterChipsGroup.changedTo({filterChips()}))
        emit filterChipsChanged();
    if (m_actionsGroup.changedTo({actions()}))
        emit actionsChanged();
    if (m_stylesGroup.changedTo({styles()}))
        emit stylesChanged();
}

void CreateCatalogModel::noteSwitched()
{
    // The fields are set without a signal; the next refresh() reports them. The filter is left
    // alone and carries over to the next note.
    m_outputLanguage = TargetLanguage::kOriginal;
    m_translateTarget = note() ? translateTargetFor(*note()) : TargetLanguage::kBurmese;
}

QList<StyleItem> CreateCatalogModel::allStyles() const
{
    // The view can read its properties before a scope or a note is there; the result is then an
    // empty list.
    if (!scope() || !note())
        return {};
    const NoteStyleCatalog &catalog = scope()->read(noteStyleCatalogProvider);
    return catalogStyles(catalog.templates(), catalog.customStyles(), catalog.usage(), note()->hasOverview());
}

QList<StyleItem> CreateCatalogModel::shownStyles() const
{
    return filteredStyles(allStyles(), m_filter);
}

bool CreateCatalogModel::translating() const
{
    return m_outputLanguage != TargetLanguage::kOriginal;
}

QVariantList CreateCatalogModel::languageChips() const
{
    QVariantList list;
    for (const LanguageChip &chip : create_from_note::languageChips(m_translateTarget, m_outputLanguage)) {
        // The flag is used only when fromCode gives back the very code asked for; otherwise it
        // stays empty, so that a chip does not carry the flag of another language.
        const TargetLanguage language = TargetLanguage::fromCode(chip.code);
        // The chips name languages in English whatever the app language, as the language picker's rows do.
        list.append(QVariantMap{{QStringLiteral("code"), chip.code},
                                {QStringLiteral("label"), TargetLanguage::displayNameForCode(chip.code, lookupAppLocalizations(QStringLiteral("en")))},
                                {QStringLiteral("flag"), language.code() == chip.code ? language.flag() : QString()},
                                {QStringLiteral("selected"), chip.selected},
                                {QStringLiteral("opensPicker"), chip.opensPicker}});
    }
    return list;
}

QVariantList CreateCatalogModel::filterChips() const
{
    // A scope without a note still gives one chip: allStyles() is empty then, so neither "My
    // styles" nor a category qualifies and "All" remains.
    if (!scope())
        return {};
    QVariantList list;
    for (const FilterChip &chip :
         create_from_note::filterChips(l10n(), allStyles(), scope()->read(noteStyleCatalogProvider).categories(), m_filter))
        list.append(QVariantMap{{QStringLiteral("id"), chip.id}, {QStringLiteral("label"), chip.label}, {QStringLiteral("selected"), chip.selected}});
    return list;
}

QVariantList CreateCatalogModel::actions() const
{
    if (!note())
        return {};
    const QList<ChatSession> known = conversations();
    QVariantList list;
    // The cached mark depends on the output language: an action with a document is marked while
    // the note's language is kept and loses the mark once translating is on.
    for (const NoteAction &action : noteActionsForCategory(note()->category()))
        list.append(actionChipEntry(action, cachedFor(known, m_outputLanguage, action.key, std::nullopt).has_value()));
    return list;
}

QVariantList CreateCatalogModel::styles() const
{
    const QList<ChatSession> known = conversations();
    QVariantList list;
    for (const StyleItem &style : shownStyles())
        list.append(styleChipEntry(l10n(), style, cachedFor(known, m_outputLanguage, std::nullopt, style.id).has_value()));
    return list;
}

void CreateCatalogModel::setTranslating(bool translating)
{
    m_outputLanguage = translating ? m_translateTarget : TargetLanguage::kOriginal;
    refresh();
}

void CreateCatalogModel::chooseLanguage(const QString &code)
{
    // Storing "ORIGINAL" as the translate target would break the toggle: setTranslating(true)
    // would copy it to the output language and translating() would stay false.
    if (code.isEmpty() || code == TargetLanguage::kOriginal)
        return;
    m_outputLanguage = code;
    m_translateTarget = code;
    refresh();
}

void CreateCatalogModel::setFilter(const QString &filter)
{
    if (filter == m_filter)
        return;
    m_filter = filter;
    refresh();
}

QVariantMap CreateCatalogModel::pickAction(int index) const
{
    if (!note())
        return {};
    // Same call as in actions(), so the index of a chip finds the action it was built from.
    const QList<NoteAction> all = noteActionsForCategory(note()->category());
    if (index < 0 || index >= all.size())
        return {};
    return create_from_note::pickAction(*note(), all.at(index), conversations(), m_outputLanguage).toVariantMap();
}

QVariantMap CreateCatalogModel::pickStyle(int index) const
{
    // Filter and ranking are applied again here: index 0 is the first style under the current
    // filter, not the first of the whole catalogue.
    const QList<StyleItem> all = shownStyles();
    if (!note() || index < 0 || index >= all.size())
        return {};
    return create_from_note::pickStyle(*note(), all.at(index), conversations(), m_outputLanguage).toVariantMap();
}

void CreateCatalogModel::createCustomStyle(QQuickItem *context)
{
    if (scope())
        scope()->read(noteStyleCatalogProvider).showCustomStyleForm(context);
}

} // namespace corvella
