#pragma once

#include "providers/provider_scope.h"

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <optional>

namespace corvella {

// Asks the user for the picture that becomes their profile photo. This one has no dialog and throws; the app
// puts the desktop's picture dialog in its place.
class ProfilePhotoPicker : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // The chosen file's path, none when the user cancelled; throws when no dialog can open.
    virtual QCoro::Task<std::optional<QString>> pick();
};

extern const Provider<ProfilePhotoPicker> profilePhotoPickerProvider;

} // namespace corvella
