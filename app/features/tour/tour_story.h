#pragma once

#include <QString>

#include <optional>

namespace corvella {

class AppLocalizations;

// The tour's stories in the order they are told; a story's position in this order is its index everywhere.
enum class TourStory { record, add, ask, translate, map };

inline constexpr int kTourStoryCount = 5;

// The story's name as analytics records it ("record", "add", ...).
QString tourStoryName(TourStory story);
TourStory tourStoryAt(int index);

// What the tour shows of one story in the app language: the chip's label, the title, the sentence and the
// Try it button's label. The icon (of the chip and of the button) is a name under the tour's icons.
struct TourStoryTexts
{
    QString chipLabel;
    QString title;
    QString text;
    QString actionLabel;
    QString icon;
};

TourStoryTexts tourStoryTexts(const AppLocalizations &l10n, TourStory story);

// The story to open on from the stored index: anything out of range is brought back to the nearest end, and
// nothing stored starts at the first story.
int tourStoryFromStored(std::optional<qint64> stored);

// The entry point as analytics records it: links may carry any text, so only "home" stays; everything else,
// the settings tile's "more" included, counts as "more".
QString tourEntryPoint(const QString &from);

} // namespace corvella
