#pragma once

// The minutes sheet's logic: the text (the note's stored minutes, else the minutes made from it), saving an
// edit 900 ms after the last change and once more on closing, resetting to the generated text, copying,
// sharing and the PDF, and the "summary_minutes_shared" event. The sheet works on the note it was opened
// with and never reads it again.

#include "domain/notes/models/note.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QTimer>
#include <QVariant>

#include <QCoroTask>

#include <chrono>
#include <optional>

namespace corvella {

class ProviderScope;

class MinutesSheetState : public QObject
{
    Q_OBJECT
    // What the field shows; changes only when the state puts a text in (opening, reset).
    Q_PROPERTY(QString text READ text NOTIFY textReplaced)
    Q_PROPERTY(bool edited READ edited NOTIFY changed)
    Q_PROPERTY(bool pdfBusy READ pdfBusy NOTIFY changed)

public:
    static constexpr std::chrono::milliseconds kSavePause{900};

    explicit MinutesSheetState(QObject *parent = nullptr);
    ~MinutesSheetState() override;

    // Opening: the views pass their item, whose provider scope is used.
    Q_INVOKABLE void open(QQuickItem *item, const QVariant &note, const QString &source);
    void open(ProviderScope *scope, const Note &note, const QString &source);

    QString text() const { return m_current; }
    QString generatedText() const { return m_generated; }
    bool edited() const { return m_edited; }
    bool pdfBusy() const { return m_pdfBusy; }

    // The field's text changed: a save follows after the pause unless another change comes first.
    Q_INVOKABLE void edit(const QString &text);
    // Saves the text if it changed since the last save: blank or the generated text clears the stored minutes.
    Q_INVOKABLE void flush();
    Q_INVOKABLE void reset();
    // The text to the clipboard; the sheet then closes with "Copied to clipboard".
    Q_INVOKABLE void copy();
    // No share sheet on this desktop: the text goes to the clipboard and the sheet stays open.
    Q_INVOKABLE void share();
    Q_INVOKABLE void pdf(QQuickItem *context);
    QCoro::Task<> pdfTask(QPointer<QQuickItem> context);
    // The sheet is closing: the pending save runs now. Destroying the state does the same.
    Q_INVOKABLE void close();

signals:
    void textReplaced();
    void changed();
    void closeRequested();
    // kind "success" or "error".
    void message(const QString &kind, const QString &text);

private:
    void storeIfChanged();
    void track(const QString &action);
    void setPdfBusy(bool busy);

    QPointer<ProviderScope> m_scope;
    std::optional<Note> m_note;
    QString m_source;
    QString m_generated;
    QString m_current;
    QString m_lastSaved;
    bool m_edited = false;
    bool m_grouped = false;
    bool m_pdfBusy = false;
    QTimer m_saveTimer;
};

} // namespace corvella
