#include "http_front.h"

#include "reference_server.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/string.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>

#include <algorithm>
#include <condition_variable>
#include <cctype>
#include <string_view>
#include <csignal>
#include <list>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using boost::system::error_code;

namespace {
class Session;

// A refused connection is read and dropped for at most this long and this much after the
// answer, so that the client reads the answer instead of a reset.
constexpr std::chrono::milliseconds lingerTime{1000};
constexpr std::size_t lingerBytes = 4 * 1024 * 1024;
// How long stopping waits for an answer being made (a reading takes about a tenth of a
// second).
constexpr std::chrono::milliseconds answerGrace{120};

int threadCount(int asked)
{
    if (asked > 0)
        return asked;
    return int(std::max(2u, std::thread::hardware_concurrency()));
}
} // namespace

// Everything below is owned here, and run() returns only after every thread has ended, so
// handlers refer to it by plain pointer.
struct HttpFront::Impl {
    Impl(ReferenceServer &server, HttpLimits limits)
        : server(server), limits(limits), threads(threadCount(limits.threads)), workers(size_t(threads)),
          acceptor(asio::make_strand(io)), retry(acceptor.get_executor()), signals(io, SIGINT, SIGTERM)
    {
    }

    ReferenceServer &server;
    const HttpLimits limits;
    const int threads;
    asio::io_context io;
    asio::thread_pool workers;
    tcp::acceptor acceptor;
    asio::steady_timer retry; // after a failed accept (out of descriptors, say)
    asio::signal_set signals;

    // Answers being made on the workers, so that stopping can tell when they are done.
    std::mutex busyLock;
    std::condition_variable idle;
    int busy = 0;

    std::mutex lock; // guards sessions and stopping
    std::list<std::weak_ptr<Session>> sessions;
    bool stopping = false;

    void accept();
    void admit(tcp::socket socket);
    void shutDown();
};

namespace {
// Counts one answer being made.
class Busy {
public:
    explicit Busy(HttpFront::Impl &front) : m_front(front)
    {
        const std::lock_guard guard(m_front.busyLock);
        ++m_front.busy;
    }
    ~Busy()
    {
        const std::lock_guard guard(m_front.busyLock);
        if (--m_front.busy == 0)
            m_front.idle.notify_all();
    }
    Busy(const Busy &) = delete;
    Busy &operator=(const Busy &) = delete;

private:
    HttpFront::Impl &m_front;
};

// One connection: reads a request, has it answered, writes the answer, and so on while the
// client keeps the connection. Every step runs on the connection's strand.
class Session : public std::enable_shared_from_this<Session> {
public:
    using Front = HttpFront::Impl;

    Session(tcp::socket socket, Front &front)
        : m_socket(std::move(socket)), m_timer(m_socket.get_executor()), m_front(front),
          m_buffer(std::size_t(front.limits.maxHeader) + 64 * 1024)
    {
        error_code ec;
        const auto remote = m_socket.remote_endpoint(ec);
        if (!ec)
            m_peer = remote.address().to_string();
    }

    std::list<std::weak_ptr<Session>>::iterator place;

    void start()
    {
        asio::post(m_socket.get_executor(), [self = shared_from_this()] { self->waitForRequest(); });
    }

    // Answers at once with a refusal and closes (the connection cap was reached).
    void refuse(http::status status, std::string message)
    {
        asio::post(m_socket.get_executor(), [self = shared_from_this(), status, message = std::move(message)] {
            self->fail(status, message);
        });
    }

