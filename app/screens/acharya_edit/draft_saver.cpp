/*
 * Sends saves one at a time. submit() keeps only the newest body in m_next and queues one promise
 * per caller. When no save is running, it starts drain(), which posts bodies until none is left
 * and then finishes every idle() waiter.
 */
#include "screens/acharya_edit/draft_saver.h"

#include "utils/nyro_api.h"

DraftSaver::DraftSaver(QString path) : m_path(std::move(path))
{
}

QFuture<bool> DraftSaver::submit(Json body)
{
    auto promise = std::make_shared<QPromise<bool>>();
    promise->start();
    QFuture<bool> future = promise->future();
    // A text waiting to be sent is overtaken by this newer one.
    m_next = std::move(body);
    m_waiting.append(std::move(promise));
    // drain() sets m_busy before its first suspension, so a submit made during a post only
    // replaces m_next and is picked up by the running loop.
    if (!m_busy)
        drain(shared_from_this());
    return future;
}

QFuture<void> DraftSaver::idle()
{
    if (!m_busy)
        return QtFuture::makeReadyFuture();
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    m_idle.append(promise);
    return promise->future();
}

QCoro::Task<> DraftSaver::drain(std::shared_ptr<DraftSaver> self)
{
    self->m_busy = true;
    while (self->m_next) {
        Json body = std::move(*self->m_next);
        self->m_next.reset();
        // The promises are taken before the post, so callers who submit during it get the next
        // send's outcome, not this one's.
        const QList<std::shared_ptr<QPromise<bool>>> waiting = std::exchange(self->m_waiting, {});
        bool stored = false;
        try {
            co_await NyroApi::instance().post(self->m_path, std::move(body));
            stored = true;
        } catch (...) {
            stored = false;
        }
        for (const auto &promise : waiting) {
            promise->addResult(stored);
            promise->finish();
        }
    }
    self->m_busy = false;
    for (const auto &promise : std::exchange(self->m_idle, {}))
        promise->finish();
}
