#pragma once

// The summary views' side in C++: which of them shows for the page's note, the prompt's title, whether the
// Summary section plays its reveal, and what their buttons do.

#include "core/state/property_group_values.h"
#include "features/notes/summarize/summary_panels.h"

#include "features/notes/detail/note_detail_screen_state.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QQuickItem>

namespace corvella {

class NoteSummarizeFlow;
class ProviderScope;

class SummarizePanelModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(corvella::NoteDetailScreenState *page READ page WRITE setPage NOTIFY pageChanged)
    // The view that toasts and the action-items bar appear near.
    Q_PROPERTY(QQuickItem *context READ context WRITE setContext NOTIFY pageChanged)
    Q_PROPERTY(bool manualPanel READ manualPanel NOTIFY manualPanelChanged)
    Q_PROPERTY(bool manualFailed READ manualFailed NOTIFY manualPanelChanged)
    Q_PROPERTY(bool prompt READ prompt NOTIFY promptChanged)
    Q_PROPERTY(bool promptBusy READ promptBusy NOTIFY promptChanged)
    Q_PROPERTY(QString promptTitle READ promptTitle NOTIFY promptChanged)
    Q_PROPERTY(bool autoPanel READ autoPanel NOTIFY autoPanelChanged)
    Q_PROPERTY(bool autoFailed READ autoFailed NOTIFY autoPanelChanged)
    // An overview arrived while this page was open: the Summary section fades in.
    Q_PROPERTY(bool reveal READ reveal NOTIFY revealChanged)
    Q_PROPERTY(QString revealedView READ revealedView NOTIFY pageChanged)

public:
    explicit SummarizePanelModel(QObject *parent = nullptr);

    void classBegin() override { }
    void componentComplete() override;

    NoteDetailScreenState *page() const { return m_page; }
    void setPage(NoteDetailScreenState *page);
    QQuickItem *context() const { return m_context; }
    void setContext(QQuickItem *context);

    bool manualPanel() const { return m_panels.manualPanel; }
    bool manualFailed() const { return m_panels.manualFailed; }
    bool prompt() const { return m_panels.prompt; }
    bool promptBusy() const { return m_panels.promptBusy; }
    QString promptTitle() const;
    bool autoPanel() const { return m_panels.autoPanel; }
    bool autoFailed() const { return m_panels.autoFailed; }
    bool reveal() const { return m_reveal; }
    QString revealedView() const { return m_revealedView; }

    // The prompt: shows the Summary of a note that has one, else asks for a summary.
    Q_INVOKABLE void tapPrompt();
    Q_INVOKABLE void retryManual();
    Q_INVOKABLE void retryAuto();

signals:
    void pageChanged();
    // The panel of a summary the user asked for: shown, and failed.
    void manualPanelChanged();
    // The prompt: shown, busy, and its title.
    void promptChanged();
    // The panel of the automatic summary: shown, and failed.
    void autoPanelChanged();
    void revealChanged();

private:
    void attach();
    void recompute();
    // Emits the signal of each group whose values changed.
    void announce();

    QPointer<NoteDetailScreenState> m_page;
    QPointer<QQuickItem> m_context;
    QPointer<NoteSummarizeFlow> m_flow;
    QPointer<ProviderScope> m_scope;
    bool m_complete = false;
    SummaryPanels m_panels;
    bool m_hasOverview = false;
    bool m_reveal = false;
    QString m_revealedView;
    PropertyGroupValues m_manualGroup;
    PropertyGroupValues m_promptGroup;
    PropertyGroupValues m_autoGroup;
    PropertyGroupValues m_revealGroup;
};

} // namespace corvella
