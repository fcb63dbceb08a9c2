#pragma once

#include <QList>
#include <QRect>
#include <QString>

#include <optional>

namespace corvella {

// A frame the window was left with, and the screen it was on.
struct SavedWindowFrame
{
    QRect frame;
    QString screen;
};

// A screen as the frame rule sees it.
struct WindowScreen
{
    QString name;
    QRect available;
};

// Where the main window opens: where it was left, else nine tenths of its screen's free area (of 1440 × 900
// without a screen), at most 1200 × 800, centred on that area.
class WindowFrame
{
public:
    static constexpr int maxWidth = 1200;
    static constexpr int maxHeight = 800;
    static constexpr int minWidth = 420;
    static constexpr int minHeight = 640;

    static QRect first(const std::optional<QRect> &available);
    // The saved frame when its screen is still connected and it still meets that screen; on a desktop that
    // does not let programs place their windows (Wayland) only its size, centred as a first frame is.
    static QRect restored(const std::optional<SavedWindowFrame> &saved, const QList<WindowScreen> &screens,
                          bool sizeOnly);
};

} // namespace corvella
