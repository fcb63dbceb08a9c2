#pragma once

#include <QCoroTask>
#include <QObject>
#include <QQmlEngine>

#include <functional>
#include <optional>

namespace corvella {

// "Email is required", the address text, or empty when the field's text is a plausible address.
QString emailFieldValidation(const QString &text);

// The e-mail sheet: one address field and "Email me a code". It closes with the address once the code went
// out, or with nothing when dismissed.
class EmailSheetModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("opened by the login screen")
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(bool sending READ sending NOTIFY sendingChanged)
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)
    // The field's validation message: shown from the first send attempt on, then updated on every change.
    Q_PROPERTY(QString validation READ validation NOTIFY validationChanged)

public:
    // Sends a code to the trimmed address; completes with nothing on success or with the text to show.
    using OnSend = std::function<QCoro::Task<std::optional<QString>>(QString)>;

    EmailSheetModel(QString initialEmail, OnSend onSend, QObject *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    bool sending() const { return m_sending; }
    QString error() const { return m_error; }
    QString validation() const;
    bool closed() const { return m_closed; }
    const std::optional<QString> &result() const { return m_result; }

    Q_INVOKABLE void send();
    Q_INVOKABLE void dismiss();

signals:
    void textChanged();
    void sendingChanged();
    void errorChanged();
    void validationChanged();
    // Emitted once; result() then holds the address, or nothing when dismissed.
    void finished();

private:
    QCoro::Task<void> runSend(QString address);
    void finish(std::optional<QString> address);
    void setError(const QString &text);

    QString m_text;
    OnSend m_onSend;
    bool m_submitted = false;
    bool m_sending = false;
    QString m_error;
    bool m_closed = false;
    std::optional<QString> m_result;
};

} // namespace corvella
