/*
 * Backs a QML picker that offers styles and an output language, and derives the texts, rows and
 * button the view binds to. Getters compute their values on each read from the provider scope and
 * a few fields, so the view stays right only while changes are followed by contentChanged() or
 * selectionChanged(). The opener's properties have to be set before setScope() runs, because it
 * copies them once as the starting selection. From then on taps move the tab, style and language,
 * tapStyle() may also add a template to the library, and choices() hands the result back.
 */
#include "features/styles/refinement_picker_state.h"

#include "core/l10n/app_localizations.h"
#include "core/l10n/current_app_locale.h"
#include "core/models/style_level.h"
#include "core/models/target_language.h"
#include "domain/styles/state/style_catalogue_providers.h"
#include "domain/styles/state/unified_style_library.h"
#include "domain/styles/state/user_style_library_notifier.h"
#include "features/styles/style_entry_map.h"
#include "logging/exception_text.h"
#include "logging/log.h"
#include "providers/provider_scope.h"

#include <QQmlEngine>

namespace corvella {

namespace {

// Must stay equal to the literal originalActive() compares with in the header; otherwise
// tapKeepOriginal() would set a language that does not count as the original.
const QString kOriginal = QStringLiteral("ORIGINAL");

} // namespace

RefinementPickerState::RefinementPickerState(QObject *parent)
    : QObject(parent)
{
    // Localized texts are looked up inside the getters, so a locale change reaches the view only
    // if both groups of properties are announced again.
    connect(CurrentAppLocaleSignal::instance(), &CurrentAppLocaleSignal::changed, this, [this] {
        emit contentChanged();
        emit selectionChanged();
    });
}

RefinementPickerState::~RefinementPickerState() = default;

void RefinementPickerState::componentComplete()
{
    // QML has assigned the opener's properties by now, which setScope() relies on; in the
    // constructor they would still be unset. Without an engine the state stays unstarted until
    // setScope() is called directly.
    if (QQmlEngine *engine = qmlEngine(this))
        setScope(ProviderScope::ofEngine(engine));
}

void RefinementPickerState::setScope(ProviderScope *scope)
{
    // Only the first scope that is not null takes effect. A second start would connect every
    // provider twice and throw away the user's selection; a null scope leaves m_started false, so
    // a later call can still start.
    if (m_started || !scope)
        return;
    m_started = true;
    m_scope = scope;
    // The selection starts at what the note has now, so an untouched rewrite picker offers to
    // regenerate. Later changes of the current style or language do not move it. A current
    // language of "ORIGINAL" gives the translate target "ENGLISH"; another non-empty one is its
    // own target.
    m_selectedStyleId = m_currentStyleId;
    m_selectedLanguage = m_currentLanguage;
    m_translateTarget = refinement::initialTranslateTarget(m_currentLanguage);
    // Both signals are needed because selection properties read provider data too:
    // keepOriginalLocked() searches the styles and the templates.
    const auto refresh = [this] { emit contentChanged(); emit selectionChanged(); };
    connect(&scope->read(unifiedStyleLibraryProvider), &UnifiedStyleLibrary::changed, this, refresh);
    connect(&scope->read(styleTemplatesProvider), &StyleValueSignals::stateChanged, this, refresh);
    connect(&scope->read(styleCategoriesProvider), &StyleValueSignals::stateChanged, this, refresh);
    StyleUsageValue &usage = scope->read(userStyleUsageProvider);
    // Connected before the reload below, so that no state change the reload causes is missed.
    connect(&usage, &StyleValueSignals::stateChanged, this, refresh);
    // The counts are read fresh for each opening: notes written since the last one count too.
    usage.reload();
    // Bindings read before this point saw empty lists and no selection.
    refresh();
}

void RefinementPickerState::setRewrite(bool rewrite)
{
    // The mode decides the titles and the current card, but also the submit label and icon, hence
    // both signals.
    m_mode = rewrite ? RefinementMode::rewrite : RefinementMode::transcribe;
    emit contentChanged();
    emit selectionChanged();
}

void RefinementPickerState::setCurrentStyleId(const QString &id)
{
    // No style is stored as nullopt and not as an empty id, so that it compares equal to an unset
    // selection in submitButton() and hides the current card.
    m_currentStyleId = id.isEmpty() ? std::nullopt : std::optional<QString>(id);
    emit contentChanged();
}

void RefinementPickerState::setCurrentLanguage(const QString &language)
{
    m_currentLanguage = language;
    emit contentChanged();
}

QList<StyleItem> RefinementPickerState::myStyles() const
{
    // The pointer is null before setScope() and again once the scope is destroyed; both cases read
    // as an empty list.
    return m_scope ? m_scope->read(unifiedStyleLibraryProvider).items() : QList<StyleItem>{};
}

QList<StyleTemplate> RefinementPickerState::templates() const
{
    return m_scope ? m_scope->read(styleTemplatesProvider).valueOrEmpty() : QList<StyleTemplate>{};
}

QList<StyleItem> RefinementPickerState::currentEntries() const
{
    // Without usage counts each style counts as 0, and the user's styles fall back to plain sort
    // order.
    const QHash<QString, int> usage = m_scope ? m_scope->read(userStyleUsageProvider).valueOrEmpty() : QHash<QString, int>{};
    return refinement::itemsForTab(m_tab, myStyles(), templates(), usage);
}

QString RefinementPickerState::title() const
{
    return rewrite() ? l10nText("Rewrite with AI", "AI နဲ့ ပြန်ရေးမယ်") : l10nText("Transcribe with AI", "AI နဲ့ စာသားပြောင်းမယ်");
}

QString RefinementPickerState::subtitle() const
{
    return rewrite() ? l10nText("Change the style, or translate to another language. Your original is always kept.",
                                "ပုံစံပြောင်းနိုင်တယ်၊ တခြားဘာသာကို ဘာသာပြန်နိုင်တယ်။ မူရင်းကို အမြဲသိမ်းထားပါတယ်။")
                     : l10nText("Pick a style, and translate to another language if you like.",
                                "ပုံစံတစ်ခု ရွေးပါ၊ လိုရင် တခြားဘာသာကို ဘာသာပြန်နိုင်ပါတယ်။");
}

QString RefinementPickerState::sectionLabel() const
{
    return rewrite() ? l10nText("TRY ANOTHER STYLE", "တခြားပုံစံ စမ်းကြည့်ပါ") : l10nText("PICK A STYLE", "ပုံစံ ရွေးပါ");
}

QVariantList RefinementPickerState::tabs() const
{
    QVariantList chips;
    // The order of the chips is a contract with selectTab(), which receives an index into this
    // list. With two categories, 0 is the user's styles, 1 and 2 are the categories and 3 is
    // "All".
    chips.append(QVariantMap{{"kind", "mine"}, {"label", l10nText("My Styles", "ကျွန်ုပ်၏ ပုံစံများ", "refinement picker")}, {"selected", m_tab.isMine}});
    if (m_scope) {
        // The first and last chips have no category id, so when one of them is selected the
        // comparison is false for each category.
        for (const StyleCategory &category : m_scope->read(styleCategoriesProvider).valueOrEmpty())
            chips.append(QVariantMap{{"kind", "category"}, {"id", category.id}, {"label", category.name},
                                     {"selected", m_tab.categoryId == category.id}});
    }
    chips.append(QVariantMap{{"kind", "all"}, {"label", l10nText("All", "အားလုံး", "refinement picker")}, {"selected", m_tab.isAll}});
    return chips;
}

QString RefinementPickerState::bodyKind() const
{
    // Only the templates' loading state counts; tabBody() ignores it for the user's own styles.
    const bool loading = m_scope && m_scope->read(styleTemplatesProvider).state().isLoading();
    switch (refinement::tabBody(m_tab, loading, !currentEntries().isEmpty())) {
    case refinement::TabBody::spinner:
        return QStringLiteral("spinner");
    case refinement::TabBody::entries:
        return QStringLiteral("entries");
    case refinement::TabBody::empty:
        break;
    }
    return QStringLiteral("empty");
}

QVariantList RefinementPickerState::entries() const
{
    QVariantList rows;
    for (const StyleItem &item : currentEntries())
        rows.append(styleEntryMap(item, m_selectedStyleId == item.id));
    return rows;
}

QString RefinementPickerState::emptyText() const
{
    return m_tab.isMine ? l10nText("Pick a style below and we'll save it here for next time.",
                                   "အောက်က ပုံစံတစ်ခု ရွေးပါ၊ နောက်တစ်ခါအတွက် ဒီမှာ သိမ်းထားပေးမယ်။")
                        : l10nText("No styles in this category yet.", "ဒီအမျိုးအစားမှာ ပုံစံ မရှိသေးပါ။");
}

QVariantMap RefinementPickerState::currentCard() const
{
    // An empty map means there is no card to show: when transcribing, without a current style, or
    // when that style is no longer among the user's styles.
    if (!rewrite() || !m_currentStyleId)
        return {};
    for (const StyleItem &item : myStyles()) {
        if (item.id == *m_currentStyleId)
            return styleEntryMap(item, false);
    }
    return {};
}

bool RefinementPickerState::keepOriginalLocked() const
{
    // Both lists are searched because a style tapped on a catalogue tab may not be in the library
    // yet. The lock depends on the style's name, not its id, and is off while the style is found
    // in neither list.
    const std::optional<StyleItem> selected = refinement::findSelected(m_selectedStyleId, myStyles(), templates());
    return selected && isKeepOriginalStyle(selected->name);
}

QString RefinementPickerState::translateLabel() const
{
    // With the original kept, the segment is an offer to translate; otherwise it names the chosen
    // language, with the flag in front only when the language has no icon.
    if (originalActive())
        return l10nText("Translate", "ဘာသာပြန်မယ်", "refinement picker");
    const TargetLanguage language = TargetLanguage::fromCode(m_selectedLanguage);
    const QString name = language.icon() ? language.displayName() : language.flag() + QLatin1Char(' ') + language.displayName();
    return l10nText("to", "→") + QLatin1Char(' ') + name;
}

QString RefinementPickerState::submitLabel() const
{
    // submitLabel() and submitIcon() pass the same arguments to the same rule, so text and icon
    // belong to the same action. Keep the two calls alike.
    return refinement::submitButton(m_mode, m_selectedStyleId, m_currentStyleId, m_selectedLanguage, m_currentLanguage).label;
}

QString RefinementPickerState::submitIcon() const
{
    return refinement::submitButton(m_mode, m_selectedStyleId, m_currentStyleId, m_selectedLanguage, m_currentLanguage).icon;
}

void RefinementPickerState::selectTab(int index)
{
    // The chips are built again, so the index is checked against the categories as they are now,
    // which may be fewer than when the view drew them. Switching tabs leaves the selected style
    // alone.
    const QVariantList chips = tabs();
    if (index < 0 || index >= chips.size())
        return;
    const QVariantMap chip = chips.at(index).toMap();
    const QString kind = chip.value("kind").toString();
    m_tab = kind == QLatin1String("mine") ? RefinementTab::mine()
          : kind == QLatin1String("all")  ? RefinementTab::all()
                                          : RefinementTab::category(chip.value("id").toString());
    emit contentChanged();
}

void RefinementPickerState::tapStyle(const QString &id)
{
    if (!m_scope)
        return;
    // Read before the signals below go out, since a handler of theirs could switch the tab.
    const bool onCatalogue = !m_tab.isMine;
    std::optional<StyleItem> entry;
    // An id that is not on the current tab is ignored.
    for (const StyleItem &item : currentEntries()) {
        if (item.id == id)
            entry = item;
    }
    if (!entry)
        return;
    // Selected and announced before the library is touched, so the choice does not wait for the
    // add or depend on its success.
    m_selectedStyleId = id;
    emit contentChanged();
    emit selectionChanged();
    // The templates of the unified list are the library's.
    QSet<QString> libraryIds;
    // If the library holds templates t1 and t2 and a custom c1, the set is {t1, t2}. Tapping t2 on
    // a catalogue tab then only selects it, while tapping t3 selects it and adds it.
    for (const StyleItem &item : myStyles()) {
        if (!item.isCustom())
            libraryIds.insert(item.id);
    }
    if (refinement::addsToLibrary(*entry, onCatalogue, libraryIds))
        QCoro::connect(addToLibrary(id), this, [] {});
}

// The id is taken by value because the coroutine can outlive the caller's string.
QCoro::Task<> RefinementPickerState::addToLibrary(QString templateId)
{
    // The picker may be closed while the add is running. After the co_await members may be reached
    // only through this guard.
    QPointer<RefinementPickerState> self(this);
    try {
        // Runs before the first suspension, so the scope tapStyle() has just checked is still
        // there.
        QCoro::Task<> adding = m_scope->read(userStyleLibraryProvider).addStyle(templateId);
        co_await std::move(adding);
        if (self)
            emit self->savedToLibrary();
    } catch (...) {
        // The style stays selected and can still be submitted; the library is only a convenience here.
        logLine(QStringLiteral("RefinementPicker"), QStringLiteral("library add failed: ") + currentExceptionText());
    }
}

void RefinementPickerState::tapKeepOriginal()
{
    // The translate target is kept, so tapTranslate() can return to the language used before.
    m_selectedLanguage = kOriginal;
    emit selectionChanged();
}

bool RefinementPickerState::tapTranslate()
{
    // From "ORIGINAL" with target "ENGLISH", the first tap selects "ENGLISH" and returns false; a
    // second tap changes nothing and returns true.
    if (!originalActive())
        return true;
    m_selectedLanguage = m_translateTarget;
    emit selectionChanged();
    return false;
}

void RefinementPickerState::languagePicked(const QString &code)
{
    if (code.isEmpty())
        return;
    m_selectedLanguage = code;
    // The original must never become the target, or tapTranslate() would set it again and the
    // segment could not be switched on.
    if (code != kOriginal)
        m_translateTarget = code;
    emit selectionChanged();
}

void RefinementPickerState::customStyleCreated(const QString &id)
{
    if (id.isEmpty())
        return;
    // The id is not looked up first. If the library does not list the new style yet, its row
    // appears selected once the library reports the change.
    m_selectedStyleId = id;
    m_tab = RefinementTab::mine();
    emit contentChanged();
    emit selectionChanged();
}

QVariantMap RefinementPickerState::choices() const
{
    // Empty under the same condition that makes canSubmit() false, so an opener gets either a
    // style with a language or nothing.
    if (!m_selectedStyleId)
        return {};
    return QVariantMap{{"styleId", *m_selectedStyleId}, {"language", m_selectedLanguage}};
}

} // namespace corvella
