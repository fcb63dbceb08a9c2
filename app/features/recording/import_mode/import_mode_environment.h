#pragma once

#include "core/services/app_config.h"
#include "features/recording/panel/take_settings.h"

#include <QString>

#include <QCoroTask>

#include <optional>

namespace corvella {

// What the recorder's import mode asks of the rest of the app: the guest's note limit, the choices a new
// import starts with, and the notes it opens once the server has accepted a file. The app implements it over
// its providers; tests answer from their own values.
class ImportModeEnvironment
{
public:
    virtual ~ImportModeEnvironment() = default;

    // The guest note limit when the signed-in guest has reached it.
    virtual std::optional<int> reachedGuestLimit() = 0;
    virtual AppConfig appConfig() = 0;
    virtual QString selectedLanguage() = 0;
    virtual std::optional<QString> selectedStyleId() = 0;
    virtual std::optional<QString> profileDefaultStyleId() = 0;
    // The style the user chose for new recordings; none without styles.
    virtual std::optional<CapturedStyle> captureStyle() = 0;
    virtual std::optional<QString> activeNoteId() = 0;
    // Reloads the notes list; started without waiting.
    virtual QCoro::Task<bool> refreshNotes() = 0;
    virtual void openRoute(QString route) = 0;
};

} // namespace corvella
