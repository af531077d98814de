/*
 * Keeps the questions asked and their later answers for a list view, with the newest chat as row 0
 * while storage stays oldest first. ask appends a question and returns its storage position as a
 * handle, answer fills that chat in later and refreshes its row, and data and chat turn a row back
 * into a storage position. New chats go at the end of storage, so handles already given out stay
 * valid while rows shift down.
 */
#include "link/nyro_help_chat_model.h"

NyroHelpChatModel::NyroHelpChatModel(QObject *parent) : QAbstractListModel(parent) {}

int NyroHelpChatModel::ask(const QString &question)
{
    // Row 0 is announced because the newest chat shows at the top, even though it is appended at
    // the back of m_chats.
    beginInsertRows({}, 0, 0);
    m_chats.push_back(Chat{question, std::nullopt, false, {}});
    endInsertRows();
    return int(m_chats.size()) - 1;
}

void NyroHelpChatModel::answer(int handle, QString text, bool translated, std::vector<jsonread::Json> sources)
{
    if (handle < 0 || handle >= int(m_chats.size()))
        return;
    Chat &chat = m_chats[size_t(handle)];
    chat.answer = std::move(text);
    chat.translated = translated;
    chat.sources = std::move(sources);
    // The handle is a storage position, so it is mapped back to a row: with three chats, handle 0
    // is row 3 - 1 - 0 = 2.
    const QModelIndex at = index(int(m_chats.size()) - 1 - handle);
    Q_EMIT dataChanged(at, at);
}

const NyroHelpChatModel::Chat *NyroHelpChatModel::chat(int row) const
{
    if (row < 0 || row >= rowCount())
        return nullptr;
    return &m_chats[m_chats.size() - 1 - size_t(row)];
}

int NyroHelpChatModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_chats.size());
}

QVariant NyroHelpChatModel::data(const QModelIndex &index, int role) const
{
    const Chat *c = chat(index.row());
    if (!index.isValid() || !c)
        return {};
    switch (role) {
    case QuestionRole:
        return c->question;
    case AnsweredRole:
        return c->answer.has_value();
    case AnswerRole:
        return c->answer.value_or(QString());
    case AnswerTranslatedRole:
        return c->translated;
    case SourceIdsRole:
    case SourceTitlesRole: {
        QStringList out;
        for (const jsonread::Json &s : c->sources)
            out << jsonread::text(s, role == SourceIdsRole ? "id" : "title");
        return out;
    }
    default:
        return {};
    }
}

QHash<int, QByteArray> NyroHelpChatModel::roleNames() const
{
    return {{QuestionRole, "question"},
            {AnsweredRole, "answered"},
            {AnswerRole, "answer"},
            {AnswerTranslatedRole, "answerTranslated"},
            {SourceIdsRole, "sourceIds"},
            {SourceTitlesRole, "sourceTitles"}};
}
