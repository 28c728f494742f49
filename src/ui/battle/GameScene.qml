import QtQuick
import Salient

Stage {}
