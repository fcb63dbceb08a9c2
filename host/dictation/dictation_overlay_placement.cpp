#include "host/dictation/dictation_overlay_placement.h"

namespace corvella {

std::optional<QRect> DictationOverlayPlacement::place(const std::optional<QRect> &anchor, bool card,
                                                      const QList<Screen> &screens, const QPoint &pointer,
                                                      std::optional<qsizetype> primary)
{
    const QSize size = card ? kCardSize : kPillSize;
    const QPoint reference = anchor ? QPoint(anchor->x() + anchor->width() / 2, anchor->y() + anchor->height() / 2) : pointer;
    const Screen *screen = nullptr;
    for (const Screen &candidate : screens) {
        if (candidate.frame.contains(reference)) {
            screen = &candidate;
            break;
        }
    }
    if (!screen && primary && *primary >= 0 && *primary < screens.size())
        screen = &screens[*primary];
    if (!screen)
        return std::nullopt;
    const QRect &visible = screen->available;
    const int visibleRight = visible.x() + visible.width();
    const int visibleBottom = visible.y() + visible.height();
    if (!anchor)
        return QRect(QPoint(visible.x() + (visible.width() - size.width()) / 2, visibleBottom - kBottomGap - size.height()), size);
    int x = reference.x() - size.width() / 2;
    if (x < visible.x())
        x = visible.x();
    // Applied last: on a screen narrower than the pill its right edge lines up with the screen's.
    if (x + size.width() > visibleRight)
        x = visibleRight - size.width();
    const int above = anchor->y() - kCaretGap - size.height();
    // Below the caret when it does not fit above; nothing keeps it on the screen then.
    const int y = above >= visible.y() ? above : anchor->y() + anchor->height() + kCaretGap;
    return QRect(QPoint(x, y), size);
}

} // namespace corvella
