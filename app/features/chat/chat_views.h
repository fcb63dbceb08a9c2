#pragma once

#include <QColor>
#include <QDateTime>
#include <QObject>
#include <QQmlEngine>
#include <QQuickItem>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>

namespace corvella {

struct ChatMessage;

// The frame of an answer card: a plain card with a thin border, its top-left corner squared off toward the
// avatar.
struct ChatBubbleDecoration
{
    Q_GADGET
    Q_PROPERTY(QColor fill MEMBER fill CONSTANT)
    Q_PROPERTY(QColor border MEMBER border CONSTANT)
    Q_PROPERTY(double radius MEMBER radius CONSTANT)
    Q_PROPERTY(double squaredRadius MEMBER squaredRadius CONSTANT)
public:
    QColor fill;
    QColor border;
    double radius = 16;
    double squaredRadius = 4;
};
ChatBubbleDecoration chatAiBubbleDecoration(bool dark);

// A message as the chat views read it: id, role, content, createdAt, sources, images and noteSources (lists of
// maps with the records' keys; empty where the message has none).
QVariantMap chatMessageForView(const ChatMessage &message);

// What the conversation's small views decide, for QML: times, grid and dot geometry, the note chips, the
// domains and icons of web results, the library prompts and the clipboard.
class ChatViews : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    Q_INVOKABLE QString formatTime(const QDateTime &time) const;
    // `times` holds the creation times of the messages in order.
    Q_INVOKABLE bool showTimestamp(const QVariantList &times, int index) const;
    Q_INVOKABLE QString timeOfDay(const QDateTime &time) const;

    Q_INVOKABLE int gridColumns(int imageCount) const;
    Q_INVOKABLE int gridTileCount(int imageCount) const;
    Q_INVOKABLE double typingDotOffset(double value, int dot) const;
    Q_INVOKABLE double typingDotOpacity(int dot) const;

    // Maps of noteId, title and tappable, in the sources' order, without the excluded note.
    Q_INVOKABLE QVariantList citationChips(const QVariantList &noteSources, const QString &excludedNoteId) const;

    Q_INVOKABLE QString sourceDomain(const QString &url) const;
    Q_INVOKABLE QString imageDomain(const QString &pageUrl, const QString &source) const;
    Q_INVOKABLE QUrl faviconUrl(const QString &domain) const;
    Q_INVOKABLE QString sourcesCountText(int count) const;
    Q_INVOKABLE QString sourcesPillText(int count) const;
    Q_INVOKABLE QString lightboxCounter(int index, int count) const;
    Q_INVOKABLE double clampZoom(double scale) const;

    // Whether the thread draws this stored message (a map of content and images) in blocks, made a few a frame.
    Q_INVOKABLE bool storedAnswerInBlocks(const QVariant &message) const;
    // Whether a bubble's text is this stored message's content but for white space at its ends, so that the
    // stored answer may take the bubble over. Read here, the long texts are not copied into the script's heap.
    Q_INVOKABLE bool holdsAnswer(QObject *bubble, const QVariant &message) const;

    Q_INVOKABLE ChatBubbleDecoration aiBubbleDecoration(bool dark) const { return chatAiBubbleDecoration(dark); }

    // The proposed to-dos' card: "Add 2 to your to-do list?" or "Added 2 to your to-do list", "Add 2", and a
    // line's "  owner · due date" (only those present; the date as sent).
    Q_INVOKABLE QString todoCardHeading(int count, bool added) const;
    Q_INVOKABLE QString todoAddLabel(int count) const;
    Q_INVOKABLE QString todoLineMeta(const QString &owner, const QString &dueDate) const;

    // Maps of icon, label and prompt, worded in the app language of the call.
    Q_INVOKABLE QVariantList libraryPrompts() const;

    // The composer's text with a spoken question after it, one space between (none when it was empty).
    Q_INVOKABLE QString appendSpoken(const QString &typed, const QString &spoken) const;
    // The composer's send button (see chatSendButtonActive).
    Q_INVOKABLE bool sendButtonActive(bool hasField, bool streaming, bool tapToOpen, bool enabled, const QString &text,
                                      bool busy) const;

    // The microphone was refused: a bar that stays until dismissed, offering the system's microphone settings.
    // False when the view has no bar to show it on.
    Q_INVOKABLE bool showMicrophoneOff(QQuickItem *context) const;

    // Puts the text on the clipboard exactly as given.
    Q_INVOKABLE void copyText(const QString &text) const;
};

} // namespace corvella
