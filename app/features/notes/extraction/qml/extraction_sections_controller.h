#pragma once

// The text and Q&A sections under a note's summary: what each shows, correcting, adding and removing a line
// (with an undo that outlives the row and the sections), the add picker and asking an open question.

#include "core/state/keyed_rows_model.h"
#include "features/notes/extraction/qml/extraction_controller_base.h"
#include "domain/chat/state/note_documents_provider.h"

#include <QVariantList>

namespace corvella {

class ExtractionSectionsController : public ExtractionControllerBase
{
    Q_OBJECT
    QML_ELEMENT
    // The note has at least one extracted item: the sections (and the add button) show.
    Q_PROPERTY(bool hasItems READ hasItems NOTIFY contentChanged)
    // The shown sections after the action items, in order: {section, title, icon, color, count, quote, ask,
    // qa, addKey, forced, rows}. A text row is {key, index, text, editing, asked}; a Q&A row is {key, id,
    // question, answer, editable, editing}.
    Q_PROPERTY(QVariantList sections READ sections NOTIFY contentChanged)
    // The same sections as a list, one row per section under the role "info", keyed by its name: a section's
    // view (and whether it is unfolded) stays while it shows, and hears only of changes of its own lines.
    Q_PROPERTY(QAbstractListModel *sectionRows READ sectionRows CONSTANT)
    // The picker's hidden sections in table order: {section, title, icon, color}.
    Q_PROPERTY(QVariantList hiddenSections READ hiddenSections NOTIFY contentChanged)

public:
    explicit ExtractionSectionsController(QObject *parent = nullptr);
    ~ExtractionSectionsController() override;

    bool hasItems() const;
    QVariantList sections() const { return m_sections; }
    QVariantList hiddenSections() const { return m_hidden; }
    QAbstractListModel *sectionRows() { return &m_sectionRows; }
    // The shown section of that name, as in sections; empty when it is not shown.
    Q_INVOKABLE QVariantMap section(const QString &name) const;

    Q_INVOKABLE void editString(const QString &section, int index, const QString &oldText, const QString &newText);
    Q_INVOKABLE void deleteString(const QString &section, int index, const QString &text);
    Q_INVOKABLE void addString(const QString &section, const QString &text);
    Q_INVOKABLE void editQuestion(const QString &id, const QString &oldQuestion, const QString &newText);
    // A section chosen in the add picker: it shows, empty, with its add row open.
    Q_INVOKABLE void pickSection(const QString &section);
    Q_INVOKABLE void ask(const QString &question);

signals:
    // The base's change, as a signal of this class: Qt Quick follows properties only by signals of their own
    // class.
    void contentChanged();

protected:
    void rebuild() override;

private:
    QCoro::Task<> editTask(QString section, int index, QString oldText, QString newText);
    QCoro::Task<> deleteTask(QString section, int index, QString text);
    QCoro::Task<> addTask(QString section, QString text);
    QCoro::Task<> questionTask(QString id, QString oldQuestion, QString newText);
    bool isAsked(const QString &question) const;

    QVariantList m_sections;
    QVariantList m_hidden;
    KeyedRowsModel m_sectionRows{QStringLiteral("section"), QByteArrayLiteral("info")};
    NoteFollow<NoteConversationsNotifier> m_sessions;
};

} // namespace corvella
