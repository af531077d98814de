#pragma once

#include "ai_settings.h"
#include "service_route.h"

// POST /ai/reading (a form: kind, facts, lang): the reading's facts rewritten by the AI
// backend in the asked language. Answers {"ok": true, "text"} or {"ok": false, "error"},
// where "no_key" says that no backend is set up. The exchange with the backend runs on the
// calling thread, within the settings' time limit.
class AiRoutes : public ServiceRoutes {
public:
    explicit AiRoutes(AiSettings settings);

    std::optional<ServiceReply> answer(const ServiceRequest &request) override;

    // The messages sent to the backend for these facts in this language.
    static QByteArray prompt(const AiSettings &settings, const QString &kind, const QString &facts,
                             const QString &lang);

private:
    AiSettings m_settings;
};
