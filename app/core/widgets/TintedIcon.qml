import QtQuick
import QtQuick.Controls.impl

// A one-colour line icon painted in `color`, tinted as it loads (the way the Material style draws its icons).
// It shows only with a picture and a colour: with a clear colour the picture would keep its own colours.
IconImage {
    id: icon
    // The status, not the source: a binding in here does not see the source set where the icon is used.
    visible: icon.status !== Image.Null && icon.color.a > 0
    // The tinted copy is what the icon shows and keeps. The picture it was tinted from is not kept in the image
    // cache, where it stayed unused, with the painter that drew it and the outlines that painter flattened, for
    // as long as the cache keeps what nothing uses: a first screen's icons held about half a megabyte so.
    cache: false
}
