// Sections: the stream types · reading a request (idle wait, headers, body) · running it ·
// writing the answer · refusals · closing.
#include "server/http_session.h"

#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <optional>

#include "server/server_log.h"

namespace ulvo::server {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;

using PlainStream = beast::tcp_stream;
using TlsStream = beast::ssl_stream<beast::tcp_stream>;

// What one read asks of the socket while waiting for a request.
constexpr size_t READ_CHUNK = 4096;
// After an answer that ends the connection, what the client still sends is read and dropped for
// this long (at most LINGER_BYTES), so that closing with unread data does not reset the connection
// before the client has read the answer.
constexpr auto LINGER = std::chrono::seconds(1);
constexpr size_t LINGER_BYTES = 256 * 1024;

constexpr std::string_view CONTINUE = "HTTP/1.1 100 Continue\r\n\r\n";

std::string_view View(beast::string_view text) { return {text.data(), text.size()}; }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Failures that mean the client went away or took too long: the connection just closes.
bool IsDeparture(const beast::error_code& error) {
    return error == beast::error::timeout || error == http::error::end_of_stream ||
           error == http::error::partial_message || error == asio::error::eof ||
           error == asio::error::operation_aborted || error == asio::error::connection_reset ||
           error.category() == asio::error::get_ssl_category() || error == asio::ssl::error::stream_truncated;
}

template <class Stream>
class Session final : public HttpSession {
public:
    Session(tcp::socket socket, asio::ssl::context* tls, HttpSessionHost& host, std::string peer)
        : host_(host),
          peer_(std::move(peer)),
          stream_(MakeStream(std::move(socket), tls)),
          buffer_(host.Limits().headerBytes + host.Limits().bodyBytes) {}

    void Start() override {
        if constexpr (std::is_same_v<Stream, TlsStream>) {
            state_ = State::Reading;
            Lowest().expires_after(host_.Limits().request);
            stream_.async_handshake(asio::ssl::stream_base::server, [self = Self()](const beast::error_code& error) {
                if (self->closed_) return;
                if (error) return self->Close();
                self->AwaitRequest();
            });
        } else {
            AwaitRequest();
        }
    }

    void Drain() override {
        if (state_ == State::Waiting || state_ == State::Reading || state_ == State::Closing) Close();
    }

    const std::string& Peer() const override { return peer_; }

private:
    enum class State { Waiting, Reading, Running, Writing, Closing };

    static Stream MakeStream(tcp::socket socket, asio::ssl::context* tls) {
        if constexpr (std::is_same_v<Stream, TlsStream>) {
            return Stream(std::move(socket), *tls);
        } else {
            (void)tls;
            return Stream(std::move(socket));
        }
    }

    std::shared_ptr<Session> Self() { return std::static_pointer_cast<Session>(shared_from_this()); }
    beast::tcp_stream& Lowest() { return beast::get_lowest_layer(stream_); }

    // --- Reading a request -------------------------------------------------------------------

    // Waits, at most the keep-alive time, for the first byte of the next request.
    void AwaitRequest() {
        if (host_.Stopping()) return Close();
        state_ = State::Waiting;
        if (buffer_.size() > 0) return BeginRequest();  // the client sent it already
        Lowest().expires_after(host_.Limits().keepAlive);
        stream_.async_read_some(buffer_.prepare(READ_CHUNK),
                                [self = Self()](const beast::error_code& error, size_t bytes) {
                                    if (self->closed_) return;
                                    if (error) return self->Close();
                                    self->buffer_.commit(bytes);
                                    self->BeginRequest();
                                });
    }

    // From its first byte, the whole request must arrive within one deadline.
    void BeginRequest() {
        state_ = State::Reading;
        started_ = Clock::now();
        method_.clear();
        target_.clear();
        Lowest().expires_after(host_.Limits().request);
        parser_.emplace();
        parser_->header_limit(static_cast<std::uint32_t>(host_.Limits().headerBytes));
        parser_->body_limit(host_.Limits().bodyBytes);
        http::async_read_header(stream_, buffer_, *parser_, [self = Self()](const beast::error_code& error, size_t) {
            if (self->closed_) return;
            if (error) return self->Refuse(error);
            self->OnHeader();
        });
    }

    void OnHeader() {
        const auto& request = parser_->get();
        method_ = View(request.method_string());
        target_ = View(request.target());
        // A stated length above the bound is refused before any of the body is read.
        if (const auto length = parser_->content_length(); length && *length > host_.Limits().bodyBytes) {
            return Answer(host_.Refusal(413), true);
        }
        const auto expect = request.find(http::field::expect);
        if (expect != request.end() && EqualsIgnoringCase(View(expect->value()), "100-continue") &&
            !parser_->is_done()) {
            asio::async_write(stream_, asio::buffer(CONTINUE.data(), CONTINUE.size()),
                              [self = Self()](const beast::error_code& error, size_t) {
                                  if (self->closed_) return;
                                  if (error) return self->Close();
                                  self->ReadBody();
                              });
            return;
        }
        ReadBody();
    }

    void ReadBody() {
        if (parser_->is_done()) return Run();
        http::async_read(stream_, buffer_, *parser_, [self = Self()](const beast::error_code& error, size_t) {
            if (self->closed_) return;
            if (error) return self->Refuse(error);
            self->Run();
        });
    }

    // --- Running it ----------------------------------------------------------------------------

