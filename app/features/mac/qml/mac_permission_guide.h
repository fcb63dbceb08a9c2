#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QString>

#include <QCoroTask>

namespace corvella {

// Opens the guide that walks the user through letting this app type for them (MacPermissionGuide.qml). At
// most one guide is on screen in the whole process: a request while one shows does nothing.
class MacPermissionGuide
{
public:
    // Shows the guide over context and completes when it has closed; at once when one is already up or there
    // is nothing to show it over.
    static QCoro::Task<> showAccessibility(QPointer<QQuickItem> context);
    static bool onScreen();
    // The name the user finds in the desktop's list of apps: the application's display name, else the app's.
    static QString appName();
};

} // namespace corvella
