TourStoryPreview { previewStory: 2 }
