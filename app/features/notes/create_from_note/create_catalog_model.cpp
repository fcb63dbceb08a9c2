#include "features/notes/create_from_note/create_catalog_model.h"

#include "core/l10n/app_localizations.h"
#include "core/models/target_language.h"
#include "features/notes/create_from_note/create_rules.h"
#include "features/notes/create_from_note/create_sections_model.h"
#include "features/notes/providers/note_documents_provider.h"

namespace corvella {

using namespace create_from_note;

CreateCatalogModel::CreateCatalogModel(QObject *parent)
    : QObject(parent)
    , m_outputLanguage(TargetLanguage::kOriginal)
    , m_translateTarget(TargetLanguage::kBurmese)
{
}

CreateCatalogModel::~CreateCatalogModel() = default;

void CreateCatalogModel::componentComplete()
{
    attach(ProviderScope::of(this));
}

void CreateCatalogModel::attach(ProviderScope *scope)
{
    if (!scope || m_scope)
        return;
    m_scope = scope;
    connect(&scope->read(noteStyleCatalogProvider), &NoteStyleCatalog::changed, this, &CreateCatalogModel::changed);
    follow();
    // What was read before the scope was there (the styles, the documents) reads again.
    emit changed();
}

void CreateCatalogModel::setNoteValue(const QVariant &value)
{
    const std::optional<Note> note = value.canConvert<Note>() ? std::optional<Note>(value.value<Note>()) : std::nullopt;
    const bool otherNote = (note ? note->id() : QString()) != (m_note ? m_note->id() : QString());
    m_note = note;
    if (otherNote) {
        // A catalogue opens on one note; its language choice starts over for another.
        m_outputLanguage = TargetLanguage::kOriginal;
        m_translateTarget = note ? translateTargetFor(*note) : TargetLanguage::kBurmese;
        follow();
    }
    emit changed();
}

void CreateCatalogModel::setLanguageCode(const QString &code)
{
    if (code == m_languageCode)
        return;
    m_languageCode = code;
    emit changed();
}

void CreateCatalogModel::follow()
{
    disconnect(m_documentsConnection);
    m_documents = {};
    if (m_scope && m_note) {
        m_documents = m_scope->watch(noteDocumentsProvider, m_note->id());
        if (NoteConversationsNotifier *documents = m_documents.get())
            m_documentsConnection = connect(documents, &NoteConversationsNotifier::changed, this, &CreateCatalogModel::changed);
    }
}

QList<ChatSession> CreateCatalogModel::documents() const
{
    NoteConversationsNotifier *documents = m_documents.get();
    return documents && documents->state().hasValue() ? *documents->state().value : QList<ChatSession>();
}

QList<StyleItem> CreateCatalogModel::allStyles() const
{
    if (!m_scope || !m_note)
        return {};
    const NoteStyleCatalog &catalog = m_scope->read(noteStyleCatalogProvider);
    return catalogStyles(catalog.templates(), catalog.customStyles(), catalog.usage(), m_note->hasOverview());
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
    if (!m_scope)
        return {};
    const AppLocalizations &l10n = lookupAppLocalizations(m_languageCode.isEmpty() ? QStringLiteral("en") : m_languageCode);
    QVariantList list;
    for (const FilterChip &chip :
         create_from_note::filterChips(l10n, allStyles(), m_scope->read(noteStyleCatalogProvider).categories(), m_filter))
        list.append(QVariantMap{{QStringLiteral("id"), chip.id}, {QStringLiteral("label"), chip.label}, {QStringLiteral("selected"), chip.selected}});
    return list;
}

QVariantList CreateCatalogModel::actions() const
{
    if (!m_note)
        return {};
    const QList<ChatSession> known = documents();
    QVariantList list;
    for (const NoteAction &action : noteActionsForCategory(m_note->category()))
        list.append(actionChipEntry(action, cachedFor(known, m_outputLanguage, action.key, std::nullopt).has_value()));
    return list;
}

QVariantList CreateCatalogModel::styles() const
{
    const AppLocalizations &l10n = lookupAppLocalizations(m_languageCode.isEmpty() ? QStringLiteral("en") : m_languageCode);
    const QList<ChatSession> known = documents();
    QVariantList list;
    for (const StyleItem &style : shownStyles())
        list.append(styleChipEntry(l10n, style, cachedFor(known, m_outputLanguage, std::nullopt, style.id).has_value()));
    return list;
}

void CreateCatalogModel::setTranslating(bool translating)
{
    m_outputLanguage = translating ? m_translateTarget : TargetLanguage::kOriginal;
    emit changed();
}

void CreateCatalogModel::chooseLanguage(const QString &code)
{
    if (code.isEmpty() || code == TargetLanguage::kOriginal)
        return;
    m_outputLanguage = code;
    m_translateTarget = code;
    emit changed();
}

void CreateCatalogModel::setFilter(const QString &filter)
{
    if (filter == m_filter)
        return;
    m_filter = filter;
    emit changed();
}

QVariantMap CreateCatalogModel::pickAction(int index) const
{
    if (!m_note)
        return {};
    const QList<NoteAction> all = noteActionsForCategory(m_note->category());
    if (index < 0 || index >= all.size())
        return {};
    return documentRequestMap(create_from_note::pickAction(*m_note, all.at(index), documents(), m_outputLanguage));
}

QVariantMap CreateCatalogModel::pickStyle(int index) const
{
    const QList<StyleItem> all = shownStyles();
    if (!m_note || index < 0 || index >= all.size())
        return {};
    return documentRequestMap(create_from_note::pickStyle(*m_note, all.at(index), documents(), m_outputLanguage));
}

void CreateCatalogModel::createCustomStyle(QQuickItem *context)
{
    if (m_scope)
        m_scope->read(noteStyleCatalogProvider).showCustomStyleForm(context);
}

void NoteDocuments::open(QQuickItem *context, const QVariantMap &request, const QString &noteTitle)
{
    ProviderScope *scope = ProviderScope::of(context);
    if (!scope || request.isEmpty())
        return;
    scope->read(noteDocumentOpenerProvider).showDocument(context, documentRequestFromMap(request), noteTitle);
}

} // namespace corvella