    // Closes the connection if it waits for a request with nothing received; called from
    // any thread.
    void closeIfIdle()
    {
        asio::post(m_socket.get_executor(), [self = shared_from_this()] {
            if (self->m_idle)
                self->close();
        });
    }
    void closeFromOutside()
    {
        asio::post(m_socket.get_executor(), [self = shared_from_this()] { self->close(); });
    }
    bool idle() const { return m_idle; }

private:
    // Arms the time limit of the step that follows: when it passes, the step is cancelled
    // and finds m_timedOut set.
    void arm(std::chrono::milliseconds limit)
    {
        // A step that completes after close() must not keep a timer (and the service) alive.
        if (m_closed)
            return;
        const unsigned generation = ++m_generation;
        m_timedOut = false;
        m_timer.expires_after(limit);
        m_timer.async_wait([self = shared_from_this(), generation](error_code ec) {
            if (ec || generation != self->m_generation)
                return;
            self->m_timedOut = true;
            error_code ignored;
            self->m_socket.cancel(ignored);
        });
    }
    void disarm()
    {
        ++m_generation;
        m_timer.cancel();
    }

    void waitForRequest()
    {
        if (m_closed)
            return;
        if (m_buffer.size() > 0) {
            readHeader();
            return;
        }
        m_idle = true;
        arm(m_front.limits.idleTime);
        m_socket.async_wait(tcp::socket::wait_read, [self = shared_from_this()](error_code ec) {
            self->m_idle = false;
            if (ec || self->m_timedOut)
                return self->close();
            self->readHeader();
        });
    }

    void readHeader()
    {
        if (m_closed)
            return;
        m_parser.emplace();
        m_parser->header_limit(m_front.limits.maxHeader);
        m_parser->body_limit(m_front.limits.maxBody);
        arm(m_front.limits.requestTime);
        http::async_read_header(m_socket, m_buffer, *m_parser,
                                [self = shared_from_this()](error_code ec, std::size_t) { self->onHeader(ec); });
    }

    void onHeader(error_code ec)
    {
        // A read that ended just as its time ran out counts as late: no timer is left for
        // what would follow.
        if ((ec || m_timedOut) && !readFailed(ec))
            return;
        const auto &request = m_parser->get();
        if (request.version() != 10 && request.version() != 11)
            return fail(http::status::http_version_not_supported, "Use HTTP/1.1.");
        if (request.count(http::field::transfer_encoding) > 0) {
            // A body is read only with a declared length, so that it is bounded before it is
            // read; any other coding leaves the end of the body unknown.
            if (m_parser->chunked())
                return fail(http::status::length_required, "Send the body with a Content-Length.");
            return fail(http::status::bad_request, "Unsupported Transfer-Encoding.");
        }
        if (m_parser->is_done())
            return handle();
        if (request.version() == 11 && beast::iequals(request[http::field::expect], "100-continue")) {
            static const std::string goOn = "HTTP/1.1 100 Continue\r\n\r\n";
            asio::async_write(m_socket, asio::buffer(goOn),
                              [self = shared_from_this()](error_code ec, std::size_t) {
                                  if (ec || self->m_timedOut)
                                      return self->close();
                                  self->readBody();
                              });
            return;
        }
        readBody();
    }

    void readBody()
    {
        http::async_read(m_socket, m_buffer, *m_parser, [self = shared_from_this()](error_code ec, std::size_t) {
            if ((ec || self->m_timedOut) && !self->readFailed(ec))
                return;
            self->handle();
        });
    }

    // Answers a failed read as HTTP says; false when nothing more is to be done with the
    // request.
    bool readFailed(error_code ec)
    {
        if (m_timedOut) {
            fail(http::status::request_timeout, "The request was not sent in time.");
            return false;
        }
        if (ec == http::error::header_limit || ec == http::error::buffer_overflow) {
            fail(http::status::request_header_fields_too_large, "Request headers are too large.");
        } else if (ec == http::error::body_limit) {
            fail(http::status::payload_too_large, "The request body is larger than 1 MB.");
        } else if (ec == http::error::bad_version && wellFormedVersion()) {
            fail(http::status::http_version_not_supported, "Use HTTP/1.1.");
        } else if (ec == http::error::end_of_stream || ec == http::error::partial_message
                   || ec.category() != http::make_error_code(http::error::end_of_stream).category()) {
            // The client went away, or the connection failed.
            close();
        } else {
            fail(http::status::bad_request, "The request could not be read.");
        }
        return false;
    }

