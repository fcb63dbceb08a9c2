/*
 * Asks the backend for a practice set and turns whatever happens after the online check into
 * either a made set or nothing. The work runs against the StudySetSteps interface, and
 * makeStudySet supplies the app's own implementation of it. After a reply the note's lists reload
 * first, then the set is parsed, then the event is tracked. Failures of the request and of the
 * parsing meet in one handler, which keeps the exception for the log and the toast.
 */
#include "features/study/study_set_making.h"

#include "features/study/app_study_set_steps.h"

#include "core/api/api_records.h"
#include "core/l10n/app_localizations.h"
#include "core/l10n/current_app_locale.h"
#include "domain/study/models/study_request_id.h"
#include "core/errors/error_helpers.h"
#include "logging/log.h"

namespace corvella {

namespace {

const QString kMakingTag = QStringLiteral("studySet");

// Rethrows the stored exception to find its type. Only a StudySetException with the code
// "too_short" has its own text; other codes and other exceptions fall through to the general one.
QString studySetFailureText(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const StudySetException &error) {
        if (error.code() == QLatin1String("too_short"))
            return l10nText(QStringLiteral("There isn’t enough in this note to practise from yet."),
                            QStringLiteral("ဤမှတ်စုတွင် လေ့ကျင့်ရန် အကြောင်းအရာ မလုံလောက်သေးပါ။"));
    } catch (...) {
    }
    return l10nText(QStringLiteral("Couldn't make your set. Try again."),
                    QStringLiteral("အစုံကို မပြုလုပ်နိုင်ခဲ့ပါ။ ထပ်စမ်းကြည့်ပါ။"));
}

} // namespace

QString studyKindTitle(StudyKind kind)
{
    return kind == StudyKind::Flashcards ? l10nText(QStringLiteral("Flashcards"), QStringLiteral("မှတ်ဉာဏ်ကတ်"))
                                         : l10nText(QStringLiteral("Quiz"), QStringLiteral("ဉာဏ်စမ်း"));
}

QString studySetLocale()
{
    // Matches by prefix, so a locale such as "my_MM" also gives "my"; with no locale set the empty
    // string falls to "en".
    return currentAppLocale().value_or(QString()).startsWith(QLatin1String("my")) ? QStringLiteral("my")
                                                                                  : QStringLiteral("en");
}

QCoro::Task<std::optional<MadeStudySet>> runStudySetMaking(std::shared_ptr<StudySetSteps> steps, StudyKind kind,
                                                           QString noteId)
{
    // No toast here: requireOnline has already shown its notice when it answers false.
    if (!steps->requireOnline())
        co_return std::nullopt;
    const QString kindName = studyKindName(kind);
    std::exception_ptr failure;
    try {
        auto asking = steps->studySet(kindName, studySetLocale(), noteId, newStudyRequestId(), studyKindTitle(kind));
        const QJsonObject reply = co_await std::move(asking);
        // The conversation exists from here on, readable set or not: the note's lists show it.
        steps->reloadNoteLists(noteId);
        const std::optional<PracticeSet> set = PracticeSet::tryParse(reply.value(QStringLiteral("practice")));
        // Thrown inside the try so that a reply without a readable set takes the same path as a
        // failed request, ending in the log and the general toast.
        if (!set)
            throw StudySetException(QStringLiteral("failed"), 200);
        steps->track(QStringLiteral("study_set_made"), {{QStringLiteral("kind"), kindName}});
        co_return MadeStudySet{reply.value(QStringLiteral("sessionId")).toString(), *set};
    } catch (...) {
        failure = std::current_exception();
    }
    // Logged before the page is checked, so a failure leaves a trace even when nobody is there to
    // see the toast.
    logLine(kMakingTag, QStringLiteral("making a set failed: ") + safeErrorText(failure));
    if (steps->pageExists())
        steps->showError(studySetFailureText(failure));
    co_return std::nullopt;
}

QCoro::Task<std::optional<MadeStudySet>> makeStudySet(QPointer<QQuickItem> context, QPointer<ProviderScope> scope,
                                                      StudyKind kind, QString noteId)
{
    // The coroutine takes the shared pointer by value, so its frame keeps the steps alive across
    // the wait for the backend.
    auto making = runStudySetMaking(std::make_shared<AppStudySetSteps>(std::move(context), std::move(scope)), kind,
                                    std::move(noteId));
    co_return co_await std::move(making);
}

} // namespace corvella
