import QtQuick
import Corvella.PhotoPreview
import Corvella.ImageProcessing

// The processing screen's error step: the preview has no signed-in user, so the run stops at once.
ImageProcessingScreen {
    photos: PhotoPreviewActions.samplePhotos(1)
}
