#include "screens/family/member_list_model.h"

#include "i18n/i18n.h"
#include "screens/member_form/member_form.h"
#include "utils/variant_list.h"

#include <QTextBoundaryFinder>

MemberListModel::MemberListModel(QObject *parent) : QAbstractListModel(parent)
{
}

int MemberListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant MemberListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Member &member = m_members.at(index.row());
    const bool head = index.row() == 0;
    switch (role) {
    case Qt::DisplayRole:
    case NameRole:
        return member.name();
    case MemberRole:
        return QVariant::fromValue(member);
    case IdRole:
        return member.id();
    case AvatarRole:
        return avatarText(member.name());
    case IsHeadRole:
        return head;
    case TintRole:
        return head ? rose : violet;
    case TagsRole:
        return variantList(tags(member, head));
    case DetailsRole:
        return details(member, head);
    default:
        return {};
    }
}

QHash<int, QByteArray> MemberListModel::roleNames() const
{
    return {
        {MemberRole, "member"}, {IdRole, "memberId"}, {NameRole, "name"}, {AvatarRole, "avatar"},
        {IsHeadRole, "isHead"}, {TintRole, "tint"},   {TagsRole, "tags"},
        {DetailsRole, "details"},
    };
}

void MemberListModel::setMembers(const QList<Member> &members)
{
    const QList<Member> before = m_members;
    const QString headBefore = before.isEmpty() ? QString() : before.first().id();
    const int countBefore = count();

    QStringList wanted;
    for (const Member &member : members)
        wanted << member.id();

    // Rows whose member is gone, from the back so the rows above keep their places.
    for (int row = count() - 1; row >= 0; --row) {
        if (!wanted.contains(m_members.at(row).id())) {
            beginRemoveRows({}, row, row);
            m_members.removeAt(row);
            endRemoveRows();
        }
    }

    // Then row by row: keep, move up from below, or insert.
    for (int row = 0; row < members.size(); ++row) {
        const Member &target = members.at(row);
        if (row < count() && m_members.at(row).id() == target.id()) {
            m_members[row] = target;
            continue;
        }
        int from = -1;
        for (int i = row + 1; i < count(); ++i) {
            if (m_members.at(i).id() == target.id()) {
                from = i;
                break;
            }
        }
        if (from >= 0) {
            beginMoveRows({}, from, from, {}, row);
            m_members.move(from, row);
            endMoveRows();
            m_members[row] = target;
        } else {
            beginInsertRows({}, row, row);
            m_members.insert(row, target);
            endInsertRows();
        }
    }
    // Ids repeated in `members` would leave rows beyond its end.
    if (count() > members.size()) {
        beginRemoveRows({}, int(members.size()), count() - 1);
        m_members.resize(members.size());
        endRemoveRows();
    }

    // Rows whose member changed, or that gained or lost the head's place.
    for (int row = 0; row < count(); ++row) {
        const Member &now = m_members.at(row);
        const bool headChanged = (row == 0) != (now.id() == headBefore);
        const auto old = std::find_if(before.cbegin(), before.cend(),
                                      [&now](const Member &m) { return m.id() == now.id(); });
        const bool valueChanged = old != before.cend() && !(*old == now);
        if (old != before.cend() && (headChanged || valueChanged))
            Q_EMIT dataChanged(index(row), index(row));
    }

    if (count() != countBefore)
        Q_EMIT countChanged();
}

void MemberListModel::retranslate()
{
    if (count() > 0)
        Q_EMIT dataChanged(index(0), index(count() - 1), {TagsRole, DetailsRole});
}

QString MemberListModel::avatarText(const QString &name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return QStringLiteral("?");
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, trimmed);
    const qsizetype end = graphemes.toNextBoundary();
    const QString first = end > 0 ? trimmed.left(end) : trimmed;
    return first.toUpper();
}

QList<MemberTag> MemberListModel::tags(const Member &member, bool isHead)
{
    QList<MemberTag> list;
    // A member without a date (only a damaged stored family has one) gets
    // no empty pill.
    const QString dob = memberform::fmtDob(member.dob());
    if (!dob.isEmpty())
        list.append({MemberTag::Dob, dob, muted});
    if (isHead)
        list.append({MemberTag::Head, t(QStringLiteral("Family head")), rose});
    if (member.hasChart())
        list.append({MemberTag::Chart, member.tob() + QStringLiteral(" · ") + member.city(), green});
    else
        list.append({MemberTag::SunSign, t(QStringLiteral("Sun-sign estimate")), grey});
    if (member.hasPremises())
        list.append({MemberTag::Premises, QStringLiteral("🧭 ") + t(QStringLiteral("premises")), violet});
    return list;
}

QString MemberListModel::details(const Member &member, bool isHead)
{
    QStringList parts;
    for (const QString &part : {memberform::fmtDob(member.dob()), member.tob(), member.city()}) {
        if (!part.trimmed().isEmpty())
            parts.append(part.trimmed());
    }
    if (isHead)
        parts.append(t(QStringLiteral("Family head")));
    if (!member.hasChart())
        parts.append(t(QStringLiteral("Sun-sign estimate")));
    if (member.hasPremises())
        parts.append(t(QStringLiteral("premises")));
    return parts.join(QStringLiteral(", "));
}
