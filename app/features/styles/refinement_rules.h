#pragma once

#include "core/models/style_item.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace corvella {

// Whether the refinement picker comes before a transcription or before a rewrite of a note's text.
enum class RefinementMode { rewrite, transcribe };

// One tab of the refinement picker: the user's styles, one catalogue category, or the whole catalogue.
struct RefinementTab
{
    std::optional<QString> categoryId;
    bool isMine = false;
    bool isAll = false;

    static RefinementTab mine() { return RefinementTab{std::nullopt, true, false}; }
    static RefinementTab all() { return RefinementTab{std::nullopt, false, true}; }
    static RefinementTab category(const QString &id) { return RefinementTab{id, false, false}; }

    bool operator==(const RefinementTab &) const = default;
};
size_t qHash(const RefinementTab &tab, size_t seed = 0);

namespace refinement {

// The entries of a tab: the user's styles most used first (equal counts by sort order), or the catalogue
// templates of the tab by sort order (the whole catalogue, library or not).
QList<StyleItem> itemsForTab(const RefinementTab &tab, const QList<StyleItem> &myStyles,
                             const QList<StyleTemplate> &templates, const QHash<QString, int> &usage);

// What the body of a tab shows: a spinner (a catalogue tab while the catalogue loads and nothing is there),
// the entries, or the empty state.
enum class TabBody { spinner, entries, empty };
TabBody tabBody(const RefinementTab &tab, bool catalogueLoading, bool hasEntries);

// The language the "Translate" segment switches to at first: English when the current language is none or
// the original, else the current language.
QString initialTranslateTarget(const QString &currentLanguage);

// The submit button: its label and icon ("sparkle", "translate", "refresh") for the mode and the choices.
struct SubmitButton
{
    QString label;
    QString icon;
};
SubmitButton submitButton(RefinementMode mode, const std::optional<QString> &selectedStyle,
                          const std::optional<QString> &currentStyle, const QString &selectedLanguage,
                          const QString &currentLanguage);

// The selected style's entry, looked up among the user's styles first, then the catalogue.
std::optional<StyleItem> findSelected(const std::optional<QString> &styleId, const QList<StyleItem> &myStyles,
                                      const QList<StyleTemplate> &templates);

// Whether a tap on an entry adds it to the library: only on a catalogue tab, for a template the library does
// not hold yet.
bool addsToLibrary(const StyleItem &entry, bool onCatalogueTab, const QSet<QString> &libraryIds);

} // namespace refinement

} // namespace corvella
