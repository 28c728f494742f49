import QtQuick
import Salient

// A field that takes only a whole number, which may be negative.
Field {
    inputMethodHints: Qt.ImhFormattedNumbersOnly
    validator: RegularExpressionValidator { regularExpression: /-?\d*/ }
}
