/*
 * Offers the retention values as rows, takes a pick through an optional confirmation and a save,
 * and reports the result. pick starts runRetentionPick, which may wait twice: on confirmAnswered
 * and on the save. Rows are computed on each read from the services and m_savingValue, so
 * rowsChanged has to follow whatever alters them. The coroutine keeps the services and the notice
 * target in locals and rechecks the sheet after each wait, because the sheet may close or be
 * destroyed meanwhile.
 */
#include "features/settings/qml/keep_recordings_sheet_state.h"

#include "core/l10n/app_localizations.h"
#include "core/l10n/current_app_locale.h"
#include "domain/settings/privacy/data_privacy.h"
#include "domain/settings/privacy/retention_settings.h"

#include <QCoroSignal>
#include <QVariantMap>

namespace corvella {

namespace {

// Three cases by sign: a negative value has no second line, a positive one is a number of days,
// and zero deletes right after transcription. sweepOn decides whether the text speaks of
// recordings already there: for 30 days it warns about them while the sweep is on, and says timed
// deletion is paused while it is off.
QString choiceSubtitle(const AppLocalizations &l10n, qint64 value, bool sweepOn)
{
    if (value < 0)
        return {};
    if (value > 0) {
        if (!sweepOn)
            return l10n.text(QStringLiteral("Timed deletion is paused right now, so your recordings are kept."),
                             QStringLiteral("အချိန်သတ်မှတ်ပြီး ဖျက်တာကို အခု ရပ်ထားလို့ အသံသွင်းချက်တွေကို သိမ်းထားဆဲပါ။"));
        return l10n.text(QStringLiteral("Audio older than %1 days is deleted for good, including recordings you already have. "
                                        "Transcripts stay."),
                         QStringLiteral("%1 ရက်ထက် ကြာတဲ့ အသံဖိုင်တွေကို အပြီးတိုင် ဖျက်ပါမယ်၊ အခု ရှိပြီးသားတွေလည်း ပါပါတယ်။ "
                                        "စာသားတွေကတော့ ကျန်ပါတယ်။"))
            .arg(value);
    }
    if (sweepOn)
        return l10n.text(QStringLiteral("Each recording is deleted as soon as it's transcribed, and the ones you already have go "
                                        "tonight. This can't be undone."),
                         QStringLiteral("အသံသွင်းချက်တိုင်းကို စာသားပြောင်းပြီးတာနဲ့ ချက်ချင်း ဖျက်ပါမယ်။ အခု ရှိပြီးသားတွေကို ဒီည "
                                        "ဖျက်ပါမယ်။ ပြန်ယူလို့ မရပါဘူး။"));
    return l10n.text(QStringLiteral("Each new recording is deleted as soon as it's transcribed. This can't be undone."),
                     QStringLiteral("အသံသွင်းချက် အသစ်တိုင်းကို စာသားပြောင်းပြီးတာနဲ့ ချက်ချင်း ဖျက်ပါမယ်။ ပြန်ယူလို့ မရပါဘူး။"));
}

QString couldNotSave()
{
    return l10nText(QStringLiteral("Couldn't save. Check your connection and try again."),
                    QStringLiteral("သိမ်းလို့ မရပါ။ လိုင်းစစ်ပြီး ထပ်ကြိုးစားပါ။"), "keep recordings sheet");
}

} // namespace

KeepRecordingsSheetState::KeepRecordingsSheetState(QObject *parent)
    : QObject(parent)
{
    connect(CurrentAppLocaleSignal::instance(), &CurrentAppLocaleSignal::changed, this, &KeepRecordingsSheetState::rowsChanged);
}

KeepRecordingsSheetState::~KeepRecordingsSheetState()
{
    // A pick waiting on the confirmation ends as if it were refused, and sees that the sheet is gone.
    m_shown = false;
    // The coroutine's QPointer is cleared only in ~QObject, so it is still set if this signal
    // resumes the pick; the refusal and m_shown are what stop it.
    if (m_confirming) {
        m_confirming = false;
        emit confirmAnswered(false);
    }
}

void KeepRecordingsSheetState::setServices(std::shared_ptr<RetentionServices> services)
{
    m_services = std::move(services);
    emit rowsChanged();
}

void KeepRecordingsSheetState::componentComplete()
{
    if (!m_services)
        setServices(appRetentionServices(this));
}

void KeepRecordingsSheetState::setNoticeTarget(QObject *target)
{
    if (target == m_noticeTarget)
        return;
    m_noticeTarget = target;
    emit noticeTargetChanged();
}

QVariantList KeepRecordingsSheetState::rows() const
{
    QVariantList rows;
    if (!m_services)
        return rows;
    const AppLocalizations &l10n = l10nForCurrentLocale();
    const std::optional<qint64> current = m_services->currentDays();
    const bool sweepOn = m_services->sweepOn();
    // The row being saved is shown as selected before the save has succeeded. With 30 stored and 7
    // being saved, 7 is selected and marked as saving; if the save fails, m_savingValue is reset
    // and 30 is selected again.
    const qint64 shown = m_savingValue.value_or(normalisedRetention(current));
    for (const qint64 value : retentionChoicesFor(current, sweepOn)) {
        rows << QVariantMap{
            {QStringLiteral("value"), value},
            {QStringLiteral("label"), retentionLabel(l10n, value)},
            {QStringLiteral("subtitle"), choiceSubtitle(l10n, value, sweepOn)},
            {QStringLiteral("danger"), value == 0},
            {QStringLiteral("badge"), value < 0 ? l10n.text(QStringLiteral("Default"), QStringLiteral("ပုံမှန်"), "keep recordings sheet") : QString()},
            {QStringLiteral("selected"), value == shown},
            {QStringLiteral("savingHere"), m_savingValue == value},
        };
    }
    return rows;
}

void KeepRecordingsSheetState::pick(qint64 value)
{
    // saving() is not true yet while the question is open, so m_confirming has to be checked as
    // well.
    if (saving() || m_confirming || !m_services)
        return;
    runRetentionPick(QPointer<KeepRecordingsSheetState>(this), value);
}

void KeepRecordingsSheetState::answerConfirm(bool confirmed)
{
    // One answer per question: the waiting pick takes the first.
    if (!m_confirming)
        return;
    m_confirming = false;
    emit confirmAnswered(confirmed);
}

void KeepRecordingsSheetState::dismissed()
{
    // Set before the answer, because the answer can resume the waiting pick, which looks at
    // m_shown.
    m_shown = false;
    answerConfirm(false);
}

void KeepRecordingsSheetState::sendNotice(QPointer<QObject> target, const QString &text)
{
    // Called by name, so the target can be any object with a showNotice that takes a QVariant, as
    // a QML function does.
    if (target)
        QMetaObject::invokeMethod(target, "showNotice", Q_ARG(QVariant, QVariant(text)));
}

QCoro::Task<> runRetentionPick(QPointer<KeepRecordingsSheetState> sheet, qint64 value)
{
    const std::shared_ptr<RetentionServices> services = sheet->m_services;
    const std::optional<qint64> current = services->currentDays();
    const bool sweepOn = services->sweepOn();
    // Picking the value in force closes the sheet without a confirmation, a save or a notice.
    if (value == normalisedRetention(current)) {
        emit sheet->closeRequested(value);
        co_return;
    }
    if (retentionDeletesSooner(current, value)) {
        const AppLocalizations &l10n = l10nForCurrentLocale();
        // Both the flag and the waiter come before the question: answerConfirm drops an answer
        // while m_confirming is false, and a handler may answer from inside confirmRequested.
        sheet->m_confirming = true;
        auto answered = qCoro(sheet.data(), &KeepRecordingsSheetState::confirmAnswered);
        emit sheet->confirmRequested(l10n.text(QStringLiteral("Delete recordings?"), QStringLiteral("အသံသွင်းချက်တွေ ဖျက်မလား။")),
                                     retentionConfirmBody(l10n, value, sweepOn),
                                     l10n.text(QStringLiteral("Delete audio"), QStringLiteral("အသံဖိုင် ဖျက်မယ်")));
        const bool confirmed = co_await std::move(answered);
        if (!sheet || !confirmed || !sheet->m_shown)
            co_return;
    }
    sheet->m_savingValue = value;
    sheet->m_failed = false;
    emit sheet->rowsChanged();
    // Copied now because the sheet may be gone after the save, and the notice is still due then.
    const QPointer<QObject> target = sheet->m_noticeTarget;
    bool saved = false;
    // Offline, save is not called and the pick counts as failed.
    if (services->online())
        saved = co_await services->save(value);
    const QString notice = saved ? retentionSavedMessage(l10nForCurrentLocale(), value, sweepOn) : couldNotSave();
    if (sheet && sheet->m_shown) {
        sheet->m_savingValue.reset();
        if (!saved) {
            sheet->m_failed = true;
            emit sheet->rowsChanged();
            co_return;
        }
        emit sheet->rowsChanged();
        emit sheet->closeRequested(value);
    }
    KeepRecordingsSheetState::sendNotice(target, notice);
}

} // namespace corvella
