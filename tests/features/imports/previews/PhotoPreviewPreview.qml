import QtQuick
import Corvella.PhotoPreview

// The photo preview with three pages, the second turned a quarter, and room for two more.
PhotoPreviewScreen {
    photos: PhotoPreviewActions.samplePhotos(3)
    photoLimit: 5
}
