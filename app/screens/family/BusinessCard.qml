pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kalvora

// The optional business: a switch that shows or hides five fields (saved on
// every change) and, from two members up, the member the business is
// checked against. The fields are filled when the card is built and again
// whenever the business's texts change other than by the card's own saves
// (the family loading, a synchronised family arriving).
SectionCard {
    id: root
    required property FamilyScreenModel screenModel

    // Every change saves; the member the business is aligned to is kept.
    function save(): void {
        root.screenModel.saveBusiness(nameField.text, mobileField.text, panField.text, gstField.text, domainField.text);
    }

    // Fills the fields from the family's business. The switch comes on for
    // a business that has something in it; it is never turned off here.
    function fill(): void {
        const business = root.screenModel.business;
        nameField.text = business.name;
        mobileField.text = business.mobile;
        panField.text = business.pan;
        gstField.text = business.gst;
        domainField.text = business.domain;
        // Turning the switch only shows or hides the fields; the business stays.
        if (!business.isEmpty)
            businessSwitch.checked = true;
    }

    objectName: "businessCard"
    title: "🏢 " + Tr.t("Business & Brand Alignment")

    Component.onCompleted: root.fill()

    // The card is often built before the family has loaded, and a
    // synchronised family can replace the business while it is shown:
    // either way the fields follow, or the next keystroke would save the
    // texts they held before over the business.
    Connections {
        target: root.screenModel
        function onBusinessReplaced(): void {
            root.fill();
        }
    }

    HudSwitch {
        id: businessSwitch
        objectName: "businessSwitch"
        width: parent.width
        text: Tr.t("optional — checked against the family head")
        // Named by the card; its own label says what it is for.
        Accessible.name: Tr.t("Business & Brand Alignment")
        Accessible.description: businessSwitch.text
        Keys.onReturnPressed: businessSwitch.toggle()
        Keys.onEnterPressed: businessSwitch.toggle()
        contentItem: Text {
            leftPadding: businessSwitch.indicator.width + businessSwitch.spacing
            textFormat: Text.PlainText
            text: businessSwitch.text
            color: Theme.muted
            font.pixelSize: Theme.type.bodyLarge
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.Wrap
        }
    }

    Column {
        id: fields
        objectName: "businessFields"
        visible: businessSwitch.checked
        width: parent.width
        topPadding: 12
        spacing: 12

        BusinessField {
            id: nameField
            width: fields.width
            screenModel: root.screenModel
            field: FamilyScreenModel.BusinessName
            fieldName: "businessName"
            label: Tr.t("Business name")
            inputMethodHints: Qt.ImhNoPredictiveText
            onEdited: root.save()
        }
        BusinessField {
            id: mobileField
            width: fields.width
            screenModel: root.screenModel
            field: FamilyScreenModel.BusinessMobile
            fieldName: "businessMobile"
            label: Tr.t("Mobile number")
            inputMethodHints: Qt.ImhDialableCharactersOnly
            onEdited: root.save()
        }
        BusinessField {
            id: panField
            width: fields.width
            screenModel: root.screenModel
            field: FamilyScreenModel.BusinessPan
            fieldName: "businessPan"
            label: Tr.t("PAN number")
            onEdited: root.save()
        }
        BusinessField {
            id: gstField
            width: fields.width
            screenModel: root.screenModel
            field: FamilyScreenModel.BusinessGst
            fieldName: "businessGst"
            label: Tr.t("GST number (GSTIN)")
            onEdited: root.save()
        }
        BusinessField {
            id: domainField
            width: fields.width
            screenModel: root.screenModel
            field: FamilyScreenModel.BusinessDomain
            fieldName: "businessDomain"
            label: Tr.t("Domain / website name")
            onEdited: root.save()
        }

        Column {
            objectName: "alignBlock"
            visible: root.screenModel.showAlign
            width: fields.width
            spacing: 6

            Text {
                textFormat: Text.PlainText
                text: Tr.t("Align business to")
                color: Theme.input.labelColor
                font.pixelSize: Theme.type.bodySmall
            }
            ComboBox {
                id: alignBox
                objectName: "alignDropDown"
                width: fields.width
                implicitHeight: 48
                model: root.screenModel.alignEntries
                currentIndex: root.screenModel.alignIndex
                focusPolicy: Qt.StrongFocus
                Accessible.name: Tr.t("Align business to")
                onActivated: index => root.screenModel.alignBusinessTo(index)

                contentItem: Text {
                    leftPadding: 14
                    rightPadding: alignBox.indicator.width + 8
                    textFormat: Text.PlainText
                    text: alignBox.displayText
                    color: Theme.onSurface
                    font.pixelSize: Theme.type.titleSmall
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                }
                indicator: Icon {
                    x: alignBox.width - width - 12
                    y: (alignBox.height - height) / 2
                    name: "arrow_drop_down"
                    size: 24
                    color: Theme.muted
                }
                background: Rectangle {
                    radius: Theme.input.radius
                    color: Theme.input.fill
                    border.width: alignBox.activeFocus ? Theme.input.focusedBorderWidth : Theme.input.borderWidth
                    border.color: alignBox.activeFocus ? Theme.input.focusedBorderColor : Theme.input.borderColor
                }
                delegate: ItemDelegate {
                    id: entry
                    required property int index
                    required property string modelData
                    objectName: "alignEntry_" + entry.index
                    width: alignBox.width
                    height: 44
                    highlighted: alignBox.highlightedIndex === entry.index
                    contentItem: Text {
                        textFormat: Text.PlainText
                        text: entry.modelData
                        color: entry.index === alignBox.currentIndex ? Theme.accent : Theme.onSurface
                        font.pixelSize: Theme.type.bodyLarge
                        verticalAlignment: Text.AlignVCenter
                        elide: Text.ElideRight
                    }
                    background: Rectangle {
                        color: entry.highlighted ? Theme.alpha(Theme.accent, 0.12) : "transparent"
                    }
                }
                popup: Popup {
                    y: alignBox.height + 4
                    width: alignBox.width
                    implicitHeight: Math.min(contentItem.implicitHeight + 12, 360)
                    padding: 6
                    contentItem: ListView {
                        clip: true
                        implicitHeight: contentHeight
                        model: alignBox.popup.visible ? alignBox.delegateModel : null
                        currentIndex: alignBox.highlightedIndex
                    }
                    background: Rectangle {
                        radius: Theme.menu.radius
                        color: Theme.menu.background
                        border.width: 1
                        border.color: Theme.menu.borderColor
                    }
                }
            }
        }
    }
}
