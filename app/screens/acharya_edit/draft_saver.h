#pragma once

#include "utils/json_read.h"

#include <QFuture>
#include <QList>
#include <QPromise>
#include <QString>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

// Stores the texts of one draft on the service, one save at a time. A save
// asked for while another is under way waits for it and then sends the
// newest text asked for; so an older text can never land on the service
// after a newer one, however the two requests race. Waiters whose text was
// overtaken by a newer one get the outcome of the save that carried it.
//
// Lives as long as a save is under way, even when the editor that asked is
// gone: the last change is stored after the editor has left the screen.
class DraftSaver : public std::enable_shared_from_this<DraftSaver> {
public:
    using Json = jsonread::Json;

    explicit DraftSaver(QString path);

    // Sends `body` after any save under way; the future tells whether the
    // text (or a newer one) was stored.
    QFuture<bool> submit(Json body);
    bool busy() const { return m_busy; }
    // Finishes once no save is under way or waiting (at once when none is).
    QFuture<void> idle();

private:
    static QCoro::Task<> drain(std::shared_ptr<DraftSaver> self);

    QString m_path;
    bool m_busy = false;
    std::optional<Json> m_next;
    QList<std::shared_ptr<QPromise<bool>>> m_waiting;
    QList<std::shared_ptr<QPromise<void>>> m_idle;
};
