#include "features/todos/todo_gallery_samples.h"

#include "core/l10n/app_localizations.h"
#include "core/l10n/current_app_locale.h"
#include "domain/tasks/presentation/due_label.h"
#include "features/todos/todo_row_data.h"

namespace corvella {

namespace {

Task sample(const QString &id, const QString &text, int dueDays, int dueHour)
{
    Task task;
    task.id = id;
    task.userId = QStringLiteral("sample");
    task.text = text;
    // A dueDays of -100 or less stands for no due date and leaves dueAt unset; -1 is still a real
    // date, yesterday.
    if (dueDays > -100) {
        // Hour 23 becomes 23:59 and other hours are taken on the hour: (0, 23) is today at 23:59,
        // (-1, 9) yesterday at 09:00. The sample due today thus stays ahead of the clock until the
        // day's last minute.
        const QDateTime due(QDate::currentDate().addDays(dueDays), QTime(dueHour, dueHour == 23 ? 59 : 0));
        task.dueAt = Timestamp::fromDateTime(due);
    }
    return task;
}

} // namespace

TodoGallerySamples::TodoGallerySamples(QObject *parent)
    : QObject(parent)
{
    connect(CurrentAppLocaleSignal::instance(), &CurrentAppLocaleSignal::changed, this, &TodoGallerySamples::rowsChanged);
}

QVariantList TodoGallerySamples::rows() const
{
    Task overdue = sample(QStringLiteral("s1"), l10nText(QStringLiteral("Send the signed contract to Mya"),
                                                          QStringLiteral("လက်မှတ်ထိုးပြီး စာချုပ်ကို မြ ဆီ ပို့ရန်")), -1, 9);
    overdue.owner = QStringLiteral("Mya");
    overdue.priority = QStringLiteral("high");
    Task today = sample(QStringLiteral("s2"), l10nText(QStringLiteral("Book the room for Thursday's review"),
                                                       QStringLiteral("ကြာသပတေးနေ့ ပြန်လည်သုံးသပ်ပွဲအတွက် အခန်းကြိုယူရန်")), 0, 23);
    today.owner = QStringLiteral("Jon");
    today.priority = QStringLiteral("medium");
    today.noteId = QStringLiteral("n1");
    today.noteTitle = l10nText(QStringLiteral("Weekly planning"), QStringLiteral("အပတ်စဉ် အစီအစဉ်"));
    Task later = sample(QStringLiteral("s3"), l10nText(QStringLiteral("Draft the budget for the next quarter, with the travel costs"),
                                                       QStringLiteral("နောက်သုံးလပတ်အတွက် ခရီးစရိတ်ပါဝင်သော ဘတ်ဂျက်မူကြမ်း ရေးရန်")), 40, 9);
    later.priority = QStringLiteral("low");
    later.noteId = QStringLiteral("n2");
    // No owner, priority, note or due date: this row shows how the layout copes when the optional
    // parts are empty.
    Task plain = sample(QStringLiteral("s4"), l10nText(QStringLiteral("Call the printer"), QStringLiteral("ပုံနှိပ်တိုက်ကို ဖုန်းဆက်ရန်")), -100, 0);
    Task done = sample(QStringLiteral("s5"), l10nText(QStringLiteral("Share the notes with the team"),
                                                      QStringLiteral("မှတ်စုများကို အဖွဲ့နှင့် မျှဝေရန်")), 1, 15);
    done.owner = QStringLiteral("Aung");
    done.completedAt = Timestamp::now();
    QVariantList rows;
    for (const Task &task : {overdue, today, later, plain, done})
        rows.append(todoRowData(task));
    return rows;
}

QVariantList TodoGallerySamples::priorities() const
{
    QVariantList pills;
    const QList<std::tuple<const char *, bool, bool>> forms{{"high", false, false}, {"medium", true, false},
                                                            {"low", false, true}, {"urgent", false, false}};
    for (const auto &[priority, compact, done] : forms) {
        pills.append(QVariantMap{{QStringLiteral("priority"), QString::fromLatin1(priority)},
                                 {QStringLiteral("label"), priorityLabel(QString::fromLatin1(priority))},
                                 {QStringLiteral("compact"), compact},
                                 {QStringLiteral("done"), done}});
    }
    return pills;
}

} // namespace corvella
