#pragma once

#include "features/todos/sheet/todo_draft.h"

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QString>
#include <QVariant>

#include <qcoro/qcorotask.h>

#include <optional>

namespace corvella {

class ProviderScope;
class TodoSheetHandler;

// The add and edit sheet of a to-do: its fields, the due date picked in two steps (a day, then a time or
// none for the whole day), the priority pills, and the submit that either hands the draft to the caller's
// handler, which may refuse it with a text, or closes with it. A refused save keeps every field.
class AddTodoSheetState : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // The start values, read once when the sheet is made.
    Q_PROPERTY(QString initialText MEMBER m_initialText)
    Q_PROPERTY(QVariant initialDueAt MEMBER m_initialDueAt)
    Q_PROPERTY(bool initialDueAllDay MEMBER m_initialDueAllDay)
    Q_PROPERTY(QString initialOwner MEMBER m_initialOwner)
    Q_PROPERTY(QString initialPriority MEMBER m_initialPriority)
    Q_PROPERTY(QObject *handler READ handler WRITE setHandler)

    Q_PROPERTY(QString text READ text NOTIFY fieldsChanged)
    Q_PROPERTY(QString owner READ owner NOTIFY fieldsChanged)
    Q_PROPERTY(bool hasDue READ hasDue NOTIFY fieldsChanged)
    Q_PROPERTY(bool allDay READ allDay NOTIFY fieldsChanged)
    Q_PROPERTY(QString dueLabel READ dueLabel NOTIFY fieldsChanged)
    Q_PROPERTY(QString priority READ priority NOTIFY fieldsChanged)
    Q_PROPERTY(QString reminderText READ reminderText NOTIFY fieldsChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY statusChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY statusChanged)
    Q_PROPERTY(bool canSubmit READ canSubmit NOTIFY statusChanged)
    // The date dialog's range and first shown day, and the time dialog's first hour and minute.
    // (Days go to views as numbers, month 1 to 12: a date crossing into JavaScript can shift by a day.)
    Q_PROPERTY(int firstPickableYear READ firstPickableYear CONSTANT)
    Q_PROPERTY(int lastPickableYear READ lastPickableYear CONSTANT)
    Q_PROPERTY(int datePickerYear READ datePickerYear NOTIFY fieldsChanged)
    Q_PROPERTY(int datePickerMonth READ datePickerMonth NOTIFY fieldsChanged)
    Q_PROPERTY(int datePickerDay READ datePickerDay NOTIFY fieldsChanged)
    Q_PROPERTY(int timePickerHour READ timePickerHour NOTIFY fieldsChanged)
    Q_PROPERTY(int timePickerMinute READ timePickerMinute NOTIFY fieldsChanged)

public:
    static constexpr int kMaxTextLength = 2000;

    explicit AddTodoSheetState(QObject *parent = nullptr);
    ~AddTodoSheetState() override;

    // Tests: the sheet over this scope (for the reminder setting), its start values taken against now.
    void attach(ProviderScope *scope, const QDateTime &now);
    void classBegin() override {}
    void componentComplete() override;

    QObject *handler() const;
    void setHandler(QObject *handler);
    QString text() const { return m_text; }
    QString owner() const { return m_owner; }
    bool hasDue() const { return m_dueAt.has_value(); }
    bool allDay() const { return m_dueAt && m_allDay; }
    QString dueLabel() const;
    QString priority() const { return m_priority; }
    QString reminderText() const;
    bool saving() const { return m_saving; }
    QString errorText() const { return m_error; }
    bool canSubmit() const { return !m_saving && !m_text.trimmed().isEmpty(); }
    QDate firstPickableDate() const;
    QDate lastPickableDate() const;
    QDate datePickerStart() const;
    int firstPickableYear() const { return firstPickableDate().year(); }
    int lastPickableYear() const { return lastPickableDate().year(); }
    int datePickerYear() const { return datePickerStart().year(); }
    int datePickerMonth() const { return datePickerStart().month(); }
    int datePickerDay() const { return datePickerStart().day(); }
    // Whether the date dialog offers the day.
    Q_INVOKABLE bool isPickable(int year, int month, int day) const;
    int timePickerHour() const;
    int timePickerMinute() const;

    // The date dialog's first day: the due day, else today, moved into the dialog's range.
    static QDate datePickerStartFor(const std::optional<QDateTime> &due, const QDate &today);

    TodoDraft draft() const;
    Q_INVOKABLE QVariantMap draftMap() const { return draft().toMap(); }

    Q_INVOKABLE void setText(const QString &text);
    Q_INVOKABLE void setOwner(const QString &owner);
    // A second tap on the chosen pill clears the priority.
    Q_INVOKABLE void tapPriority(const QString &value);
    // The day from the date dialog with the time from the time dialog.
    void chooseDueAt(const QDate &day, int hour, int minute);
    Q_INVOKABLE void chooseDueAt(int year, int month, int day, int hour, int minute)
    {
        chooseDueAt(QDate(year, month, day), hour, minute);
    }
    // The day from the date dialog, the time dialog dismissed: the whole day.
    void chooseDueDay(const QDate &day);
    Q_INVOKABLE void chooseDueDay(int year, int month, int day) { chooseDueDay(QDate(year, month, day)); }
    // "March 2027": the date dialog's heading.
    Q_INVOKABLE static QString monthTitle(int year, int month);
    Q_INVOKABLE void removeDue();
    Q_INVOKABLE void submit();
    // "9 AM" for 9: the time dialog's hours.
    Q_INVOKABLE static QString hourLabel(int hour);

signals:
    void fieldsChanged();
    void statusChanged();
    // The sheet closes with the draft.
    void closeRequested(const QVariantMap &draft);

private:
    void start();
    void changed();
    void setStatus(bool saving, const QString &error);
    QCoro::Task<> submitThrough(TodoDraft draft);

    QPointer<ProviderScope> m_scope;
    QPointer<TodoSheetHandler> m_handler;
    QDateTime m_now;
    QString m_initialText;
    QVariant m_initialDueAt;
    bool m_initialDueAllDay = false;
    QString m_initialOwner;
    QString m_initialPriority;
    bool m_openedWithDue = false;

    QString m_text;
    QString m_owner;
    std::optional<QDateTime> m_dueAt;
    bool m_allDay = false;
    QString m_priority;
    bool m_saving = false;
    QString m_error;
};

} // namespace corvella
