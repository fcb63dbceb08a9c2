TourStoryPreview { previewStory: 3 }
