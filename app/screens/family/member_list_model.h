#pragma once

#include "store/member.h"

#include <QAbstractListModel>
#include <QColor>
#include <QList>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

// One small label under a member's name on the Family tab.
struct MemberTag {
    Q_GADGET
    QML_VALUE_TYPE(memberTag)
    Q_PROPERTY(Kind kind MEMBER kind)
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(QColor color MEMBER color)

public:
    enum Kind { Dob, Head, Chart, SunSign, Premises };
    Q_ENUM(Kind)

    Kind kind;
    QString text;
    QColor color;

    bool operator==(const MemberTag &other) const = default;
};

// The family's members as the Family tab lists them: one row per member in
// family order, the first being the family head. Follows the family with
// row inserts, removals, moves and data changes rather than resets, so that
// tiles (and a menu open on one of them) survive unrelated saves such as a
// keystroke in the business card.
class MemberListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by FamilyScreenModel")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        MemberRole = Qt::UserRole + 1, // the Member value, for the form
        IdRole,
        NameRole,
        AvatarRole, // first grapheme of the name in capitals, or "?"
        IsHeadRole,
        TintRole, // rose for the head, violet for the others
        TagsRole, // list of {kind, text, color}
        // What a screen reader says after the name: date, time and city of
        // birth, then what the tags mark.
        DetailsRole,
    };
    Q_ENUM(Role)

    static inline const QColor rose{0xFB, 0x71, 0x85};
    static inline const QColor violet{0xA7, 0x8B, 0xFA};
    static inline const QColor green{0x2B, 0xF0, 0xA0};
    static inline const QColor grey{0x9E, 0x9E, 0x9E};
    static inline const QColor muted{0x93, 0xA0, 0xBE};

    explicit MemberListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(m_members.size()); }
    const QList<Member> &members() const { return m_members; }

    // Brings the rows in line with `members` (matched by id).
    void setMembers(const QList<Member> &members);
    // Texts are translated when read: tell the views to read them again.
    void retranslate();

    // The first user-perceived character of the name in capitals, so that a
    // name in an Indic script shows a whole syllable rather than a bare
    // consonant or a lone vowel sign; "?" for a blank name.
    static QString avatarText(const QString &name);
    // The tags of one member, in the order they are shown.
    static QList<MemberTag> tags(const Member &member, bool isHead);
    // The spoken details of one member (DetailsRole).
    static QString details(const Member &member, bool isHead);

Q_SIGNALS:
    void countChanged();

private:
    QList<Member> m_members;
};
