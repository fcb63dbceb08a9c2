#pragma once

#include <QObject>
#include <QString>

#include <QCoroTask>

#include <functional>

namespace corvella {

// The rename dialog of one note: the typed name, whether it may be saved, the one save that may run, and the
// error that keeps the dialog open with the typed text.
class RenameNoteState : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY changed)
    Q_PROPERTY(bool saving READ saving NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(bool canSave READ canSave NOTIFY changed)

public:
    // Writes the title; throws on failure.
    using Rename = std::function<QCoro::Task<>(QString noteId, QString title)>;

    RenameNoteState(QString noteId, QString currentTitle, Rename rename, QObject *parent = nullptr);

    // Names longer than this cannot be typed.
    static constexpr int kMaxLength = 120;

    QString text() const { return m_text; }
    // An edit clears the error.
    void setText(const QString &text);
    bool saving() const { return m_saving; }
    QString error() const { return m_error; }
    QString trimmed() const { return m_text.trimmed(); }
    bool canSave() const;

    // Saves the trimmed name: closed is emitted after a write, or at once when the name did not change; an
    // empty name or a failure sets the error instead. Ignored while a save runs.
    QCoro::Task<> save();
    // The same, for views: the done key and the Save button.
    Q_INVOKABLE void submit();

signals:
    void changed();
    void closed();

private:
    QString m_noteId;
    QString m_currentTitle;
    Rename m_rename;
    QString m_text;
    bool m_saving = false;
    QString m_error;
};

} // namespace corvella
