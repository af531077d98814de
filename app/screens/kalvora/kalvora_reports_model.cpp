/*
 * Keeps the report request for the reading on screen and acts on it. setReading follows the
 * ReadingRequest's changed signal. refresh rebuilds the request from the family and month.
 * setRequest makes a new Acharya's Edits entry only when the request's identity changes.
 * makeReport fetches the PDF bytes, hands them to FileShare and reports progress through the
 * message signal.
 */
#include "screens/kalvora/kalvora_reports_model.h"

#include "api/kalvora_service.h"
#include "i18n/i18n.h"
#include "reading/reading_request.h"
#include "screens/acharya_edit/acharya_entry.h"
#include "store/family.h"
#include "utils/file_share.h"
#include "utils/nyro_api.h"
#include "utils/nyro_api_error.h"

namespace {

// Message durations in milliseconds: results and errors stay 4000, the preparing note 2000.
constexpr int messageMs = 4000;
constexpr int preparingMs = 2000;

// A coroutine of its own, holding its body: the entry's operation may be
// dropped while a request is under way.
QCoro::Task<QString> openDraft(NyroApi &api, KalvoraReportsModel::Json body)
{
    const KalvoraReportsModel::Json answer
        = co_await api.post(KalvoraReportsModel::reportPath, std::move(body));
    co_return jsonread::text(answer, "token");
}

} // namespace

KalvoraReportsModel::KalvoraReportsModel(QObject *parent) : QObject(parent)
{
}

void KalvoraReportsModel::setReading(ReadingRequest *reading)
{
    if (reading == m_reading)
        return;
    if (m_reading)
        disconnect(m_reading, nullptr, this, nullptr);
    m_reading = reading;
    if (m_reading)
        connect(m_reading, &ReadingRequest::changed, this, &KalvoraReportsModel::refresh);
    Q_EMIT readingChanged();
    refresh();
}

void KalvoraReportsModel::refresh()
{
    // Without a reading or a family the previous request is kept unchanged.
    if (!m_reading || !m_reading->family())
        return;
    // An empty month falls back to the current month.
    const QString month = m_reading->month().isEmpty() ? KalvoraService::thisMonth() : m_reading->month();
    setRequest(m_reading->family()->requestBody(month, KalvoraService::engineLang()));
}

void KalvoraReportsModel::setRequest(Json request)
{
    const QString identity = identityOf(request);
    m_request = std::move(request);
    // The request is always stored, but the entry is kept when the identity is unchanged, unless
    // there is none yet, as on the first call.
    if (identity == m_identity && m_acharya)
        return;
    m_identity = identity;
    AcharyaEntry *old = m_acharya;
    const Json draftBody = draftRequest(m_request);
    m_acharya = new AcharyaEntry([draftBody](NyroApi &api) { return openDraft(api, draftBody); },
                                 FileShare::reportFileName, identity, this);
    Q_EMIT acharyaChanged();
    // deleteLater lets the old entry live on until control returns to the event loop, after
    // acharyaChanged has pointed views at the new one.
    if (old)
        old->deleteLater();
}

QString KalvoraReportsModel::identityOf(const Json &request)
{
    // Requests with the same JSON text share an identity, and so share an entry.
    return QStringLiteral("fk-") + KalvoraService::fnv1a(QString::fromUtf8(jsonread::dump(request)));
}

KalvoraReportsModel::Json KalvoraReportsModel::draftRequest(const Json &request)
{
    // A request that is not an object becomes an empty one, so its draft body is then only "edit":
    // true.
    Json body = request.is_object() ? request : Json::object();
    body["edit"] = true;
    return body;
}

void KalvoraReportsModel::makeReport()
{
    // Passed by value, so the coroutine keeps its own request even if m_request changes while it
    // waits.
    doMakeReport(m_request);
}

QCoro::Task<> KalvoraReportsModel::doMakeReport(Json request)
{
    QPointer<KalvoraReportsModel> self(this);
    Q_EMIT message(t(QStringLiteral("Preparing…")), preparingMs);
    try {
        QByteArray bytes = co_await NyroApi::instance().bytes(reportPath, std::move(request));
        if (!self)
            co_return;
        const FileShare::Delivery delivery = co_await FileShare::deliverFile(std::move(bytes));
        // A delivered file that was opened needs no message; one that was only saved names its
        // path.
        if (self && !delivery.opened)
            Q_EMIT message(t(QStringLiteral("Saved")) + QStringLiteral(": ") + delivery.path, messageMs);
    } catch (const NyroApiError &e) {
        if (self)
            Q_EMIT message(t(e.message()), messageMs);
    } catch (...) {
        if (self)
            Q_EMIT message(t(KalvoraService::offlineMessage), messageMs);
    }
}
