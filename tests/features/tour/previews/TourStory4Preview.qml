TourStoryPreview { previewStory: 4 }
