#pragma once

#include <QObject>
#include <QQmlEngine>

namespace corvella {

// The state of one step in a column of transcription steps, in display order of progress.
class TranscribeStep : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("TranscribeStep only holds the step states")

public:
    enum State { Pending, Active, Done, Error };
    Q_ENUM(State)
};

} // namespace corvella
