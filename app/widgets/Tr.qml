pragma Singleton
pragma ComponentBehavior: Bound

import QtQml
import Kalvora

// Translation lookup for QML: Tr.t("Family"). Each function reads I18n.lang
// first, so a binding that calls it depends on the language and is
// evaluated again when it changes.
QtObject {
    id: root

    function t(text: string): string {
        return I18n.lang === "en" ? text : I18n.tr(text);
    }

    // Companion-layer texts (apps, update, help).
    function rt(text: string): string {
        return I18n.lang === "en" ? text : I18n.trLink(text);
    }

    // Account sign-in texts.
    function at(text: string): string {
        return I18n.lang === "en" ? text : I18n.trAccount(text);
    }

    // Marks an English text translated later through t(), e.g. a list of
    // labels; returns it unchanged.
    function key(text: string): string {
        return text;
    }
}
