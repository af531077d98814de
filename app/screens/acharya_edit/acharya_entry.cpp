/*
 * Turns the entry's button press into a draft token. open() does nothing while a request runs or
 * once a token is held. doOpen() first makes sure the user is signed in, then calls the injected
 * draft opener with the shared API client. Failures become translated message-bar texts, and busy
 * is raised and lowered around the request, with changed() sent each time.
 */
#include "screens/acharya_edit/acharya_entry.h"

#include "api/kalvora_service.h"
#include "i18n/i18n.h"
#include "link/nyro_access.h"
#include "utils/nyro_api.h"
#include "utils/nyro_api_error.h"

#include <QPointer>

namespace {

constexpr int messageMs = 4000;

} // namespace

AcharyaEntry::AcharyaEntry(OpenDraft openDraft, QString fileName, QString identity, QObject *parent)
    : QObject(parent), m_openDraft(std::move(openDraft)), m_fileName(std::move(fileName)),
      m_identity(std::move(identity))
{
}

void AcharyaEntry::open()
{
    if (m_busy || !m_token.isEmpty())
        return;
    doOpen();
}

QCoro::Task<> AcharyaEntry::doOpen()
{
    // The entry may be destroyed while a co_await is suspended, so every step after a suspension
    // checks this guard before touching members.
    QPointer<AcharyaEntry> self(this);
    if (!NyroAccess::instance().isSignedIn()) {
        Q_EMIT message(
            t(QStringLiteral("Sign in to use Acharya's Edits — the edited report is kept in your account.")),
            messageMs);
        const bool signedIn = co_await signInToNyro(QPointer<QObject>(this));
        if (!signedIn || !self)
            co_return;
    }
    m_busy = true;
    Q_EMIT changed();
    try {
        const QString token = co_await m_openDraft(NyroApi::instance());
        if (self)
            m_token = token;
    } catch (const NyroApiError &e) {
        if (self)
            Q_EMIT message(t(e.message()), messageMs);
    } catch (...) {
        if (self)
            Q_EMIT message(t(KalvoraService::offlineMessage), messageMs);
    }
    if (!self)
        co_return;
    m_busy = false;
    Q_EMIT changed();
}
