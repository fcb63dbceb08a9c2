#pragma once

#include "features/imports/paste_refine/text_note_editor.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QVariantMap>

#include <functional>
#include <memory>

namespace corvella {

// The paste-and-refine screen over its text note editor: the texts and switches the view binds to, and what its
// buttons do. Leaving through close finalizes the note; the screen going away otherwise (window closed, app
// quitting) writes unsaved text as a draft.
class PasteRefineScreenState : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString initialText MEMBER m_initialText)
    Q_PROPERTY(QQuickItem *screen MEMBER m_screen)
    Q_PROPERTY(QString text READ text NOTIFY changed)
    Q_PROPERTY(QString statusText READ statusText NOTIFY changed)
    // The status waits for the network: drawn in the warning tone.
    Q_PROPERTY(bool statusWaiting READ statusWaiting NOTIFY changed)
    Q_PROPERTY(bool refining READ refining NOTIFY changed)
    Q_PROPERTY(bool canRefine READ canRefine NOTIFY changed)
    Q_PROPERTY(bool hasError READ hasError NOTIFY changed)
    Q_PROPERTY(QString errorTitle READ errorTitle NOTIFY changed)
    Q_PROPERTY(QString errorBody READ errorBody NOTIFY changed)
    Q_PROPERTY(QString styleLabel READ styleLabel NOTIFY changed)
    Q_PROPERTY(bool keepOriginal READ keepOriginal NOTIFY changed)
    Q_PROPERTY(QString languageLabel READ languageLabel NOTIFY changed)

public:
    // Everything besides the editor's services: where the refined note opens, the clipboard and the output
    // language's display.
    struct ViewServices
    {
        std::function<void(const QString &location)> goToNote;
        std::function<void()> close;
        std::function<QString()> clipboardText;
        std::function<QString()> outputLanguage;
    };

    explicit PasteRefineScreenState(QObject *parent = nullptr);
    ~PasteRefineScreenState() override;

    void attach(TextNoteServices services, ViewServices view);
    void classBegin() override {}
    void componentComplete() override;

    TextNoteEditor *editor() const { return m_editor.get(); }
    QString text() const { return m_editor ? m_editor->text() : QString(); }
    QString statusText() const;
    bool statusWaiting() const { return m_editor && m_editor->status() == TextSaveStatus::waitingOnline; }
    bool refining() const { return m_editor && m_editor->refining(); }
    bool canRefine() const { return !text().trimmed().isEmpty(); }
    bool hasError() const { return m_editor && m_editor->error(); }
    QString errorTitle() const { return hasError() ? m_editor->error()->title : QString(); }
    QString errorBody() const { return hasError() ? m_editor->error()->body : QString(); }
    QString styleLabel() const;
    bool keepOriginal() const;
    QString languageLabel() const;

    Q_INVOKABLE void setText(const QString &text);
    // Inserts the clipboard's text over the selection: {ok, text, cursor}; ok false when there is nothing to
    // paste (the view says so).
    Q_INVOKABLE QVariantMap paste(int selectionStart, int selectionEnd);
    Q_INVOKABLE void refine();
    Q_INVOKABLE void close();
    Q_INVOKABLE void openStylePicker();
    Q_INVOKABLE QString nothingToPaste() const;
    Q_INVOKABLE QString keepOriginalExplanation() const;

signals:
    void changed();
    // The text was set anew (a new note editor): the field takes it.
    void textReset();
    void limitReached(int limit);
    void toast(const QString &message);

private:
    std::shared_ptr<TextNoteEditor> m_editor;
    ViewServices m_view;
    QString m_initialText;
    QPointer<QQuickItem> m_screen;
    QMetaObject::Connection m_online;
};

} // namespace corvella
