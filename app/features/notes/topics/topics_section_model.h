#pragma once

// The topics section's data for its view: the note's topic headings, the question each chip asks, whether
// that was asked before (from the note's conversations, none while they load or when they fail), and the ask.

#include "features/notes/meta/note_section_model.h"

#include <QQmlEngine>
#include <QQuickItem>

namespace corvella {

class TopicsSectionModel : public NoteSectionModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList topics READ topics NOTIFY changed)
    Q_PROPERTY(QStringList questions READ questions NOTIFY changed)
    // Whether each topic's question has a conversation already, by topic.
    Q_PROPERTY(QVariantList asked READ asked NOTIFY changed)

public:
    explicit TopicsSectionModel(QObject *parent = nullptr) : NoteSectionModel(Conversations::all, parent) { }

    QStringList topics() const;
    QStringList questions() const;
    QVariantList asked() const;

    // Counts the ask and opens the note's chat on the topic's question, resuming the earlier one.
    Q_INVOKABLE void ask(int index, QQuickItem *context);
};

} // namespace corvella