    // Whether the request line that the parser refused ends in a well-formed version
    // ("HTTP/" digit "." digit), one the parser does not speak.
    bool wellFormedVersion() const
    {
        const auto data = m_buffer.cdata();
        const std::string_view text(static_cast<const char *>(data.data()), data.size());
        const size_t end = text.find("\r\n");
        if (end == std::string_view::npos || end < 9)
            return false;
        const std::string_view version = text.substr(end - 9, 9);
        return version[0] == ' ' && version.substr(1, 5) == "HTTP/" && std::isdigit((unsigned char)version[6])
            && version[7] == '.' && std::isdigit((unsigned char)version[8]);
    }

    void handle()
    {
        disarm();
        auto request = std::make_shared<ReferenceServer::Request>(m_parser->release());
        m_parser.reset();
        asio::post(m_front.workers, [self = shared_from_this(), request] {
            Busy busy(self->m_front);
            auto response = std::make_shared<ReferenceServer::Response>();
            try {
                *response = self->m_front.server.respond(*request, self->m_peer);
            } catch (const std::exception &) {
                *response = errorResponse(http::status::internal_server_error, "Something went wrong.",
                                          request->version());
                response->keep_alive(false);
            }
            asio::post(self->m_socket.get_executor(), [self, response] { self->write(response); });
        });
    }

    static ReferenceServer::Response errorResponse(http::status status, const std::string &message,
                                                   unsigned version = 11)
    {
        ReferenceServer::Response response(status, version);
        response.set(http::field::content_type, "application/json");
        std::string body = "{\"error\":\"";
        body += message; // plain words of ours: nothing to escape
        body += "\"}";
        response.body() = std::move(body);
        response.keep_alive(false);
        response.prepare_payload();
        return response;
    }

    void write(const std::shared_ptr<ReferenceServer::Response> &response)
    {
        if (m_closed)
            return;
        arm(m_front.limits.writeTime);
        http::async_write(m_socket, *response, [self = shared_from_this(), response](error_code ec, std::size_t) {
            if (ec || self->m_timedOut)
                return self->close();
            if (!response->keep_alive())
                return self->linger();
            self->waitForRequest();
        });
    }

    // Answers with an error and closes the connection: what follows cannot be trusted to
    // start a request.
    void fail(http::status status, const std::string &message)
    {
        m_parser.reset();
        write(std::make_shared<ReferenceServer::Response>(errorResponse(status, message)));
    }

    // Ends the sending side, then reads and drops what the client still sends, for a
    // bounded time and amount, before closing.
    void linger()
    {
        if (m_closed)
            return;
        error_code ignored;
        m_socket.shutdown(tcp::socket::shutdown_send, ignored);
        m_buffer.clear();
        arm(lingerTime);
        drain();
    }
    void drain()
    {
        m_socket.async_read_some(m_buffer.prepare(64 * 1024),
                                 [self = shared_from_this()](error_code ec, std::size_t n) {
                                     self->m_drained += n;
                                     if (ec || self->m_timedOut || self->m_drained > lingerBytes)
                                         return self->close();
                                     self->drain();
                                 });
    }

public:
    void close()
    {
        if (m_closed)
            return;
        m_closed = true;
        m_idle = false;
        disarm();
        error_code ignored;
        m_socket.shutdown(tcp::socket::shutdown_both, ignored);
        m_socket.close(ignored);
        const std::lock_guard lock(m_front.lock);
        m_front.sessions.erase(place);
    }

private:
    tcp::socket m_socket;
    std::string m_peer; // the client's address, for limits kept per client
    asio::steady_timer m_timer;
    Front &m_front;
    beast::flat_buffer m_buffer;
    std::optional<http::request_parser<http::string_body>> m_parser;
    unsigned m_generation = 0;
    bool m_timedOut = false;
    bool m_closed = false;
    std::size_t m_drained = 0;
    std::atomic<bool> m_idle = false;
};
} // namespace

