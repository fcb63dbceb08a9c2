/*
 * Reads the onboarding items from the keychain and shapes them into profile columns, event
 * properties and a log line. read collects raw texts by position, and answersFrom puts them into
 * named fields; parsing waits until a method needs it, so an odd value never fails the read.
 * useCases feeds the log line, the columns and both events, and durationSeconds decides both the
 * reported duration and hasUnreadableTimes.
 */
#include "domain/profile/setup/onboarding_answers.h"

#include "core/l10n/app_localizations.h"
#include "domain/settings/first_run/first_run.h"
#include "keychain/keychain_store.h"
#include "logging/exception_text.h"
#include "logging/log.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

namespace corvella {

namespace {

// Empty text counts as unanswered wherever this is used, so it is never written over a column.
bool hasText(const std::optional<QString> &item)
{
    return item && !item->isEmpty();
}

QString itemOrNull(const std::optional<QString> &item)
{
    return item ? *item : QStringLiteral("null");
}

std::optional<QDateTime> isoTime(const std::optional<QString> &item)
{
    if (!item)
        return std::nullopt;
    // Accepts ISO times with or without milliseconds; other text gives an invalid time and so
    // none.
    const QDateTime time = QDateTime::fromString(*item, Qt::ISODateWithMs);
    return time.isValid() ? std::optional<QDateTime>(time) : std::nullopt;
}

// The items in the order they are read.
QStringList answerKeys()
{
    // The positions are a contract with answersFrom, which takes each field by index: a key added
    // or moved here needs the same change there.
    return {QString::fromLatin1(kOnboardingLanguageKey), QString::fromLatin1(kOnboardingUseCaseKey),
            QString::fromLatin1(kOnboardingStartedAtKey), QString::fromLatin1(kOnboardingCompletedAtKey),
            QString::fromLatin1(kOnboardingSkippedAtStepKey), QString::fromLatin1(kOnboardingSourceKey),
            QString::fromLatin1(kAppLocaleKeychainKey)};
}

QString readFailureLine()
{
    return QStringLiteral("Failed to read local storage: ") + currentExceptionText();
}

// Those read before a failure keep their values; the rest count as missing.
OnboardingAnswers answersFrom(const QList<std::optional<QString>> &values)
{
    OnboardingAnswers answers;
    // The list is short when a read failed. With two values read, indexes 2 to 6 give none instead
    // of running past the end.
    const auto at = [&](int index) { return index < values.size() ? values.at(index) : std::nullopt; };
    answers.language = at(0);
    answers.useCase = at(1);
    answers.startedAt = at(2);
    answers.completedAt = at(3);
    answers.skippedAtStep = at(4);
    answers.acquisitionSource = at(5);
    answers.appLocale = at(6);
    return answers;
}

} // namespace

QCoro::Task<OnboardingAnswers> OnboardingAnswers::read(KeychainStore &keychain)
{
    const QStringList keys = answerKeys();
    QList<std::optional<QString>> values;
    // The try surrounds the whole loop, so the first failure ends the reading and the values
    // gathered so far are still used.
    try {
        for (const QString &key : keys) {
            std::optional<QString> value = co_await keychain.read(key);
            values.append(std::move(value));
        }
    } catch (...) {
        corvella::logLine(QStringLiteral("Onboarding"), readFailureLine());
    }
    co_return answersFrom(values);
}

QStringList OnboardingAnswers::useCases() const
{
    if (!hasText(useCase))
        return {};
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(useCase->toUtf8(), &error);
    if (error.error != QJsonParseError::NoError) {
        // The document reader takes only lists and objects: a lone JSON value (a number, a quoted text) is
        // told from text that is no JSON at all by reading it as the one item of a list.
        const QJsonDocument wrapped = QJsonDocument::fromJson("[" + useCase->toUtf8() + "]", &error);
        // The text 42 fails alone but parses as [42], one item, so it is JSON without a list and
        // gives nothing. The text work fails both ways and becomes a use case. The text 1,2 wraps
        // to two items, so it too is kept as plain text.
        if (error.error == QJsonParseError::NoError && wrapped.array().size() == 1)
            return {};
        return {*useCase};
    }
    if (!document.isArray())
        return {};
    QStringList list;
    for (const QJsonValue &value : document.array()) {
        if (value.isString())
            list.append(value.toString());
    }
    return list;
}

QString OnboardingAnswers::logLine() const
{
    // One arg call with all the texts fills the places in a single pass, so a %1 inside an answer
    // is not replaced in turn.
    return QStringLiteral("use_cases=[%1], language=%2, started=%3, completed=%4, skipped=%5")
        .arg(useCases().join(QStringLiteral(", ")), itemOrNull(language), itemOrNull(startedAt),
             itemOrNull(completedAt), itemOrNull(skippedAtStep));
}

QJsonObject OnboardingAnswers::setupColumns(const Profile &profile) const
{
    QJsonObject columns;
    columns.insert(QStringLiteral("onboarding_completed"), true);
    // An empty choice is turned into none first, so that it falls back to the platform's locale
    // like a missing one.
    columns.insert(QStringLiteral("ui_locale"), resolveSupported(hasText(appLocale) ? appLocale : std::nullopt));
    if (hasText(language))
        columns.insert(QStringLiteral("default_language"), *language);
    const QStringList cases = useCases();
    // Left out when empty, so the update does not overwrite use cases the row already has with an
    // empty list.
    if (!cases.isEmpty())
        columns.insert(QStringLiteral("use_cases"), QJsonArray::fromStringList(cases));
    // A source already on the row wins over the one kept on this computer.
    if (hasText(acquisitionSource) && !profile.acquisitionSource)
        columns.insert(QStringLiteral("acquisition_source"), *acquisitionSource);
    return columns;
}

std::optional<qint64> OnboardingAnswers::durationSeconds() const
{
    const std::optional<QDateTime> start = isoTime(startedAt);
    const std::optional<QDateTime> end = isoTime(completedAt);
    if (!start || !end)
        return std::nullopt;
    // Whole seconds, cut towards zero also when the end comes first.
    return start->msecsTo(*end) / 1000;
}

bool OnboardingAnswers::hasUnreadableTimes() const
{
    // A missing time is not unreadable: onboarding that was never completed gives false here, and
    // its events still go out without a duration.
    return startedAt && completedAt && !durationSeconds();
}

QVariantMap OnboardingAnswers::backendEventProperties() const
{
    QVariantMap properties;
    const QStringList cases = useCases();
    if (!cases.isEmpty())
        properties.insert(QStringLiteral("use_cases"), cases);
    if (hasText(acquisitionSource))
        properties.insert(QStringLiteral("acquisition_source"), *acquisitionSource);
    const std::pair<const char *, const std::optional<QString> *> present[] = {
        {"language", &language}, {"skipped_at_step", &skippedAtStep}, {"started_at", &startedAt}, {"completed_at", &completedAt}};
    for (const auto &[name, item] : present) {
        // Tests presence, not text, unlike the source above: an item stored as empty text is still
        // reported as empty.
        if (*item)
            properties.insert(QString::fromLatin1(name), **item);
    }
    if (const std::optional<qint64> seconds = durationSeconds())
        properties.insert(QStringLiteral("duration_seconds"), *seconds);
    return properties;
}

QVariantMap OnboardingAnswers::clientEventProperties() const
{
    // The count is sent even when it is 0; the use cases themselves go only to the backend event.
    QVariantMap properties{{QStringLiteral("use_case_count"), useCases().size()}};
    if (hasText(acquisitionSource))
        properties.insert(QStringLiteral("acquisition_source"), *acquisitionSource);
    return properties;
}

} // namespace corvella
