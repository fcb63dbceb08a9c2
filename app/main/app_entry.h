#pragma once

#include <QString>
#include <QtGlobal>

class QQmlApplicationEngine;

namespace corvella {

// Entry of the app library, called by the host once it has created the application object and the engine.
// Runs the start-up sequence; the first view appears in the engine when it is done.
Q_DECL_EXPORT void appMain(QQmlApplicationEngine &engine);

// What a later start of the app handed over (one line: empty, a link of the app's scheme or a file: URL):
// the window comes forward, and the link or file follows once the app can take it.
Q_DECL_EXPORT void receiveHandOver(QQmlApplicationEngine &engine, const QString &message);

} // namespace corvella
