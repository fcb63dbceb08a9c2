#pragma once

#include "features/recording/mic_prime/mic_permission.h"
#include "keychain/keychain_store.h"
#include "features/recording/mic_prime/mic_privacy_prime_texts.h"

#include <QObject>
#include <QQmlEngine>
#include <QQmlParserStatus>

#include <QCoroTask>

namespace corvella {

// The privacy sheet's gate for a view that opens the microphone: maybeShow answers whether the microphone
// may start, asking the view to show MicPrivacyPrimeSheet (sheetWanted) when the sheet is due and waiting
// for answerSheet. A gate destroyed while the sheet is up answers false. In QML the gate takes the
// permission and the keychain from the app's providers; C++ gives them.
//
// QML: `MicPrivacyPrimeGate { onSheetWanted: ...show the sheet..., then answerSheet(accepted) }`
class MicPrivacyPrimeGate : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
public:
    explicit MicPrivacyPrimeGate(QObject *parent = nullptr);
    MicPrivacyPrimeGate(MicPermission *permission, KeychainStore *keychain, QObject *parent = nullptr);

    void classBegin() override {}
    void componentComplete() override;

    QCoro::Task<bool> maybeShow();
    // maybeShow for views: decided follows with the answer.
    Q_INVOKABLE void request();
    // The sheet closed: accepted when Continue was pressed.
    Q_INVOKABLE void answerSheet(bool accepted);

signals:
    void sheetWanted();
    void sheetAnswered();
    void decided(bool mayStart);

private:
    QCoro::Task<bool> showSheet();

    MicPermission *m_permission = nullptr;
    KeychainStore *m_keychain = nullptr;
    bool m_answer = false;
    bool m_answered = false;
};

} // namespace corvella
