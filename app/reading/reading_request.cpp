#include "reading/reading_request.h"

#include "api/api_exception.h"
#include "api/kalvora_service.h"
#include "api/reading_document.h"
#include "i18n/i18n_state.h"
#include "store/family.h"
#include "reading/reading_model.h"

#include <QPointer>

#include <QCoro/QCoroFuture>

ReadingRequest::ReadingRequest(QObject *parent)
    : QObject(parent), m_month(KalvoraService::thisMonth()), m_document(new ReadingModel(this))
{
    connect(&I18n::instance(), &I18n::langChanged, this, &ReadingRequest::refresh);
    // Made in C++ there is no componentComplete(): ask once the caller had
    // its chance to set the month.
    QMetaObject::invokeMethod(this, &ReadingRequest::refresh, Qt::QueuedConnection);
}

ReadingRequest::~ReadingRequest() = default;

Family *ReadingRequest::family() const
{
    return m_family;
}

KalvoraService *ReadingRequest::service() const
{
    return m_service;
}

void ReadingRequest::setFamily(Family *family)
{
    if (family == m_family)
        return;
    if (m_family)
        disconnect(m_family, nullptr, this, nullptr);
    m_family = family;
    if (family)
        connect(family, &Family::changed, this, &ReadingRequest::refresh);
    Q_EMIT changed();
    refresh();
}

void ReadingRequest::setService(KalvoraService *service)
{
    if (service == m_service)
        return;
    m_service = service;
    Q_EMIT changed();
    // A new service has no answer for the key asked last.
    m_key.clear();
    refresh();
}

void ReadingRequest::setMonth(const QString &month)
{
    m_monthSet = true;
    if (month == m_month)
        return;
    m_month = month;
    refresh();
}

QString ReadingRequest::keyOf(int revision, const QString &month, const QString &lang)
{
    return QString::number(revision) + u'|' + month + u'|' + lang;
}

QString ReadingRequest::currentKey() const
{
    return keyOf(m_family ? m_family->revision() : 0, m_month, KalvoraService::engineLang());
}

void ReadingRequest::classBegin()
{
    m_building = true;
}

void ReadingRequest::componentComplete()
{
    m_building = false;
    refresh();
}

void ReadingRequest::refresh()
{
    if (m_building)
        return;
    // Left unset, the month follows the calendar: a page left open past the
    // turn of the month asks for the new one at its next change.
    if (!m_monthSet)
        m_month = KalvoraService::thisMonth();
    const QString key = currentKey();
    if (key == m_key)
        return;
    m_key = key;
    load();
}

void ReadingRequest::retry()
{
    if (m_building)
        return;
    m_key = currentKey();
    load(true);
}

void ReadingRequest::load(bool again)
{
    const quint64 generation = ++m_generation;
    m_status = Loading;
    m_error.clear();
    m_offline = false;
    Q_EMIT changed();

    // An empty family has nothing to read; its page shows the empty-family panel.
    if (!m_family || !m_service || m_family->memberCount() == 0)
        return;
    const QString lang = KalvoraService::engineLang();
    doLoad(generation,
           m_service->reveal(m_family->requestBody(m_month, lang),
                             again ? KalvoraService::Ask::Again : KalvoraService::Ask::MemoryFirst));
}

QCoro::Task<> ReadingRequest::doLoad(quint64 generation, QFuture<Reading> future)
{
    QPointer<ReadingRequest> self(this);
    std::optional<Reading> reading;
    QString error;
    try {
        reading = co_await future;
    } catch (const ApiException &e) {
        error = e.message();
    } catch (...) {
        error = failedMessage;
    }
    if (!self || self->m_generation != generation)
        co_return;
    if (reading) {
        self->m_document->setDocument(ReadingDocument(reading->shared()));
        self->m_offline = reading->offline();
        self->m_status = Ready;
    } else {
        self->m_error = error.isEmpty() ? failedMessage : error;
        self->m_status = Failed;
    }
    Q_EMIT self->changed();
}
