/*
 * Supplies the default import mode, which does no more than flip one flag and tell the panel about
 * it through signals.
 */
#include "features/recording/panel/panel_import_mode.h"

#include "providers/provider_scope.h"

namespace corvella {

PanelImportMode::~PanelImportMode() = default;

namespace {

// The card opens and closes, and nothing is ever imported from it.
class CardOnlyImportMode final : public PanelImportMode
{
public:
    using PanelImportMode::PanelImportMode;

    bool importMode() const override { return m_importMode; }
    void enterImportMode() override { show(true); }
    void exitImportMode() override { show(false); }
    void startTranscription() override {}
    void openAcceptedImportNote(const QString &) override {}
    const std::optional<QString> &openedImportNoteId() const override { return m_none; }
    void forgetOpenedImportNote() override {}

private:
    void show(bool shown)
    {
        // Repeated calls stay silent, so listeners hear one pair of signals per real change.
        if (m_importMode == shown)
            return;
        m_importMode = shown;
        // The flag is already set when the signals go out, because the panel reads importMode()
        // back while handling them. Expansion goes first, so the panel can announce both changes
        // together.
        emit expansionRequested(shown);
        emit changed();
    }

    bool m_importMode = false;
    const std::optional<QString> m_none;
};

} // namespace

std::unique_ptr<PanelImportMode> makeCardOnlyImportMode()
{
    return std::make_unique<CardOnlyImportMode>();
}

const Provider<PanelImportMode> panelImportModeProvider{"panelImportModeProvider",
    [](ProviderScope &) { return makeCardOnlyImportMode(); }};

} // namespace corvella
