#pragma once

#include "core/services/app_config.h"
#include "features/recording/panel/take_settings.h"

#include <QString>

#include <QCoroTask>

#include <optional>

namespace corvella {

// What import mode reads of the app and asks of it: the guest limit, the configuration, the chosen language and
// style, the note open now, the notes list and the router.
class ImportModeContext
{
public:
    virtual ~ImportModeContext() = default;

    // The guest note limit when the signed-in guest has reached it.
    virtual std::optional<int> reachedGuestLimit() const = 0;
    virtual AppConfig appConfig() const = 0;
    virtual QString selectedLanguage() const = 0;
    virtual std::optional<QString> selectedStyleId() const = 0;
    virtual std::optional<QString> profileDefaultStyleId() const = 0;
    // The style the user chose for new recordings; none without styles.
    virtual std::optional<CapturedStyle> captureStyle() const = 0;
    virtual std::optional<QString> activeNoteId() const = 0;
    // Reloads the notes list; import mode starts it without waiting.
    virtual QCoro::Task<bool> refreshNotes() = 0;
    virtual void openRoute(QString route) = 0;
};

} // namespace corvella