    // The handler runs on a worker, the answer is written from the connection's own thread.
    void Run() {
        state_ = State::Running;
        Lowest().expires_never();
        http::request<http::string_body> message = parser_->release();
        parser_.reset();
        keepAlive_ = message.keep_alive();
        version_ = message.version();
        ApiRequest request;
        request.method = method_;
        request.target = target_;
        for (const auto& field : message) request.headers.emplace_back(View(field.name_string()), View(field.value()));
        request.body = std::move(message.body());
        request.peer = peer_;
        asio::post(host_.Workers(), [self = Self(), request = std::move(request)] {
            ApiAnswer answer = self->host_.Handle(request);
            asio::post(self->stream_.get_executor(), [self, answer = std::move(answer)]() mutable {
                if (self->closed_) return;
                self->Answer(std::move(answer), false);
            });
        });
    }

    // --- Writing the answer --------------------------------------------------------------------

    void Answer(ApiAnswer answer, bool thenClose) {
        state_ = State::Writing;
        status_ = answer.status;
        response_ = {};
        response_.version(version_);
        response_.result(static_cast<unsigned>(answer.status));
        for (auto& [name, value] : answer.headers) response_.set(name, value);
        response_.body() = std::move(answer.body);
        closeAfter_ = thenClose || !keepAlive_ || host_.Stopping();
        response_.keep_alive(!closeAfter_);
        response_.prepare_payload();
        // A client that does not read its answer is given as long as one to send a request.
        Lowest().expires_after(host_.Limits().request);
        http::async_write(stream_, response_, [self = Self()](const beast::error_code& error, size_t) {
            if (self->closed_) return;
            self->Logged();
            if (error) return self->Close();
            if (self->closeAfter_) return self->Linger();
            self->AwaitRequest();
        });
    }

    void Logged() const {
        if (!host_.Limits().logRequests) return;
        ServerLog::Request(method_, target_, status_,
                           std::chrono::duration<double, std::milli>(Clock::now() - started_).count());
    }

    // --- Refusals --------------------------------------------------------------------------------

    // A request that could not be read: the client left, or what it sent is answered and the
    // connection ends (what follows in it cannot be trusted to start a request).
    void Refuse(const beast::error_code& error) {
        if (IsDeparture(error)) return Close();
        // The parser fills the method and target in as soon as the request line is read.
        const auto& partial = parser_->get();
        const bool lineRead = !partial.method_string().empty();
        if (lineRead) {
            method_ = View(partial.method_string());
            target_ = View(partial.target());
        } else {
            ReadRequestLineSoFar();
        }
        version_ = 11;
        keepAlive_ = false;
        int status = 400;
        if (error == http::error::body_limit) status = 413;
        if ((error == http::error::header_limit || error == http::error::buffer_overflow) && !lineRead) status = 414;
        Answer(host_.Refusal(status), true);
    }

    // The method and target of a request line too long to be read, for the log.
    void ReadRequestLineSoFar() {
        const std::string_view bytes(static_cast<const char*>(buffer_.data().data()), buffer_.size());
        const std::string_view line = bytes.substr(0, bytes.find("\r\n"));
        const size_t space = line.find(' ');
        if (space == std::string_view::npos) return;
        method_ = line.substr(0, std::min<size_t>(space, 32));
        const std::string_view rest = line.substr(space + 1);
        target_ = rest.substr(0, rest.find(' '));
    }

    // --- Closing ---------------------------------------------------------------------------------

    // Ends the connection after its last answer: TLS says so to the client; plain TCP stops
    // sending and drops what the client still sends, for a bounded time.
    void Linger() {
        state_ = State::Closing;
        Lowest().expires_after(LINGER);
        if constexpr (std::is_same_v<Stream, TlsStream>) {
            stream_.async_shutdown([self = Self()](const beast::error_code&) { self->Close(); });
        } else {
            beast::error_code ignored;
            Lowest().socket().shutdown(tcp::socket::shutdown_send, ignored);
            Discard();
        }
    }

    void Discard() {
        buffer_.clear();
        stream_.async_read_some(buffer_.prepare(READ_CHUNK),
                                [self = Self()](const beast::error_code& error, size_t bytes) {
                                    if (self->closed_) return;
                                    self->lingered_ += bytes;
                                    if (error || self->lingered_ >= LINGER_BYTES) return self->Close();
                                    self->Discard();
                                });
    }

    void Close() {
        if (closed_) return;
        closed_ = true;
        state_ = State::Closing;
        beast::error_code ignored;
        Lowest().socket().shutdown(tcp::socket::shutdown_both, ignored);
        Lowest().close();
        host_.Closed(*this);
    }

    HttpSessionHost& host_;
    const std::string peer_;
    Stream stream_;
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
    http::response<http::string_body> response_;
    State state_ = State::Waiting;
    bool closed_ = false;
    bool keepAlive_ = true;
    bool closeAfter_ = false;
    unsigned version_ = 11;
    int status_ = 0;
    size_t lingered_ = 0;
    Clock::time_point started_;
    std::string method_;
    std::string target_;
};

}  // namespace

std::shared_ptr<HttpSession> MakeHttpSession(tcp::socket socket, asio::ssl::context* tls, HttpSessionHost& host,
                                             std::string peer) {
    if (tls != nullptr) return std::make_shared<Session<TlsStream>>(std::move(socket), tls, host, std::move(peer));
    return std::make_shared<Session<PlainStream>>(std::move(socket), nullptr, host, std::move(peer));
}

}  // namespace ulvo::server
