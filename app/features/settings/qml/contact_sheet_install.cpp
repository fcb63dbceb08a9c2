/*
 * Overrides contactSheetBodyProvider in the given scope with a body that names the settings' QML
 * component, so code reading that provider gets the settings' options through the ContactSheetBody
 * interface alone.
 */
#include "features/settings/qml/contact_sheet_install.h"

#include "core/widgets/app_update/contact_sheet_body.h"
#include "providers/provider_scope.h"

namespace corvella {

namespace {

class SettingsContactSheetBody : public ContactSheetBody
{
public:
    QUrl component() const override
    {
        return QUrl(QStringLiteral("qrc:/qt/qml/Corvella/Settings/ContactSheetBody.qml"));
    }
};

} // namespace

void installContactSheet(ProviderScope &scope)
{
    scope.overrideWith(contactSheetBodyProvider, [](ProviderScope &) -> std::unique_ptr<ContactSheetBody> {
        return std::make_unique<SettingsContactSheetBody>();
    });
}

} // namespace corvella
