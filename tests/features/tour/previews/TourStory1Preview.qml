TourStoryPreview { previewStory: 1 }
