#pragma once

// Waiting for asynchronous results in tests without letting an exception
// escape into the event loop: settle() runs the loop until a QFuture or a
// QCoro::Task has ended and gives back its value or its error.

#include "api/api_exception.h"
#include "api/service_unreachable.h"

#include <QFuture>
#include <QString>
#include <QTest>

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTask>

#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <variant>

namespace testsupport {

template <typename T> struct Outcome {
    // What a Task<void> gives back on success.
    using Value = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

    bool done = false;
    std::optional<Value> value;
    std::exception_ptr error;

    bool ok() const { return done && value.has_value(); }

    // Status of an ApiException error; -1 for any other outcome.
    int apiStatus() const { return apiError() ? apiError()->status() : -1; }
    QString apiMessage() const { return apiError() ? apiError()->message() : QString(); }
    bool unreachable() const { return rethrowAs<ServiceUnreachable>() != nullptr; }
    bool timedOut() const
    {
        const auto *e = rethrowAs<ServiceUnreachable>();
        return e && e->timedOut();
    }
    // What happened, for failure messages.
    QString describe() const
    {
        if (!done)
            return QStringLiteral("still running");
        if (value)
            return QStringLiteral("a value");
        if (const auto *e = apiError())
            return QStringLiteral("ApiException %1 \"%2\"").arg(e->status()).arg(e->message());
        if (const auto *e = rethrowAs<ServiceUnreachable>())
            return QStringLiteral("ServiceUnreachable (%1)").arg(e->detail());
        return QStringLiteral("another error");
    }

private:
    const ApiException *apiError() const { return rethrowAs<ApiException>(); }

    template <typename E> const E *rethrowAs() const
    {
        if (!error)
            return nullptr;
        try {
            std::rethrow_exception(error);
        } catch (const E &e) {
            // The exception object lives as long as `error` refers to it.
            return &e;
        } catch (...) {
            return nullptr;
        }
    }
};

namespace detail {

template <typename T, typename Awaitable>
QCoro::Task<> capture(Awaitable awaitable, std::shared_ptr<Outcome<T>> out)
{
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(awaitable);
            out->value = std::monostate{};
        } else {
            out->value = co_await std::move(awaitable);
        }
    } catch (...) {
        out->error = std::current_exception();
    }
    out->done = true;
}

} // namespace detail

// Runs the event loop until the result is in (at most `timeoutMs`).
template <typename T> Outcome<T> settle(QFuture<T> future, int timeoutMs = 20000)
{
    auto out = std::make_shared<Outcome<T>>();
    detail::capture<T>(std::move(future), out);
    (void)QTest::qWaitFor([&out]() { return out->done; }, timeoutMs);
    return *out;
}

template <typename T> Outcome<T> settle(QCoro::Task<T> task, int timeoutMs = 20000)
{
    auto out = std::make_shared<Outcome<T>>();
    detail::capture<T>(std::move(task), out);
    (void)QTest::qWaitFor([&out]() { return out->done; }, timeoutMs);
    return *out;
}

} // namespace testsupport
