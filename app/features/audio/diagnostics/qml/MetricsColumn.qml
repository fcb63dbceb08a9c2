import QtQuick

// One side of the compare row: the length, sample rate and size of the source or of the upload.
Column {
    id: column

    property string caption: ""
    property string duration: ""
    property string sampleRate: ""
    property string size: ""

    spacing: 2
    MetricLine { width: column.width; caption: column.caption; strong: true }
    MetricLine { width: column.width; caption: "Duration"; value: column.duration }
    MetricLine { width: column.width; caption: "Sample rate"; value: column.sampleRate }
    MetricLine { width: column.width; caption: "Size"; value: column.size }
}
