#pragma once

#include "host/platform/settings_pages.h"

#include <QList>

namespace corvella {

// Remembers the pages asked for; opens them when told to.
class FakeSettingsPages final : public SettingsPages
{
public:
    QList<SettingsPage> opened;
    bool opens = true;

    bool open(SettingsPage page) override
    {
        opened.append(page);
        return opens;
    }
};

} // namespace corvella
