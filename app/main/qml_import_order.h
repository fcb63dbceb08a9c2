#pragma once

class QQmlEngine;

namespace corvella {

// Puts the app's own modules (built into the program under qrc:/qt/qml) first, then the paths given in the
// environment and Qt's own modules as Qt orders them, and the two places where Qt looks by default but where
// the app keeps nothing (the program's folder and Qt's old resource prefix) last. The engine tries the paths
// in order for every module a document imports, and a look into the resources searches every registered
// resource tree in turn: ordered as Qt leaves them, each of Qt's own modules (Qt Quick, its controls, the
// Material style and what they import) was looked for in vain twice in the resources and once in the
// program's folder before its own folder, on the loader thread that the first frame waits for.
void orderQmlImportPaths(QQmlEngine &engine);

} // namespace corvella
