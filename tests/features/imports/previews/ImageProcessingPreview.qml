import QtQuick
import Corvella.PhotoPreview
import Corvella.ImageProcessing

// The processing screen's first step for three pages, without a run.
ImageProcessingScreen {
    autoStart: false
    photos: PhotoPreviewActions.samplePhotos(3)
}
