/*
 * Writes the first-run record to the keychain, one awaited write after another. ensure() leaves
 * early when the seen item is already set, and otherwise works through the items with
 * writeNoteLanguage() as one of its steps. The note language can also be written alone, and then a
 * failed write is thrown to the caller.
 */
#include "domain/settings/first_run/first_run.h"

#include "core/errors/error_helpers.h"
#include "keychain/keychain_store.h"
#include "logging/log.h"

namespace corvella {

namespace {

const QString kTrue = QStringLiteral("true");

} // namespace

FirstRun::FirstRun(KeychainStore &keychain, AppLanguage appLanguage, Clock now)
    : m_keychain(keychain)
    , m_appLanguage(std::move(appLanguage))
    , m_now(std::move(now))
{
}

QCoro::Task<void> FirstRun::ensure()
{
    try {
        auto readingSeen = m_keychain.read(QString::fromLatin1(kOnboardingSeenKey));
        const std::optional<QString> seen = co_await std::move(readingSeen);
        // Only the exact text "true" counts; a missing item or any other value leads to the whole
        // record being written.
        if (seen == kTrue)
            co_return;
        // Taken once, so the start and completion items hold the same time.
        const QString stamp = firstRunTimestampText(m_now ? m_now() : QDateTime::currentDateTime());
        auto writingStart = m_keychain.write(QString::fromLatin1(kOnboardingStartedAtKey), stamp);
        co_await std::move(writingStart);
        // A failed write in here throws into this try block, so the welcome, completion and seen
        // items stay unwritten.
        auto language = writeNoteLanguage();
        co_await std::move(language);
        // The sign-in screen offered the language already: the welcome dialog would ask again.
        auto writingWelcome = m_keychain.write(QString::fromLatin1(kLanguageWelcomeShownKey), kTrue);
        co_await std::move(writingWelcome);
        auto writingCompleted = m_keychain.write(QString::fromLatin1(kOnboardingCompletedAtKey), stamp);
        co_await std::move(writingCompleted);
        auto writingSeen = m_keychain.write(QString::fromLatin1(kOnboardingSeenKey), kTrue);
        co_await std::move(writingSeen);
    } catch (...) {
        logLine(QStringLiteral("FirstRun"),
                QStringLiteral("could not save first-run state: ") + safeErrorText(std::current_exception()));
    }
}

QCoro::Task<void> FirstRun::writeNoteLanguage()
{
    // Without a language callback "en" applies, which stores "ORIGINAL"; only the exact code "my"
    // stores "NONE".
    const QString language = m_appLanguage ? m_appLanguage() : QStringLiteral("en");
    auto writing = m_keychain.write(QString::fromLatin1(kOnboardingLanguageKey),
                              language == QLatin1String("my") ? QStringLiteral("NONE") : QStringLiteral("ORIGINAL"));
    co_await std::move(writing);
}

QString firstRunTimestampText(const QDateTime &time, int extraMicroseconds)
{
    QString text = time.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    // Padded to three digits: 7 turns ".381" into ".381007". Multiples of 1000, 0 included, add
    // nothing.
    if (extraMicroseconds % 1000 != 0)
        text += QStringLiteral("%1").arg(extraMicroseconds % 1000, 3, 10, QLatin1Char('0'));
    return text;
}

} // namespace corvella
