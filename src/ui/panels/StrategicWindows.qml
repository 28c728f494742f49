import QtQuick
import Salient

Item {
    anchors.fill: parent

    OnDemand { when: TechTreeGO.shown; ResearchView {} }
    OnDemand { when: PoliciesGO.shown; PoliciesView {} }
    OnDemand { when: DiplomacyGO.shown; DiplomacyView {} }
    OnDemand { when: ReceiverChoice.shown; ReceiverView {} }
}
