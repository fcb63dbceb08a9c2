/*
 * Holds the state of the e-mail sheet from typing to closing. send() validates the text and starts
 * runSend, which awaits the injected OnSend and either finishes with the address or shows the
 * failure and allows another try. Closing is final: finish() stores the result and emits finished,
 * and later sends or dismissals do nothing.
 */
#include "features/auth/qml/email_sheet_model.h"

#include "core/errors/error_helpers.h"
#include "core/l10n/app_localizations.h"
#include "logging/exception_text.h"
#include "logging/log.h"

#include <QPointer>

namespace corvella {

QString emailFieldValidation(const QString &text)
{
    // Trimmed first, so a field of spaces counts as empty. send() trims in the same way, so the
    // address checked is the address sent.
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return l10nText(QStringLiteral("Email is required"), QStringLiteral("အီးမေးလ် ထည့်ဖို့ လိုပါတယ်"));
    if (!isPlausibleEmail(trimmed))
        return l10nText(QStringLiteral("That email address doesn't look right. Check it and try again."),
                        QStringLiteral("ဒီအီးမေးလ်လိပ်စာ မှားနေပုံရပါတယ်။ စစ်ပြီး ထပ်ကြိုးစားပါ။"));
    return QString();
}

EmailSheetModel::EmailSheetModel(QString initialEmail, OnSend onSend, QObject *parent)
    : QObject(parent)
    , m_text(std::move(initialEmail))
    , m_onSend(std::move(onSend))
{
}

void EmailSheetModel::setText(const QString &text)
{
    if (m_text == text)
        return;
    m_text = text;
    emit textChanged();
    // An edit removes the failure left by the previous attempt.
    setError(QString());
    if (m_submitted)
        emit validationChanged();
}

QString EmailSheetModel::validation() const
{
    return m_submitted ? emailFieldValidation(m_text) : QString();
}

void EmailSheetModel::send()
{
    if (m_sending || m_closed)
        return;
    // Validation appears with the first attempt; from then on setText announces its changes.
    const bool first = !m_submitted;
    m_submitted = true;
    if (first)
        emit validationChanged();
    if (!emailFieldValidation(m_text).isEmpty())
        return;
    m_sending = true;
    emit sendingChanged();
    setError(QString());
    runSend(m_text.trimmed());
}

QCoro::Task<void> EmailSheetModel::runSend(QString address)
{
    // The sheet can be deleted while the send is awaited.
    QPointer<EmailSheetModel> self(this);
    std::optional<QString> failure;
    try {
        auto task = m_onSend(address);
        failure = co_await std::move(task);
    } catch (...) {
        logLine(QStringLiteral("Login"), QStringLiteral("sending a code failed: ") + currentExceptionText());
        failure = l10nText(QStringLiteral("Something went wrong. Please try again."),
                           QStringLiteral("တစ်ခုခု မှားယွင်းသွားပါတယ်။ ထပ်ကြိုးစားကြည့်ပါ။"));
    }
    // The pointer is tested before the member is read. A dismissal during the send wins: the
    // outcome is dropped and the result stays empty.
    if (!self || m_closed)
        co_return;
    if (!failure) {
        finish(address);
        co_return;
    }
    m_sending = false;
    emit sendingChanged();
    setError(*failure);
}

void EmailSheetModel::dismiss()
{
    // Keeps a dismissal after success from overwriting the address or emitting finished again.
    if (!m_closed)
        finish(std::nullopt);
}

void EmailSheetModel::finish(std::optional<QString> address)
{
    // State is stored before the signal, since a listener may read closed() or result()
    // immediately.
    m_closed = true;
    m_result = std::move(address);
    emit finished();
}

void EmailSheetModel::setError(const QString &text)
{
    if (m_error == text)
        return;
    m_error = text;
    emit errorChanged();
}

} // namespace corvella
