#pragma once

#include "screens/kalvora/vaastu_note.h"

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The members whose premises have Vaastu findings, each with its findings.
class VaastuModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by KalvoraViewModel.")

public:
    enum Role {
        // The member's name after the compass.
        NameRole = Qt::UserRole + 1,
        // A list of vaastuNote.
        FindingsRole,
    };

    struct Member {
        QString name;
        QList<VaastuNote> findings;
    };

    explicit VaastuModel(QObject *parent = nullptr);

    void setMembers(QList<Member> members);
    const QList<Member> &members() const { return m_members; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<Member> m_members;
};
