#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QQuickTextDocument>

namespace corvella {

// Behind an answer's Markdown body: renders the text into the view's document with the shared answer sheet of
// its brightness and script (Burmese text gets the taller lines), and sends tapped links to ChatLinkOpener.
// Made in QML, it renders once its properties are all set, so that a new view lays its text out once.
class ChatMarkdownController : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QQuickTextDocument *textDocument READ textDocument WRITE setTextDocument NOTIFY textDocumentChanged)
    Q_PROPERTY(QString markdown READ markdown WRITE setMarkdown NOTIFY markdownChanged)
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY darkChanged)
    // Whether the text holds Burmese, and the body line height that follows from it.
    Q_PROPERTY(bool burmese READ burmese NOTIFY markdownChanged)
    Q_PROPERTY(double bodyLineHeight READ bodyLineHeight NOTIFY markdownChanged)
    // The width the text takes without wrapping, so that a short answer's card is only as wide as its text.
    Q_PROPERTY(double naturalWidth READ naturalWidth NOTIFY naturalWidthChanged)
    // A view whose width does not follow its text may leave the natural width unmeasured (it stays 0); told
    // the width it lays out at, its text is then laid out once, at that width.
    Q_PROPERTY(bool measuresWidth READ measuresWidth WRITE setMeasuresWidth NOTIFY measuresWidthChanged)
    Q_PROPERTY(double layoutWidth MEMBER m_layoutWidth NOTIFY layoutWidthChanged)
public:
    explicit ChatMarkdownController(QObject *parent = nullptr);

    QQuickTextDocument *textDocument() const { return m_textDocument; }
    void setTextDocument(QQuickTextDocument *document);
    QString markdown() const { return m_markdown; }
    void setMarkdown(const QString &markdown);
    bool dark() const { return m_dark; }
    void setDark(bool dark);
    bool burmese() const { return m_burmese; }
    double bodyLineHeight() const;
    double naturalWidth() const { return m_naturalWidth; }
    bool measuresWidth() const { return m_measuresWidth; }
    void setMeasuresWidth(bool measures);

    Q_INVOKABLE bool openLink(const QString &target);

    void classBegin() override { m_complete = false; }
    void componentComplete() override;

signals:
    void textDocumentChanged();
    void markdownChanged();
    void darkChanged();
    void naturalWidthChanged();
    void measuresWidthChanged();
    void layoutWidthChanged();

private:
    void render();
    void measureNaturalWidth();
    void scheduleMeasure();

    QPointer<QQuickTextDocument> m_textDocument;
    QString m_markdown;
    bool m_dark = false;
    bool m_burmese = false;
    double m_naturalWidth = 0;
    bool m_complete = true;
    bool m_measuresWidth = true;
    bool m_measurePending = false;
    double m_layoutWidth = 0;
};

} // namespace corvella
