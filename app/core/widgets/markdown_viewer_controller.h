#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QVariant>

#include <QQuickTextDocument>

namespace corvella {

// Behind MarkdownViewer: renders the Markdown text into the view's document in the app's style and opens
// tapped links through the safe link opener.
class MarkdownViewerController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickTextDocument *textDocument READ textDocument WRITE setTextDocument NOTIFY textDocumentChanged)
    Q_PROPERTY(QString markdown READ markdown WRITE setMarkdown NOTIFY markdownChanged)
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY darkChanged)
    Q_PROPERTY(double textScale READ textScale WRITE setTextScale NOTIFY textScaleChanged)
    // A font, or undefined for the theme's body-medium style.
    Q_PROPERTY(QVariant baseFont READ baseFont WRITE setBaseFont NOTIFY baseFontChanged)
    // The release notes' look (see releaseNotesStyleFor) instead of the standard one.
    Q_PROPERTY(bool releaseNotes READ releaseNotes WRITE setReleaseNotes NOTIFY releaseNotesChanged)
public:
    explicit MarkdownViewerController(QObject *parent = nullptr);

    QQuickTextDocument *textDocument() const { return m_textDocument; }
    void setTextDocument(QQuickTextDocument *document);
    QString markdown() const { return m_markdown; }
    void setMarkdown(const QString &markdown);
    bool dark() const { return m_dark; }
    void setDark(bool dark);
    double textScale() const { return m_textScale; }
    void setTextScale(double scale);
    QVariant baseFont() const { return m_baseFont; }
    void setBaseFont(const QVariant &font);
    bool releaseNotes() const { return m_releaseNotes; }
    void setReleaseNotes(bool releaseNotes);

    // Opens an absolute http, https or mailto target; anything else is refused and logged. A link without
    // a target does nothing.
    Q_INVOKABLE bool openLink(const QString &target);

signals:
    void textDocumentChanged();
    void markdownChanged();
    void darkChanged();
    void textScaleChanged();
    void baseFontChanged();
    void releaseNotesChanged();

private:
    void render();

    QPointer<QQuickTextDocument> m_textDocument;
    QString m_markdown;
    bool m_dark = false;
    double m_textScale = 1.0;
    QVariant m_baseFont;
    bool m_releaseNotes = false;
};

} // namespace corvella
