#pragma once

#include "service_route.h"

#include <QString>

#include <memory>

class AccountStore;
class SyncStore;

// The account endpoints of the service: the apps' login and account record, the family
// documents kept in each account, and the account web pages the apps link to (a form that
// creates an account, and how to reset a password on a local service).
class AccountRoutes : public ServiceRoutes {
public:
    static inline const QString loginPath = QStringLiteral("/api/v1/apps/login");
    static inline const QString mePath = QStringLiteral("/api/v1/apps/me");
    static inline const QString syncPath = QStringLiteral("/api/v1/family-kalvora/docs/sync");
    static inline const QString registerPath = QStringLiteral("/apps/account/register");
    static inline const QString forgotPath = QStringLiteral("/apps/account/forgot");
    static constexpr int maxChanges = 1000;
    static constexpr int maxIdLength = 200;

    // The documents are kept in dataDir; the forgot page names dataDir in its command.
    AccountRoutes(std::shared_ptr<AccountStore> accounts, const QString &dataDir);
    ~AccountRoutes() override;

    std::optional<ServiceReply> answer(const ServiceRequest &request) override;

    // Text made safe to place in HTML, in an element or a quoted attribute.
    static QString htmlEscaped(const QString &text);

private:
    ServiceReply login(const ServiceRequest &request);
    ServiceReply me(const ServiceRequest &request);
    ServiceReply sync(const ServiceRequest &request);
    ServiceReply registerPage(const ServiceRequest &request);
    ServiceReply forgotPage() const;

    std::shared_ptr<AccountStore> m_accounts;
    std::unique_ptr<SyncStore> m_docs;
    QString m_dataDir;
};
