/*
 * Sends the reading's facts to the AI endpoint and keeps what comes back. ask refuses to start a
 * request that overlaps another or has nothing to send. doAsk posts the form and stores either the
 * text or an English failure message. errorText translates that message when it is read, so a
 * language change only needs to emit changed.
 */
#include "screens/kalvora/ai_reading_model.h"

#include "api/api.h"
#include "api/api_exception.h"
#include "api/kalvora_service.h"
#include "i18n/i18n.h"
#include "i18n/i18n_state.h"

AiReadingModel::AiReadingModel(QObject *parent) : QObject(parent)
{
    connect(&I18n::instance(), &I18n::langChanged, this, &AiReadingModel::changed);
}

void AiReadingModel::setService(KalvoraService *service)
{
    if (service == m_service)
        return;
    m_service = service;
    Q_EMIT changed();
}

void AiReadingModel::setFacts(const QString &facts)
{
    if (facts == m_facts)
        return;
    m_facts = facts;
    Q_EMIT changed();
}

QString AiReadingModel::errorText() const
{
    return m_error ? t(*m_error) : QString();
}

QString AiReadingModel::failureOf(const Json &answer)
{
    // Only "no_key" gets its own message; any other failed answer, even one without an error
    // field, reads as unavailable.
    if (jsonread::text(answer, "error") == u"no_key")
        return noKeyMessage;
    return unavailableMessage;
}

void AiReadingModel::ask()
{
    // A press while busy, without a service or without facts does nothing, so at most one request
    // runs.
    if (m_busy || !m_service || !available())
        return;
    doAsk();
}

QCoro::Task<> AiReadingModel::doAsk()
{
    QPointer<AiReadingModel> self(this);
    m_busy = true;
    m_error.reset();
    Q_EMIT changed();
    // The interface language, whichever it is: the AI writes in it.
    const Api::Fields fields{{QStringLiteral("kind"), kind},
                             {QStringLiteral("facts"), m_facts},
                             {QStringLiteral("lang"), appLang()}};
    try {
        const Json answer = co_await m_service->api().postForm(path, fields);
        // The model may be destroyed during the await, so self is checked before any member is
        // touched.
        if (!self)
            co_return;
        if (jsonread::flag(answer, "ok"))
            m_text = jsonread::text(answer, "text");
        else
            m_error = failureOf(answer);
    } catch (const ApiException &) {
        if (!self)
            co_return;
        m_error = unavailableMessage;
    } catch (...) {
        if (!self)
            co_return;
        m_error = KalvoraService::offlineMessage;
    }
    // Reached on every outcome, so busy always clears and changed shows the text or the error.
    m_busy = false;
    Q_EMIT changed();
}
