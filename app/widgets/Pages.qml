pragma Singleton
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T

// The page navigator: full pages pushed over the home shell. Main.qml hands
// over its stack; screens open pages through the functions below.
QtObject {
    id: root

    // Set by Main.qml.
    property T.StackView stack: null

    // Opens the member form for `member` (a Member), or for a new member when
    // it is null. `done(savedMember)` is called with the new Member when the
    // user saves; going back calls nothing.
    function editMember(member: var, done: var) {
        if (!root.stack)
            return;
        root.stack.push(Qt.resolvedUrl("../screens/member_form/MemberForm.qml"), {
            member: member ?? null,
            done: done ?? null
        });
    }

    // Leaves the current page without a result; the home page stays.
    function back(): bool {
        if (!root.stack || root.stack.depth <= 1)
            return false;
        root.stack.pop();
        return true;
    }

    // Leaves `page` (the current page) after it has handed its result over.
    function close(page: Item) {
        if (root.stack && root.stack.currentItem === page && root.stack.depth > 1)
            root.stack.pop();
    }
}
