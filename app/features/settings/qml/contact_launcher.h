#pragma once

#include <QString>
#include <QUrl>

#include <QCoroTask>

namespace corvella {

// How the contact options leave the app: opening an address outside it, and copying a text.
class ContactLauncher
{
public:
    virtual ~ContactLauncher() = default;
    // True when something was opened; may throw.
    virtual QCoro::Task<bool> launch(QUrl address) = 0;
    virtual QCoro::Task<> copy(QString text) = 0;
};

// The desktop: an address counts as opened only when the desktop has a program for its scheme and the opener
// started, so that a machine without a mail program gets the copied address instead of nothing.
class DesktopContactLauncher : public ContactLauncher
{
public:
    QCoro::Task<bool> launch(QUrl address) override;
    QCoro::Task<> copy(QString text) override;
};

} // namespace corvella
