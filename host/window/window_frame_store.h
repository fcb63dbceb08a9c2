#pragma once

#include "host/window/window_frame.h"

#include <optional>

namespace corvella {

class Preferences;

// The main window's frame in the host's preferences, under the product's name.
class WindowFrameStore
{
public:
    explicit WindowFrameStore(Preferences &preferences);

    std::optional<SavedWindowFrame> load() const;
    void save(const SavedWindowFrame &frame);

private:
    Preferences &m_preferences;
};

} // namespace corvella
