#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QVariantMap>

namespace corvella {

// What the dictation overlay says for the controller's state: which row the pill shows (or the card), its icon
// and tone, its texts and its buttons. Every text is the app's label for its key when the app sent one, else
// the English default. Decided here so that views only lay it out.
class DictationOverlayContent : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantMap phase READ phase WRITE setPhase NOTIFY contentChanged)
    Q_PROPERTY(bool copies READ copies WRITE setCopies NOTIFY contentChanged)
    Q_PROPERTY(bool handsFreeSetting READ handsFreeSetting WRITE setHandsFreeSetting NOTIFY contentChanged)
    Q_PROPERTY(bool sessionHandsFree READ sessionHandsFree WRITE setSessionHandsFree NOTIFY contentChanged)
    Q_PROPERTY(QString listeningHint READ listeningHint WRITE setListeningHint NOTIFY contentChanged)
    Q_PROPERTY(QString outputTag READ outputTag WRITE setOutputTag NOTIFY contentChanged)
    // How long the take has been written down, in milliseconds; negative while that is not known.
    Q_PROPERTY(qint64 writingMs READ writingMs WRITE setWritingMs NOTIFY contentChanged)
    Q_PROPERTY(QVariantMap labels READ labels WRITE setLabels NOTIFY contentChanged)

    Q_PROPERTY(QString row READ row NOTIFY contentChanged)
    Q_PROPERTY(QString icon READ icon NOTIFY contentChanged)
    Q_PROPERTY(QString iconTone READ iconTone NOTIFY contentChanged)
    Q_PROPERTY(QString mainText READ mainText NOTIFY contentChanged)
    Q_PROPERTY(bool mainWarns READ mainWarns NOTIFY contentChanged)
    Q_PROPERTY(bool shimmers READ shimmers NOTIFY contentChanged)
    Q_PROPERTY(bool dots READ dots NOTIFY contentChanged)
    Q_PROPERTY(QString secondaryText READ secondaryText NOTIFY contentChanged)
    Q_PROPERTY(QString tagText READ tagText NOTIFY contentChanged)
    Q_PROPERTY(bool copyButton READ copyButton NOTIFY contentChanged)
    Q_PROPERTY(bool settingsButton READ settingsButton NOTIFY contentChanged)
    Q_PROPERTY(QString cardText READ cardText NOTIFY contentChanged)
    Q_PROPERTY(QString copyLabel READ copyLabel NOTIFY contentChanged)
    Q_PROPERTY(QString settingsLabel READ settingsLabel NOTIFY contentChanged)

public:
    // From this long in writing, the shimmer gives way to the slow line.
    static constexpr qint64 kSlowMs = 12000;
    // The key combination that pastes the last text again, before "to paste again".
    static constexpr const char *kPasteAgainKeys = "Ctrl+Alt+V ";

    explicit DictationOverlayContent(QObject *parent = nullptr);

    QVariantMap phase() const { return m_phase; }
    void setPhase(const QVariantMap &phase);
    bool copies() const { return m_copies; }
    void setCopies(bool copies);
    bool handsFreeSetting() const { return m_handsFreeSetting; }
    void setHandsFreeSetting(bool on);
    bool sessionHandsFree() const { return m_sessionHandsFree; }
    void setSessionHandsFree(bool on);
    QString listeningHint() const { return m_listeningHint; }
    void setListeningHint(const QString &hint);
    QString outputTag() const { return m_outputTag; }
    void setOutputTag(const QString &tag);
    qint64 writingMs() const { return m_writingMs; }
    void setWritingMs(qint64 ms);
    QVariantMap labels() const { return m_labels; }
    void setLabels(const QVariantMap &labels);

    // "listening" (also for idle), "writing", "inserted", "copied", "cancelled", "unheard", "refused" or "card".
    QString row() const;
    // The name of the leading icon's picture; none while listening (the dot and the bars lead then).
    QString icon() const;
    // "accent", "success", "muted", "warning" or "refusal".
    QString iconTone() const;
    // The pill's one line, or the card's title.
    QString mainText() const;
    bool mainWarns() const;
    // The writing label shimmers, followed by the dots once the writing time is known.
    bool shimmers() const;
    bool dots() const;
    // Inserted and copied: the hint after the main text; the card: why the text could not be pasted.
    QString secondaryText() const;
    // The output language and style, shown while listening.
    QString tagText() const;
    bool copyButton() const;
    bool settingsButton() const;
    QString cardText() const;
    QString copyLabel() const { return text(QStringLiteral("dictCopy"), QStringLiteral("Copy")); }
    QString settingsLabel() const { return text(QStringLiteral("dictOpenSettings"), QStringLiteral("Open Settings")); }

    QString listeningLine() const;
    QString writingLabel() const;

signals:
    void contentChanged();

private:
    QString kind() const { return m_phase.value(QStringLiteral("kind")).toString(); }
    bool flag() const { return m_phase.value(QStringLiteral("flag")).toBool(); }
    bool slow() const { return kind() == QLatin1String("writing") && m_writingMs >= kSlowMs; }
    QString text(const QString &key, const QString &english) const;
    template <typename T> void assign(T &field, const T &value);

    QVariantMap m_phase{{QStringLiteral("kind"), QStringLiteral("idle")}};
    bool m_copies = false;
    bool m_handsFreeSetting = false;
    bool m_sessionHandsFree = false;
    QString m_listeningHint;
    QString m_outputTag;
    qint64 m_writingMs = -1;
    QVariantMap m_labels;
};

} // namespace corvella
