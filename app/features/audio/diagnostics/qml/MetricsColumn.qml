import QtQuick
import QtQuick.Layouts

// One side of the compare row: the length, sample rate and size of the source or of the upload.
ColumnLayout {
    property string caption: ""
    property string duration: ""
    property string sampleRate: ""
    property string size: ""

    spacing: 2
    MetricLine { Layout.fillWidth: true; caption: parent.caption; value: ""; strong: true }
    MetricLine { Layout.fillWidth: true; caption: "Duration"; value: parent.duration }
    MetricLine { Layout.fillWidth: true; caption: "Sample rate"; value: parent.sampleRate }
    MetricLine { Layout.fillWidth: true; caption: "Size"; value: parent.size }
}
