#pragma once

// The Ask AI column of one note page: the chat it shows, a panel stacked over that chat, and whether it is
// open. It lives as long as its page (as the page's child), writes the page's "closed" and "overlay open" flags
// and reads from the page's conditions where the column may go: docked beside the content from the docked
// room on, floating over it from the overlay room on, never in the notes list's pane, and only while the note
// is ready. A view is a QML component address with the properties to give it.

#include "core/state/property_group_values.h"
#include "features/notes/detail/note_detail_screen_state.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace corvella {

class NoteDetailScreenState;
class ProviderScope;

class NoteAiColumnState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Reached through NoteAiColumnState.of(page)")
    Q_PROPERTY(bool available READ available NOTIFY placeChanged)
    Q_PROPERTY(bool docked READ docked NOTIFY placeChanged)
    Q_PROPERTY(bool shown READ shown NOTIFY placeChanged)
    Q_PROPERTY(double columnWidth READ columnWidth NOTIFY placeChanged)
    Q_PROPERTY(QString chatKey READ chatKey NOTIFY chatChanged)
    Q_PROPERTY(QVariantMap chatView READ chatView NOTIFY chatChanged)
    Q_PROPERTY(bool hasPanel READ hasPanel NOTIFY panelChanged)
    Q_PROPERTY(QString panelKey READ panelKey NOTIFY panelChanged)
    Q_PROPERTY(QVariantMap panelView READ panelView NOTIFY panelChanged)
    Q_PROPERTY(int chatSerial READ chatSerial NOTIFY chatChanged)
    Q_PROPERTY(int panelSerial READ panelSerial NOTIFY panelChanged)

public:
    static constexpr double kDockedWidth = 360;
    static constexpr double kFloatingWidth = 380;
    static const QString kColumnChatKey;

    // The column of this page, made on first use; null without a page.
    Q_INVOKABLE static corvella::NoteAiColumnState *of(corvella::NoteDetailScreenState *page);
    // The column of a page that already has one; null otherwise.
    static NoteAiColumnState *existing(const NoteDetailScreenState *page);

    NoteDetailScreenState *page() const { return m_page; }

    // The column may show: the page has overlay room and the note is ready.
    bool available() const;
    bool docked() const;
    // Available and open: docked and not closed, or floating and opened.
    bool shown() const;
    double columnWidth() const { return docked() ? kDockedWidth : kFloatingWidth; }

    // "column-chat" for a chat handed in, else "chat:fresh:" and the number of "New chat" taps.
    QString chatKey() const;
    // The chat handed in, else a fresh chat about the note: component and properties.
    QVariantMap chatView() const;
    bool hasPanel() const { return m_panel.has_value(); }
    QString panelKey() const;
    QVariantMap panelView() const { return m_panel.value_or(QVariantMap()); }
    int chatSerial() const { return m_chatSerial; }
    int panelSerial() const { return m_panelSerial; }

    // Shows this chat in the column and opens it; a panel goes away.
    Q_INVOKABLE void open(const QVariantMap &chatView);
    // Stacks this view over the chat and opens the column.
    Q_INVOKABLE void openPanel(const QVariantMap &view);
    // The header's close: the chat stays for the next opening. The note's chats load again, so that what was
    // asked meanwhile shows on the page.
    Q_INVOKABLE void close();
    // A fresh chat replaces the one shown.
    Q_INVOKABLE void newChat();
    // The header's back: the panel goes away.
    Q_INVOKABLE void back();
    // Ctrl+J and "Ask AI": nothing while the column is unavailable; otherwise drops the panel and opens or
    // closes the column.
    Q_INVOKABLE void toggle();
    // The inner navigator lost a page (a back gesture): losing the panel's page clears the panel.
    Q_INVOKABLE void pageRemoved(const QString &key);

signals:
    // Whether the column may show, where, how wide, and whether it is open.
    void placeChanged();
    // The chat shown: handed in, or a fresh one about the note.
    void chatChanged();
    // The view stacked over the chat.
    void panelChanged();

private:
    explicit NoteAiColumnState(NoteDetailScreenState *page);
    void setOpen(bool open);
    void reloadNoteChats();
    // Emits the place's and the panel's signals when their values moved.
    void refresh();

    QPointer<NoteDetailScreenState> m_page;
    std::optional<QVariantMap> m_chat;
    std::optional<QVariantMap> m_panel;
    int m_chatSerial = 0;
    int m_panelSerial = 0;
    PropertyGroupValues m_place;
    PropertyGroupValues m_panelValues;
};

} // namespace corvella
