#pragma once

#include "utils/json_read.h"

#include <QAbstractListModel>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <vector>

// The questions asked on the help page, newest first, each with its answer once it has
// come and the titles and ids of the topics it was drawn from.
class NyroHelpChatModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the help page")

public:
    enum Roles {
        QuestionRole = Qt::UserRole + 1,
        AnsweredRole,
        AnswerRole,
        // The answer is one of the application's own texts, shown translated.
        AnswerTranslatedRole,
        SourceIdsRole,
        SourceTitlesRole,
    };
    Q_ENUM(Roles)

    struct Chat {
        QString question;
        std::optional<QString> answer;
        bool translated = false;
        std::vector<jsonread::Json> sources;
    };

    explicit NyroHelpChatModel(QObject *parent = nullptr);

    // Puts a new question in front; gives its handle for answer().
    int ask(const QString &question);
    void answer(int handle, QString text, bool translated, std::vector<jsonread::Json> sources);
    const Chat *chat(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    std::vector<Chat> m_chats; // oldest first: row r is m_chats[size - 1 - r]
};
