import QtQuick
import Corvella.PhotoPreview

// The photo preview of one page while multi-photo notes are off.
PhotoPreviewScreen {
    photos: PhotoPreviewActions.samplePhotos(1)
    photoLimit: 1
}
