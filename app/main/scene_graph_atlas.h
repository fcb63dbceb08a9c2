#pragma once

namespace corvella {

// The scene graph packs small images into one texture per window, sized by default after the window: 2048 x
// 1024 for the app's 1200 x 800 window, 8 MiB, of which the app's icons and logo fill a corner (and with a
// software renderer every byte of it is the process's memory). Where the environment does not size it, the
// atlas is 1024 x 1024 (4 MiB): what the notes screen shows fits in it, and an image more than half its side
// gets a texture of its own. At 512 x 512 the notes screen spilled over into more textures and took longer to
// draw with the software renderer. Call before the first window is shown.
inline constexpr int kSceneGraphAtlasSide = 1024;
void sizeSceneGraphAtlas();

} // namespace corvella
