#pragma once

#include <QCoroTask>
#include <QString>

#include <optional>
#include <stdexcept>

namespace corvella {

// A failure reported by the platform's secret store (locked, unavailable, refused). Callers decide what a
// platform error means for them from the code ("locked": the keyring stayed locked, so what it holds could not
// be read); the message says why, in a form fit for logs (it never holds an item's value). Other exceptions
// are not platform errors.
class KeychainPlatformError : public std::runtime_error
{
public:
    KeychainPlatformError(QString code, const QString &message)
        : std::runtime_error(message.toStdString())
        , m_code(std::move(code))
    {
    }
    const QString &code() const { return m_code; }

private:
    QString m_code;
};

// The app's one keychain: text items filed under the app's bundle identifier as account name.
class KeychainStore
{
public:
    virtual ~KeychainStore();

    // The item's text, or nothing when there is no such item.
    virtual QCoro::Task<std::optional<QString>> read(QString key) = 0;
    virtual QCoro::Task<void> write(QString key, QString value) = 0;
    // Removing a missing item is not an error.
    virtual QCoro::Task<void> remove(QString key) = 0;
    // Removes every item of this app, never the user's other items.
    virtual QCoro::Task<void> removeAll() = 0;
};

} // namespace corvella
