#pragma once

#include "json_util.h"
#include "service_route.h"

#include <QString>

#include <chrono>
#include <deque>
#include <map>
#include <mutex>
#include <string>

struct sqlite3;

// The help center of the service: the help topics of the application, answers to
// questions drawn from those topics, support tickets (kept in "help_tickets.sqlite" in the
// data folder) and the "/help/" page for the browser. Questions and tickets are limited per
// client address.
class HelpRoutes : public ServiceRoutes {
public:
    struct Limits {
        int asks = 12;                              // questions per client in one window
        int tickets = 5;                            // tickets per client in one window
        std::chrono::seconds window{60};
    };
    static constexpr int maxMessage = 4000; // characters of a ticket's message
    static constexpr int maxField = 200;    // characters of a name or a phone/email

    explicit HelpRoutes(const QString &dataDir);
    HelpRoutes(const QString &dataDir, Limits limits);
    ~HelpRoutes() override;
    HelpRoutes(const HelpRoutes &) = delete;
    HelpRoutes &operator=(const HelpRoutes &) = delete;

    std::optional<ServiceReply> answer(const ServiceRequest &request) override;

    // The topics served for the application.
    static const Json &topics();
    // The answer to a question: text and the topics it was drawn from ({id, title}).
    static Json answerFor(const std::string &question);

private:
    ServiceReply ask(const ServiceRequest &request);
    ServiceReply ticket(const ServiceRequest &request);
    // Counts one request of `kind` for `peer`; false when past the limit.
    bool admit(const std::string &kind, const std::string &peer, int limit);

    Limits m_limits;
    std::mutex m_rateLock;
    std::map<std::string, std::deque<std::chrono::steady_clock::time_point>> m_recent;
    std::mutex m_dbLock;
    sqlite3 *m_db = nullptr;
};
