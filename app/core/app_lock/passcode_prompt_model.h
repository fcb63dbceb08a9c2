#pragma once

#include "local_auth/passcode_prompt.h"

#include <QDeadlineTimer>
#include <QObject>
#include <QTimer>

namespace corvella {

// The app's passcode prompt as the view draws it: what it asks for, the line under the field, and whether it
// takes an entry now (not while one is checked, nor while a wait after wrong entries runs down, which it
// counts in whole seconds). The view hands each confirmed entry to submit() and clears its field.
class PasscodePromptModel : public QObject, public PasscodePrompt
{
    Q_OBJECT
    Q_PROPERTY(bool open READ isOpen NOTIFY viewChanged)
    Q_PROPERTY(bool choosing READ choosing NOTIFY viewChanged)
    Q_PROPERTY(bool checking READ checking NOTIFY viewChanged)
    Q_PROPERTY(QString title READ title NOTIFY textsChanged)
    Q_PROPERTY(QString reason READ reason NOTIFY textsChanged)
    Q_PROPERTY(QString note READ note NOTIFY textsChanged)
    // The line under the field tells of a refused entry, not just how to choose one.
    Q_PROPERTY(bool noteIsError READ noteIsError NOTIFY viewChanged)
    Q_PROPERTY(QString submitLabel READ submitLabel NOTIFY textsChanged)
    Q_PROPERTY(bool canSubmit READ canSubmit NOTIFY viewChanged)
    Q_PROPERTY(int waitSeconds READ waitSeconds NOTIFY viewChanged)

public:
    explicit PasscodePromptModel(QObject *parent = nullptr);

    void show(PasscodePromptView view) override;
    QCoro::Task<std::optional<QString>> nextEntry() override;
    void close() override;

    bool isOpen() const { return m_open; }
    bool choosing() const { return m_view.step != PasscodePromptStep::enter; }
    bool checking() const { return m_view.checking; }
    QString title() const;
    QString reason() const { return m_view.reason; }
    QString note() const;
    bool noteIsError() const { return m_view.note != PasscodePromptNote::none; }
    QString submitLabel() const;
    bool canSubmit() const;
    // Seconds left before the next try; 0 when none is held back.
    int waitSeconds() const;

    // The person confirmed the entry; ignored while the prompt takes none.
    Q_INVOKABLE void submit(const QString &entry);
    Q_INVOKABLE void cancel();

Q_SIGNALS:
    void viewChanged();
    void textsChanged();
    // Tells nextEntry what the person did; given is false for Cancel.
    void answered(bool given, QString entry);

private:
    void tick();

    PasscodePromptView m_view;
    bool m_open = false;
    bool m_awaiting = false;
    QDeadlineTimer m_waitEnds;
    QTimer m_waitTicks;
};

} // namespace corvella
