#pragma once

#include "features/recording/import_mode/import_mode_environment.h"

namespace corvella {

// An app with nothing chosen: no language, no styles, no open note, the built-in configuration, and a note
// limit only when the test sets one. The notes list refreshes as nothing, and no route opens.
class QuietImportModeEnvironment final : public ImportModeEnvironment
{
public:
    std::optional<int> reachedLimit;

    std::optional<int> reachedGuestLimit() override { return reachedLimit; }
    AppConfig appConfig() override { return AppConfig{}; }
    QString selectedLanguage() override { return {}; }
    std::optional<QString> selectedStyleId() override { return std::nullopt; }
    std::optional<QString> profileDefaultStyleId() override { return std::nullopt; }
    std::optional<CapturedStyle> captureStyle() override { return std::nullopt; }
    std::optional<QString> activeNoteId() override { return std::nullopt; }
    QCoro::Task<bool> refreshNotes() override { co_return false; }
    void openRoute(QString) override { }
};

} // namespace corvella