void HttpFront::Impl::accept()
{
    acceptor.async_accept(asio::make_strand(io), [this](error_code ec, tcp::socket socket) {
        if (ec == asio::error::operation_aborted || !acceptor.is_open())
            return;
        if (!ec) {
            admit(std::move(socket));
            return accept();
        }
        // Out of descriptors or memory: try again shortly instead of spinning.
        retry.expires_after(std::chrono::milliseconds(50));
        retry.async_wait([this](error_code waitError) {
            if (!waitError && acceptor.is_open())
                accept();
        });
    });
}

void HttpFront::Impl::admit(tcp::socket socket)
{
    std::shared_ptr<Session> session;
    bool refuse = false;
    {
        const std::lock_guard guard(lock);
        if (stopping)
            return;
        const auto open = sessions.size();
        if (open >= size_t(limits.maxConnections)) {
            // The oldest connection that waits for nothing gives way; without one, the
            // newcomer is told to come back (and beyond twice the cap, simply closed).
            auto waiting = std::find_if(sessions.begin(), sessions.end(), [](const std::weak_ptr<Session> &s) {
                const auto live = s.lock();
                return live && live->idle();
            });
            if (waiting != sessions.end()) {
                waiting->lock()->closeIfIdle();
            } else if (open >= 2 * size_t(limits.maxConnections)) {
                return;
            } else {
                refuse = true;
            }
        }
        session = std::make_shared<Session>(std::move(socket), *this);
        session->place = sessions.insert(sessions.end(), session);
    }
    if (refuse)
        session->refuse(http::status::service_unavailable, "The service is busy; try again shortly.");
    else
        session->start();
}

void HttpFront::Impl::shutDown()
{
    std::vector<std::shared_ptr<Session>> open;
    {
        const std::lock_guard guard(lock);
        if (stopping)
            return;
        stopping = true;
        for (const auto &s : sessions)
            if (auto live = s.lock())
                open.push_back(std::move(live));
    }
    server.stop();
    asio::post(acceptor.get_executor(), [this] {
        error_code ignored;
        acceptor.close(ignored);
        retry.cancel();
    });
    asio::post(io, [this] { signals.cancel(); });
    for (const auto &s : open)
        s->closeFromOutside();
}

HttpFront::HttpFront(ReferenceServer &server, HttpLimits limits)
    : d(std::make_unique<Impl>(server, limits))
{
}

HttpFront::~HttpFront()
{
    stop();
}

std::uint16_t HttpFront::listen(std::uint16_t port)
{
    error_code ec;
    const tcp::endpoint at(asio::ip::address_v4::loopback(), port);
    d->acceptor.open(at.protocol(), ec);
    if (!ec)
        d->acceptor.set_option(asio::socket_base::reuse_address(true), ec);
    if (!ec)
        d->acceptor.bind(at, ec);
    if (!ec)
        d->acceptor.listen(asio::socket_base::max_listen_connections, ec);
    if (ec)
        return 0;
    return d->acceptor.local_endpoint().port();
}

bool HttpFront::run()
{
    Impl *impl = d.get();
    d->signals.async_wait([impl](error_code ec, int) {
        if (!ec)
            impl->shutDown();
    });
    d->accept();
    std::vector<std::thread> network;
    for (int i = 1; i < d->threads; ++i)
        network.emplace_back([impl] { impl->io.run(); });
    d->io.run();
    for (auto &t : network)
        t.join();
    // Answers not yet begun are dropped; one being made gets a short while to end.
    d->workers.stop();
    std::unique_lock wait(d->busyLock);
    if (!d->idle.wait_for(wait, answerGrace, [this] { return d->busy == 0; }))
        return false;
    wait.unlock();
    d->workers.join();
    return true;
}

void HttpFront::stop()
{
    d->shutDown();
}
