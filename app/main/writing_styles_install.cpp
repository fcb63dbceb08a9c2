/*
 * Supplies the writing styles' state to the features that read it through providers, and to the
 * text and photo notes through hooks. Style names are resolved in one place, styleNameIn(), which
 * serves the style names provider, the text note seam and the photo note tile alike. The adapters
 * keep no copies of the lists: they read the scope on each call, and give empty answers once the
 * scope is gone.
 */
#include "main/writing_styles_install.h"

#include "core/l10n/app_localizations.h"
#include "core/models/style_level.h"
#include "domain/profile/setup/profile_style_seeder.h"
#include "domain/settings/providers/selected_style.h"
#include "domain/styles/state/style_catalogue_providers.h"
#include "domain/styles/state/library_style_seeder.h"
#include "domain/styles/state/style_in_use_notifier.h"
#include "domain/styles/state/unified_style_library.h"
#include "domain/styles/state/user_custom_styles_notifier.h"
#include "domain/styles/state/user_style_library_notifier.h"
#include "features/imports/paste_refine/text_note_style_seam.h"
#include "features/imports/photo_preview/photo_preview_model.h"
#include "features/notes/create_from_note/note_style_catalog.h"
#include "features/notes/player_bar/transcribe_seams.h"
#include "features/styles/style_sheets.h"
#include "providers/provider_scope.h"

#include <QPointer>

namespace corvella {

namespace {

// The name of one of the user's styles, else of a catalogue template; none when neither has the id.
std::optional<QString> styleNameIn(ProviderScope &scope, const QString &styleId)
{
    // The user's own library is asked first, so its name for an id wins over a catalogue template
    // with the same id.
    if (const std::optional<StyleItem> own = scope.read(unifiedStyleLibraryProvider).find(styleId))
        return own->name;
    for (const StyleTemplate &style : scope.read(styleTemplatesProvider).valueOrEmpty()) {
        if (style.id == styleId)
            return style.name;
    }
    return std::nullopt;
}

class AppStyleNames : public StyleNames
{
public:
    explicit AppStyleNames(ProviderScope &scope)
        : m_scope(&scope)
    {
    }

    std::optional<QString> nameOf(const QString &styleId) const override
    {
        return m_scope ? styleNameIn(*m_scope, styleId) : std::nullopt;
    }

private:
    QPointer<ProviderScope> m_scope;
};

// What the create-from-note sections read: the user's styles, the catalogue, its categories and the usage.
class AppNoteStyleCatalog : public NoteStyleCatalog
{
public:
    explicit AppNoteStyleCatalog(ProviderScope &scope)
        : m_scope(&scope)
    {
        // Changes from these four sources are passed on as one signal without data, and a listener
        // reads the lists again. The connections end with this object, as it is their receiver.
        connect(&scope.read(unifiedStyleLibraryProvider), &UnifiedStyleLibrary::changed, this, &NoteStyleCatalog::changed);
        connect(&scope.read(styleTemplatesProvider), &StyleValueSignals::stateChanged, this, &NoteStyleCatalog::changed);
        connect(&scope.read(styleCategoriesProvider), &StyleValueSignals::stateChanged, this, &NoteStyleCatalog::changed);
        connect(&scope.read(userStyleUsageProvider), &StyleValueSignals::stateChanged, this, &NoteStyleCatalog::changed);
    }

    QList<StyleItem> libraryStyles() const override
    {
        return m_scope ? m_scope->read(unifiedStyleLibraryProvider).items() : QList<StyleItem>{};
    }

    QList<StyleItem> templates() const override
    {
        // Templates are turned into StyleItem, as custom styles are below, so the sections handle
        // one type whatever the source.
        QList<StyleItem> items;
        if (m_scope) {
            for (const StyleTemplate &style : m_scope->read(styleTemplatesProvider).valueOrEmpty())
                items.append(StyleItem::fromTemplate(style));
        }
        return items;
    }

    QList<StyleItem> customStyles() const override
    {
        QList<StyleItem> items;
        if (m_scope) {
            for (const UserStyle &style : m_scope->read(userCustomStylesProvider).styles())
                items.append(StyleItem::fromCustom(style));
        }
        return items;
    }

    QList<StyleCategory> categories() const override
    {
        return m_scope ? m_scope->read(styleCategoriesProvider).valueOrEmpty() : QList<StyleCategory>{};
    }

