#pragma once

#include <QString>

#include <functional>
#include <optional>

class QQuickItem;

namespace corvella {

// How the text note reaches the writing styles: the style in use, its name in the style library, whether that
// name means "keep original", and the style picker. The writing styles install theirs; until then there is no
// style, the tile reads "Select Style" and a tap does nothing.
struct TextNoteStyleSeam
{
    std::function<std::optional<QString>()> styleId;
    std::function<std::optional<QString>(const QString &styleId)> styleName;
    std::function<bool(const QString &name)> isKeepOriginal;
    std::function<void(QQuickItem *context)> openPicker;
};

void setTextNoteStyleSeam(TextNoteStyleSeam seam);
const TextNoteStyleSeam &textNoteStyleSeam();

} // namespace corvella
