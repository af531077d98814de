#pragma once

#include "city_table.h"
#include "draft_store.h"
#include "meta_data.h"
#include "service_route.h"

#include <QString>

#include <functional>
#include <optional>

// The report endpoints: the PDF of a reading, and the drafts an acharya edits before the
// final PDF is made.
//
//   POST /api/v1/family-kalvora/report          a reveal request -> the PDF; with "edit": true
//                                               (signed in) a new draft -> {"token"}
//   GET  /api/v1/acharya/drafts/<token>         {"draft"}
//   POST /api/v1/acharya/drafts/<token>         saves {title, subtitle, blocks, acharya, note}
//   POST /api/v1/acharya/drafts/<token>/reset   the generated report again (note kept) -> {"draft"}
//   GET  /api/v1/acharya/drafts/<token>/pdf     the edited report with the acharya's note
//
// A draft belongs to the account that made it. accountOf tells the account of a bearer token
// (nothing for an unknown one).
class ReportRoutes : public ServiceRoutes {
public:
    using AccountOf = std::function<std::optional<qint64>(const QByteArray &bearerToken)>;

    ReportRoutes(const QString &dataDir, AccountOf accountOf);

    std::optional<ServiceReply> answer(const ServiceRequest &request) override;

private:
    ServiceReply report(const ServiceRequest &request);
    ServiceReply draft(const ServiceRequest &request, const std::string &token, const QString &action);

    AccountOf m_accountOf;
    DraftStore m_drafts;
    const MetaData &m_meta;
    const CityTable &m_cities;
};
