#include "store/kalvora_sync.h"

#include "storage/preferences.h"
#include "store/doc_fingerprint.h"
#include "store/sync_account.h"
#include "utils/nyro_api.h"
#include "utils/nyro_api_error.h"

#include <QLoggingCategory>

#include <algorithm>

Q_LOGGING_CATEGORY(lcSync, "kalvora.sync", QtWarningMsg)

namespace {
QPointer<KalvoraSync> s_app;
}

KalvoraSync::KalvoraSync(QList<DocSource *> sources, SyncAccount *account, NyroApi *api, Preferences *store,
                         QObject *parent)
    : QObject(parent), m_account(account), m_api(api), m_store(store)
{
    for (DocSource *source : sources)
        m_sources.append(source);
    m_timer.setSingleShot(true);
    m_timer.setInterval(defaultDebounce);
    connect(&m_timer, &QTimer::timeout, this, [this] { sync(); });
}

KalvoraSync::~KalvoraSync() = default;

KalvoraSync *KalvoraSync::appInstance()
{
    return s_app;
}

void KalvoraSync::setAppInstance(KalvoraSync *sync)
{
    s_app = sync;
}

void KalvoraSync::setDebounce(std::chrono::milliseconds wait)
{
    m_timer.setInterval(wait);
}

bool KalvoraSync::signedIn() const
{
    return m_account && m_account->isSignedIn();
}

void KalvoraSync::start()
{
    if (m_started)
        return;
    m_started = true;
    if (m_account)
        connect(m_account, &SyncAccount::changed, this, &KalvoraSync::onAccountChange);
    for (const auto &source : std::as_const(m_sources)) {
        if (source)
            connect(source, &DocSource::changed, this, &KalvoraSync::onLocalChange);
    }
    m_wasSignedIn = signedIn();
    if (m_wasSignedIn)
        sync();
}

void KalvoraSync::stop()
{
    m_timer.stop();
    if (m_account)
        disconnect(m_account, nullptr, this, nullptr);
    for (const auto &source : std::as_const(m_sources)) {
        if (source)
            disconnect(source, nullptr, this, nullptr);
    }
    m_started = false;
}

void KalvoraSync::onLocalChange()
{
    // The owners' own saves of received documents are not local edits.
    if (m_applying || !signedIn())
        return;
    m_timer.start();
}

void KalvoraSync::onAccountChange()
{
    const bool now = signedIn();
    if (now && !m_wasSignedIn)
        sync();
    m_wasSignedIn = now;
}

QString KalvoraSync::keptFingerprint(const QString &id) const
{
    const auto it = m_fingerprints.find(jsonread::utf8(id));
    return it == m_fingerprints.end() ? QString() : jsonread::text(*it);
}

void KalvoraSync::setFingerprint(const QString &id, const std::optional<QString> &fingerprint)
{
    if (fingerprint)
        m_fingerprints[jsonread::utf8(id)] = jsonread::utf8(*fingerprint);
    else
        m_fingerprints.erase(jsonread::utf8(id));
}

LocalDocs KalvoraSync::gather() const
{
    LocalDocs all;
    for (const auto &source : m_sources) {
        if (!source)
            continue;
        for (auto &[id, data] : source->docs()) {
            auto same
                = std::find_if(all.begin(), all.end(), [&id](const auto &doc) { return doc.first == id; });
            if (same != all.end())
                same->second = data;
            else
                all.emplace_back(id, data);
        }
    }
    return all;
}

DocSource *KalvoraSync::ownerOf(const QString &kind) const
{
    for (const auto &source : m_sources) {
        if (source && source->kinds().contains(kind))
            return source;
    }
    return nullptr;
}

QCoro::Task<> KalvoraSync::loadKept()
{
    if (m_keptLoaded || !m_store)
        co_return;
    // Set first: a store that fails is not asked again in this run.
    m_keptLoaded = true;
    QPointer self(this);
    QPointer store(m_store);
    const std::optional<QString> cursor = co_await store->getString(cursorKey);
    if (!self || !store)
        co_return;
    m_cursor = cursor;
    const std::optional<QString> fps = co_await store->getString(fingerprintsKey);
    if (!self || !store)
        co_return;
    Json kept = Json::object();
    if (fps) {
        const Json stored = jsonread::parse(fps->toUtf8());
        if (stored.is_object()) {
            for (auto it = stored.begin(); it != stored.end(); ++it)
                kept[it.key()] = jsonread::utf8(jsonread::text(it.value()));
        }
    }
    m_fingerprints = kept;
    const std::optional<QString> user = co_await store->getString(userKey);
    if (!self)
        co_return;
    m_keptUser = user;
}

void KalvoraSync::followAccount()
{
    const QString who = m_account ? m_account->who() : QString();
    // Another account's cursor and fingerprints would hide this account's
    // documents from the exchange: start over for it. This holds for the
    // state kept from an earlier run and for a change of account in this one.
    if (m_keptUser && *m_keptUser != who) {
        qCDebug(lcSync) << "kept state belongs to another account; dropped";
        m_cursor.reset();
        m_fingerprints = Json::object();
    }
    m_keptUser = who;
}

