#pragma once

#include "screens/family/member_list_model.h"
#include "store/business.h"
#include "store/family.h"
#include "store/member.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtQmlIntegration/qqmlintegration.h>

// What the Family tab shows and does: the member rows, the card title with
// its count, which buttons are enabled, the business card's rules and the
// changes the user makes. The screen binds to it and lays out.
class FamilyScreenModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Family *family READ family WRITE setFamily NOTIFY familyChanged)
    Q_PROPERTY(MemberListModel *members READ members CONSTANT)
    Q_PROPERTY(int memberCount READ memberCount NOTIFY changed)
    Q_PROPERTY(QString membersTitle READ membersTitle NOTIFY changed)
    Q_PROPERTY(bool canAdd READ canAdd NOTIFY changed)
    Q_PROPERTY(bool canReveal READ canReveal NOTIFY changed)
    Q_PROPERTY(Business business READ business NOTIFY changed)
    Q_PROPERTY(bool showAlign READ showAlign NOTIFY changed)
    Q_PROPERTY(QStringList alignEntries READ alignEntries NOTIFY changed)
    Q_PROPERTY(int alignIndex READ alignIndex NOTIFY changed)

public:
    explicit FamilyScreenModel(QObject *parent = nullptr);

    Family *family() const { return m_family; }
    void setFamily(Family *family);
    MemberListModel *members() { return &m_members; }

    int memberCount() const;
    // "Family members (n/10)", translated.
    QString membersTitle() const;
    bool canAdd() const { return memberCount() < Family::maxMembers; }
    bool canReveal() const { return memberCount() > 0; }
    Business business() const;
    bool showAlign() const { return memberCount() >= 2; }
    QStringList alignEntries() const;
    int alignIndex() const;

    // Adds or replaces a member (the form's result).
    Q_INVOKABLE void put(const Member &member);
    Q_INVOKABLE void remove(const QString &id);
    Q_INVOKABLE void makeHead(const QString &id);
    // Saves the business card: the five fields as typed and the member it
    // is aligned to; a negative head keeps the business's current one.
    Q_INVOKABLE void saveBusiness(const QString &name, const QString &mobile, const QString &pan,
                                  const QString &gst, const QString &domain, int head = -1);

    // The business as the card saves it: every field trimmed, PAN and GSTIN
    // in capitals.
    static Business normalisedBusiness(const QString &name, const QString &mobile, const QString &pan,
                                       const QString &gst, const QString &domain, int head);
    // "Align business to" entries: every member by name in family order, the
    // head marked "(Family head)".
    static QStringList alignEntriesFor(const QList<Member> &members);
    // The entry shown: the business's head, or the family head when that
    // index points at no member.
    static int alignIndexFor(const Business &business, int memberCount);

Q_SIGNALS:
    void familyChanged();
    void changed();

private:
    void sync();

    QPointer<Family> m_family;
    MemberListModel m_members;
};
