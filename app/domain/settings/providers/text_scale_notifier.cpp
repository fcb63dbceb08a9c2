/*
 * Maps text size options to factors and names, and keeps the chosen option in step with the
 * keychain. The option is stored by its enum key, so renaming a key makes stored choices of it
 * fall back to medium. Reading starts at creation; set() changes the state first and writes
 * afterwards.
 */
#include "domain/settings/providers/text_scale_notifier.h"

#include "core/providers/platform_providers.h"
#include "domain/settings/providers/read_setting.h"
#include "logging/exception_text.h"
#include "logging/log.h"

#include <QMetaEnum>
#include <QPointer>

namespace corvella {

const Provider<TextScaleNotifier> textScaleProvider{"textScaleProvider", [](ProviderScope &scope) {
    return std::make_unique<TextScaleNotifier>(scope.read(keychainStoreProvider));
}};

double textScaleFactor(TextScaleOption option)
{
    switch (option) {
    case TextScaleOptions::small:
        return 0.85;
    case TextScaleOptions::medium:
        return 1.0;
    case TextScaleOptions::large:
        return 1.15;
    case TextScaleOptions::xl:
        return 1.3;
    case TextScaleOptions::xxl:
        return 1.5;
    }
    // Reached only by a value outside the enum, which gets the normal size.
    return 1.0;
}

TextScaleOption textScaleOptionFromName(const QString &name)
{
    bool ok = false;
    const int value = QMetaEnum::fromType<TextScaleOption>().keyToValue(name.toLatin1().constData(), &ok);
    // keyToValue accepts more than plain keys, so the value is turned back into its name and
    // compared. A scoped spelling of large would come back as plain "large", differ from the text
    // and give medium.
    if (!ok || textScaleOptionName(TextScaleOption(value)) != name)
        return TextScaleOptions::medium;
    return TextScaleOption(value);
}

QString textScaleOptionName(TextScaleOption option)
{
    return QString::fromLatin1(QMetaEnum::fromType<TextScaleOption>().valueToKey(option));
}

TextScaleNotifier::TextScaleNotifier(KeychainStore &keychain, QObject *parent)
    : QObject(parent)
    , m_keychain(keychain)
{
    load();
}

QCoro::Task<void> TextScaleNotifier::load()
{
    QPointer<TextScaleNotifier> self(this);
    try {
        const std::optional<QString> stored = co_await readSetting(m_keychain, QString::fromLatin1(keychainKey));
        // The notifier may be gone after the wait, so self is tested before a member is touched.
        // With nothing stored the option stays as it is and no signal is sent.
        if (self && stored) {
            m_option = textScaleOptionFromName(*stored);
            emit stateChanged();
        }
    } catch (...) {
        logLine(QStringLiteral("Settings"), QStringLiteral("text_scale load failed: ") + currentExceptionText());
    }
}

QCoro::Task<void> TextScaleNotifier::set(TextScaleOption option)
{
    m_option = option;
    emit stateChanged();
    co_await m_keychain.write(QString::fromLatin1(keychainKey), textScaleOptionName(option));
}

void TextScaleNotifier::choose(const QString &optionName)
{
    // The name is resolved before the coroutine starts, and the arguments live in its frame, so
    // the caller's string need not outlast the call.
    [](QPointer<TextScaleNotifier> self, TextScaleOption option) -> QCoro::Task<void> {
        try {
            co_await self->set(option);
        } catch (...) {
            logLine(QStringLiteral("Settings"), QStringLiteral("text_scale not saved: ") + currentExceptionText());
        }
    }(this, textScaleOptionFromName(optionName));
}

} // namespace corvella