    QHash<QString, int> usage() const override
    {
        return m_scope ? m_scope->read(userStyleUsageProvider).valueOrEmpty() : QHash<QString, int>{};
    }

    // The new style reaches the sections through the custom styles' list.
    void showCustomStyleForm(QPointer<QQuickItem> context) override
    {
        // The form is started without waiting for it, and its result is ignored. Without a view to
        // show it over, nothing happens.
        if (context)
            QCoro::connect(showCustomStyleFormSheet(context, std::nullopt), context.data(), [](const auto &) {});
    }

private:
    QPointer<ProviderScope> m_scope;
};

// Builds a fresh seam and sets it whole, which drops a picker set earlier through openPicker. It
// therefore has to run before installWritingStyleSheets(), which adds that picker to the seam it
// finds.
void installTextNoteStyle(ProviderScope &scope)
{
    // The functions below outlive this call, so they capture a guarded pointer instead of the
    // reference.
    QPointer<ProviderScope> owner(&scope);
    TextNoteStyleSeam seam;
    // Reads the same provider that installWritingStyles() overrides with StyleInUseNotifier, so
    // text notes follow the style in use.
    seam.styleId = [owner]() -> std::optional<QString> {
        return owner ? owner->read(selectedStyleProvider).styleId() : std::nullopt;
    };
    seam.styleName = [owner](const QString &styleId) -> std::optional<QString> {
        return owner ? styleNameIn(*owner, styleId) : std::nullopt;
    };
    seam.isKeepOriginal = [](const QString &name) { return isKeepOriginalStyle(name); };
    setTextNoteStyleSeam(std::move(seam));
}

// A photo note is written in the picked style, else in the library's "Keep Original".
PhotoStyleInUse photoStyleInUse(ProviderScope *scope, const std::optional<QString> &picked)
{
    const QString keepLabel = l10nText("Keep original", "မူရင်းအတိုင်း");
    // Without a scope no name can be looked up, so the last field, which marks "Keep Original",
    // depends only on whether a style was picked.
    if (!scope)
        return PhotoStyleInUse{picked, keepLabel, !picked};
    // With no pick, the library's own "Keep Original" entry is searched by name so that the note
    // gets a real style id. If the library has none, the id stays empty but the note still counts
    // as kept original.
    if (!picked) {
        for (const StyleItem &item : scope->read(unifiedStyleLibraryProvider).items()) {
            if (isKeepOriginalStyle(item.name))
                return PhotoStyleInUse{item.id, keepLabel, true};
        }
        return PhotoStyleInUse{std::nullopt, keepLabel, true};
    }
    const std::optional<QString> name = styleNameIn(*scope, *picked);
    // Picking "Keep Original" by hand gives the same label and mark as picking nothing.
    if (isKeepOriginalStyle(name))
        return PhotoStyleInUse{picked, keepLabel, true};
    // For example, a picked id named "Diary" shows "Diary", while an id that neither the library
    // nor the catalogue knows keeps its id and shows the prompt to select a style.
    return PhotoStyleInUse{picked, name.value_or(l10nText("Select Style", "Style ရွေးပါ")), false};
}

} // namespace

void installWritingStyles(ProviderScope &scope)
{
    // Each factory gets the scope that its object is created for, and the object reads from that
    // one, not from a captured outer scope.
    scope.overrideWith(selectedStyleProvider, [](ProviderScope &owner) -> std::unique_ptr<SelectedStyleNotifier> {
        return std::make_unique<StyleInUseNotifier>(owner);
    });
    scope.overrideWith(profileStyleSeederProvider, [](ProviderScope &owner) -> std::unique_ptr<ProfileStyleSeeder> {
        return std::make_unique<LibraryStyleSeeder>(owner);
    });
    scope.overrideWith(styleNamesProvider, [](ProviderScope &owner) -> std::unique_ptr<StyleNames> {
        return std::make_unique<AppStyleNames>(owner);
    });
    scope.overrideWith(noteStyleCatalogProvider, [](ProviderScope &owner) -> std::unique_ptr<NoteStyleCatalog> {
        return std::make_unique<AppNoteStyleCatalog>(owner);
    });
    installTextNoteStyle(scope);
    // This hook is a static function, not a provider, so it captures nothing and takes the scope
    // as a pointer that may be null.
    PhotoPreviewModel::setStyleInUse(photoStyleInUse);
}

} // namespace corvella
