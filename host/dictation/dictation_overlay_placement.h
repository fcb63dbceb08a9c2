#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

namespace corvella {

// Where the dictation overlay goes, worked out from the screens alone so that it can be checked without any.
// Everything is in the desktop's coordinates, y down.
struct DictationOverlayPlacement
{
    struct Screen
    {
        // The whole screen, and the part of it that windows may use (without panels and docks).
        QRect frame;
        QRect available;
    };

    static constexpr QSize kPillSize{720, 64};
    static constexpr QSize kCardSize{420, 190};
    // Between the caret and the pill.
    static constexpr int kCaretGap = 4;
    // Between the bottom of the screen and the pill or card without a caret.
    static constexpr int kBottomGap = 28;

    // The overlay's frame: at the caret when there is one (above it when the pill fits there, else below it),
    // else centred low on the screen that holds the pointer. The screen is the first that holds the reference
    // point, else the primary one; nothing without any screen.
    static std::optional<QRect> place(const std::optional<QRect> &anchor, bool card, const QList<Screen> &screens,
                                      const QPoint &pointer, std::optional<qsizetype> primary);
};

} // namespace corvella
