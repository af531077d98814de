#pragma once

#include "utils/json_read.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <vector>

class NyroHelpChatModel;
class NyroHelpTopicModel;
class Preferences;
Q_MOC_INCLUDE("link/nyro_help_chat_model.h")
Q_MOC_INCLUDE("link/nyro_help_topic_model.h")

// The state of one help page, made with the page and dropped with it: the topics shown (the
// kept or built-in list, then the service's), the search, the opened topic, the questions
// asked and the support ticket. Answers that arrive after the page has gone are dropped.
class NyroHelpState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(NyroHelpTopicModel *topics READ topics CONSTANT)
    Q_PROPERTY(NyroHelpChatModel *chats READ chats CONSTANT)
    // The last refresh brought no list.
    Q_PROPERTY(bool offline READ offline NOTIFY offlineChanged)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    Q_PROPERTY(QString openedId READ openedId NOTIFY openedIdChanged)
    Q_PROPERTY(bool asking READ asking NOTIFY askingChanged)
    // How many topics there are before the search (0 until the first list is in).
    Q_PROPERTY(int topicCount READ topicCount NOTIFY topicCountChanged)

public:
    explicit NyroHelpState(QObject *parent = nullptr);
    // A state over an explicit service and store (tests).
    NyroHelpState(QString origin, Preferences *store, QObject *parent = nullptr);
    ~NyroHelpState() override;

    NyroHelpTopicModel *topics() const { return m_topics; }
    NyroHelpChatModel *chats() const { return m_chats; }
    bool offline() const { return m_offline; }
    QString query() const { return m_query; }
    void setQuery(const QString &query);
    QString openedId() const { return m_openedId; }
    bool asking() const { return m_asking; }
    int topicCount() const { return int(m_all.size()); }

    // Shows the kept topics, then asks the service once. Later calls do nothing.
    Q_INVOKABLE void load();
    // Asks the trimmed question; false (and nothing sent) when it is empty or a question is
    // still awaited. The caller clears its question box on true.
    Q_INVOKABLE bool ask(const QString &question);
    // A source of an answer: lists every topic again with that one first and opened.
    Q_INVOKABLE void openTopic(const QString &id);
    // Sends a support ticket; the outcome comes as notice().
    Q_INVOKABLE void sendTicket(const QString &name, const QString &contact, const QString &message);
    // The full help center in the browser.
    Q_INVOKABLE void openFullHelp() const;
    QString fullHelpUrl() const;

Q_SIGNALS:
    void offlineChanged();
    void queryChanged();
    void openedIdChanged();
    void askingChanged();
    void topicCountChanged();
    // A short message for the bottom of the page: English text to translate, then
    // `suffix` after a space when it is not empty.
    void notice(const QString &text, const QString &suffix);

private:
    QCoro::Task<> doLoad();
    QCoro::Task<> doAsk(int handle, QString question);
    QCoro::Task<> doTicket(QString name, QString contact, QString message);
    void showTopics();

    QString m_origin;
    Preferences *m_store;
    NyroHelpTopicModel *m_topics;
    NyroHelpChatModel *m_chats;
    std::vector<jsonread::Json> m_all;
    bool m_loaded = false;
    bool m_offline = false;
    QString m_query;
    QString m_openedId; // null for none
    bool m_asking = false;
};
