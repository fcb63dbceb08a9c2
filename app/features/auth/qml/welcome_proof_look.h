#pragma once

#include <QColor>
#include <QObject>
#include <QQmlEngine>

namespace corvella {

// The colours of the things the welcome picture draws: the inputs of its samples (a paper page, a video, a
// document) and the marks of the note made from them. They stand for objects of the world, so they keep their
// colours in both themes; the cards they sit on take the theme's illustration roles.
class WelcomeProofLook : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit WelcomeProofLook(QObject *parent = nullptr) : QObject(parent) {}

    // The photographed page: warm paper, its edge and its lines of writing.
    Q_INVOKABLE static QColor paper();
    Q_INVOKABLE static QColor paperEdge();
    Q_INVOKABLE static QColor paperLines();
    // The video: its dark frame, and the red of the play button, the progress line and the input's icon.
    Q_INVOKABLE static QColor videoFrame();
    Q_INVOKABLE static QColor videoRed();
    // The document: the page's edge, its blue header and the lines not lit yet.
    Q_INVOKABLE static QColor documentEdge();
    Q_INVOKABLE static QColor documentHeader();
    Q_INVOKABLE static QColor documentLines();
    // The check before each line of the made note.
    Q_INVOKABLE static QColor noteCheck();
};

} // namespace corvella