QCoro::Task<> KalvoraSync::saveKept()
{
    QPointer store(m_store);
    if (!store)
        co_return;
    const std::optional<QString> cursor = m_cursor;
    const QString fps = QString::fromUtf8(jsonread::dump(m_fingerprints));
    const bool in = signedIn();
    const QString who = m_account ? m_account->who() : QString();
    if (cursor)
        co_await store->setString(cursorKey, *cursor);
    if (!store)
        co_return;
    co_await store->setString(fingerprintsKey, fps);
    if (in && store)
        co_await store->setString(userKey, who);
}

QCoro::Task<bool> KalvoraSync::sync()
{
    if (!signedIn())
        co_return false;
    if (m_busy) {
        m_pending = true;
        co_return false;
    }
    m_busy = true;
    Q_EMIT changed();

    QPointer self(this);
    bool completed = false;
    std::optional<QString> failure;
    try {
        co_await loadKept();
        if (!self)
            co_return false;
        followAccount();

        const LocalDocs local = gather();
        Json changes = Json::array();
        // Fingerprints to record once the service has taken the changes;
        // none = drop the id.
        std::vector<std::pair<QString, std::optional<QString>>> sent;
        for (const auto &[id, data] : local) {
            const QString fp = docfp::fingerprint(data);
            if (fp == keptFingerprint(id))
                continue;
            const auto [kind, key] = splitDocId(id);
            Json change = Json::object();
            change["kind"] = jsonread::utf8(kind);
            change["key"] = jsonread::utf8(key);
            change["data"] = data;
            changes.push_back(std::move(change));
            sent.emplace_back(id, fp);
        }
        for (auto it = m_fingerprints.begin(); it != m_fingerprints.end(); ++it) {
            const QString id = jsonread::qstr(it.key());
            const bool present
                = std::any_of(local.begin(), local.end(), [&id](const auto &doc) { return doc.first == id; });
            if (present)
                continue;
            const auto [kind, key] = splitDocId(id);
            Json change = Json::object();
            change["kind"] = jsonread::utf8(kind);
            change["key"] = jsonread::utf8(key);
            change["data"] = nullptr;
            change["deleted"] = true;
            changes.push_back(std::move(change));
            sent.emplace_back(id, std::nullopt);
        }

        Json body = Json::object();
        body["since"] = m_cursor ? Json(jsonread::utf8(*m_cursor)) : Json(nullptr);
        body["changes"] = std::move(changes);
        const Json answer = co_await m_api->post(syncPath, std::move(body));
        if (!self)
            co_return false;
        if (!jsonread::flag(answer, "ok")) {
            const Json &error = jsonread::member(answer, "error");
            throw NyroApiError(error.is_null() ? QStringLiteral("sync") : jsonread::text(error));
        }

        for (const auto &[id, fp] : sent)
            setFingerprint(id, fp);

        // Received documents, batched per owner in the order owners appear.
        std::vector<std::pair<QPointer<DocSource>, QList<SyncDoc>>> batches;
        for (const Json &entry : jsonread::objects(answer, "docs")) {
            SyncDoc doc;
            doc.kind = jsonread::text(entry, "kind");
            doc.key = jsonread::text(entry, "key");
            if (!jsonread::flag(entry, "deleted"))
                doc.data = jsonread::member(entry, "data");
            const QString id = doc.id();
            const std::optional<QString> fp
                = doc.data ? std::optional(docfp::fingerprint(*doc.data)) : std::nullopt;
            const QString kept = keptFingerprint(id);
            const std::optional<QString> keptFp = kept.isEmpty() ? std::nullopt : std::optional(kept);
            if (fp == keptFp) {
                if (doc.data)
                    continue; // already held
                const bool here
                    = std::any_of(local.begin(), local.end(), [&id](const auto &d) { return d.first == id; });
                if (!here)
                    continue; // already gone here
            }
            DocSource *owner = ownerOf(doc.kind);
            if (!owner)
                continue;
            auto batch = std::find_if(batches.begin(), batches.end(),
                                      [owner](const auto &b) { return b.first == owner; });
            if (batch == batches.end()) {
                batches.emplace_back(owner, QList<SyncDoc>());
                batch = batches.end() - 1;
            }
            batch->second.append(doc);
            setFingerprint(id, fp);
        }

        m_applying = true;
        try {
            for (auto &[owner, batch] : batches) {
                if (!owner)
                    continue;
                co_await owner->applyDocs(batch);
                if (!self)
                    co_return false;
                if (!owner)
                    continue;
                const LocalDocs now = owner->docs();
                for (const SyncDoc &doc : std::as_const(batch)) {
                    const QString id = doc.id();
                    auto it = std::find_if(now.begin(), now.end(),
                                           [&id](const auto &d) { return d.first == id; });
                    setFingerprint(
                        id, it == now.end() ? std::nullopt : std::optional(docfp::fingerprint(it->second)));
                }
            }
        } catch (...) {
            m_applying = false;
            throw;
        }
        m_applying = false;

        const Json &cursor = jsonread::member(answer, "cursor");
        if (!cursor.is_null())
            m_cursor = jsonread::text(cursor);
        m_status.reset();
        co_await saveKept();
        if (!self)
            co_return false;
        completed = true;
    } catch (const NyroApiError &error) {
        failure = error.message();
    } catch (...) {
        failure = offlineStatus;
    }
    if (!self)
        co_return false;
    if (failure) {
        qCDebug(lcSync) << "exchange failed";
        m_status = failure;
    }
    m_busy = false;
    Q_EMIT changed();
    if (m_pending) {
        m_pending = false;
        sync();
    }
    co_return completed;
}
