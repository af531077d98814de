/*
 * Holds the help page's topic list, search, opened topic and questions, feeds the topic and chat
 * models, and sends support tickets. load shows the kept topics and then a fresh list from the
 * service. Every change to the list, the query or the opened topic ends in showTopics, which
 * rebuilds the topic model from m_all. Questions and tickets are posted in coroutines that check a
 * QPointer after each await, so a reply arriving after the object is destroyed is ignored. Only
 * one question is awaited at a time, tracked by m_asking.
 */
#include "link/nyro_help_state.h"

#include "api/service_origin.h"
#include "i18n/i18n.h"
#include "link/nyro_help.h"
#include "link/nyro_help_chat_model.h"
#include "link/nyro_help_topic_model.h"
#include "storage/preferences.h"

#include <QDesktopServices>
#include <QPointer>
#include <QUrl>

NyroHelpState::NyroHelpState(QObject *parent) : NyroHelpState(serviceOrigin(), &Preferences::instance(), parent) {}

NyroHelpState::NyroHelpState(QString origin, Preferences *store, QObject *parent)
    : QObject(parent), m_origin(std::move(origin)), m_store(store), m_topics(new NyroHelpTopicModel(this)),
      m_chats(new NyroHelpChatModel(this))
{
}

NyroHelpState::~NyroHelpState() = default;

void NyroHelpState::setQuery(const QString &query)
{
    if (query == m_query)
        return;
    m_query = query;
    Q_EMIT queryChanged();
    showTopics();
}

void NyroHelpState::showTopics()
{
    m_topics->setTopics(nyrohelp::shown(m_all, m_query, m_openedId), m_openedId);
}

void NyroHelpState::load()
{
    // std::exchange sets m_loaded and returns its old value, so only the first call reaches
    // doLoad.
    if (std::exchange(m_loaded, true))
        return;
    doLoad();
}

QCoro::Task<> NyroHelpState::doLoad()
{
    QPointer self(this);
    std::vector<nyrohelp::Json> saved = co_await nyrohelp::nyroHelpSaved(m_store);
    // The object may have been destroyed while the await was pending; this check keeps members of
    // a dead object from being touched.
    if (!self)
        co_return;
    m_all = std::move(saved);
    Q_EMIT topicCountChanged();
    showTopics();

    std::optional<std::vector<nyrohelp::Json>> fresh = co_await nyrohelp::nyroHelpRefresh(m_origin, m_store);
    if (!self)
        co_return;
    // A failed refresh keeps the saved list on screen and only marks the page offline.
    if (fresh) {
        m_all = std::move(*fresh);
        Q_EMIT topicCountChanged();
        showTopics();
    }
    if (m_offline != !fresh) {
        m_offline = !fresh;
        Q_EMIT offlineChanged();
    }
}

bool NyroHelpState::ask(const QString &question)
{
    const QString asked = question.trimmed();
    if (asked.isEmpty() || m_asking)
        return false;
    // The chat is added before the request so the question shows at once; its handle ties the
    // later answer to this chat.
    const int handle = m_chats->ask(asked);
    m_asking = true;
    Q_EMIT askingChanged();
    doAsk(handle, asked);
    return true;
}

QCoro::Task<> NyroHelpState::doAsk(int handle, QString question)
{
    QPointer self(this);
    nyrohelp::Json body = nyrohelp::Json::object();
    body["app"] = "kalvora";
    body["question"] = jsonread::utf8(question);
    body["lang"] = jsonread::utf8(appLang());
    const std::optional<nyrohelp::Json> result =
        co_await nyrohelp::_post(m_origin, QStringLiteral("ask"), std::move(body));
    if (!self)
        co_return;
    // Cleared whatever the result, so a failed request still lets the next question through.
    m_asking = false;
    Q_EMIT askingChanged();
    nyrohelp::AnswerShown shown = nyrohelp::answerShown(result);
    // The failure flag is stored as the translated flag, so a failure text is shown as one of the
    // application's own texts.
    m_chats->answer(handle, std::move(shown.text), shown.failure, std::move(shown.sources));
}

void NyroHelpState::openTopic(const QString &id)
{
    // An empty id is still an id, never "none".
    m_openedId = id.isNull() ? QStringLiteral("") : id;
    Q_EMIT openedIdChanged();
    // Clearing the search lets the full list show again with the opened topic in it.
    if (!m_query.isEmpty()) {
        m_query.clear();
        Q_EMIT queryChanged();
    }
    showTopics();
}

void NyroHelpState::sendTicket(const QString &name, const QString &contact, const QString &message)
{
    // The name may be blank; only contact and message must hold more than spaces.
    if (contact.trimmed().isEmpty() || message.trimmed().isEmpty()) {
        Q_EMIT notice(QString::fromUtf8(nyrohelp::fillInText), {});
        return;
    }
    doTicket(name.trimmed(), contact.trimmed(), message.trimmed());
}

QCoro::Task<> NyroHelpState::doTicket(QString name, QString contact, QString message)
{
    QPointer self(this);
    nyrohelp::Json body = nyrohelp::Json::object();
    body["app"] = "kalvora";
    body["name"] = jsonread::utf8(name);
    body["contact"] = jsonread::utf8(contact);
    body["message"] = jsonread::utf8(message);
    const std::optional<nyrohelp::Json> result =
        co_await nyrohelp::_post(m_origin, QStringLiteral("ticket"), std::move(body));
    if (!self)
        co_return;
    const nyrohelp::TicketNotice shown = nyrohelp::ticketNotice(result);
    Q_EMIT notice(shown.text, shown.ticketId);
}

QString NyroHelpState::fullHelpUrl() const
{
    return m_origin + nyrohelp::fullHelpPath;
}

void NyroHelpState::openFullHelp() const
{
    QDesktopServices::openUrl(QUrl(fullHelpUrl()));
}
