/*
 * Keeps the text size chosen on this device as one option, from which the name and the factor are
 * worked out on each read. The three properties share one signal, so bound views refresh them
 * together. Medium stands until a stored option has been read.
 */
#pragma once

#include "keychain/keychain_store.h"
#include "providers/provider_scope.h"
#include "domain/settings/providers/text_scale_options.h"

#include <QCoroTask>
#include <QObject>

namespace corvella {

using TextScaleOption = TextScaleOptions::Option;

// The factor that multiplies every text size of the app.
double textScaleFactor(TextScaleOption option);
// The option whose name equals the text exactly; medium for anything else.
TextScaleOption textScaleOptionFromName(const QString &name);
QString textScaleOptionName(TextScaleOption option);

class TextScaleNotifier : public QObject
{
    Q_OBJECT
    Q_PROPERTY(corvella::TextScaleOptions::Option option READ option NOTIFY stateChanged)
    Q_PROPERTY(QString optionName READ optionName NOTIFY stateChanged)
    Q_PROPERTY(double factor READ factor NOTIFY stateChanged)
public:
    static constexpr const char *keychainKey = "text_scale";

    explicit TextScaleNotifier(KeychainStore &keychain, QObject *parent = nullptr);

    TextScaleOption option() const { return m_option; }
    QString optionName() const { return textScaleOptionName(m_option); }
    double factor() const { return textScaleFactor(m_option); }

    // The option changes at once; a failed keychain write reaches the caller and the new option
    // stays for this run.
    QCoro::Task<void> set(TextScaleOption option);
    // For views: an unknown name selects medium, and a failed write is logged.
    Q_INVOKABLE void choose(const QString &optionName);

signals:
    void stateChanged();

private:
    QCoro::Task<void> load();

    KeychainStore &m_keychain;
    TextScaleOption m_option = TextScaleOptions::medium;
};

extern const Provider<TextScaleNotifier> textScaleProvider;

} // namespace corvella
