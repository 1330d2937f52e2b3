// One connection, plain or TLS: a request head read against its deadline,
// checked, the body read, the routes run by a worker, the answer written;
// then the next request on a kept-alive connection, or a lingering close
// so that the answer is not lost to unread bytes.
#include <algorithm>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl/stream.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>

#include "front_ends/server/http_core.h"
#include "front_ends/server/http_head.h"

namespace class_server {

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using TlsStream = asio::ssl::stream<tcp::socket>;
using ErrorCode = boost::system::error_code;
using Parser = http::request_parser<http::string_body>;

// The size of the read that waits for a next request; the parser reads whatever of the head lies
// beyond it.
constexpr std::size_t kFirstRead = 4096;
// This bounds the whole linger, since Discard does not arm the timer again: a client that keeps
// sending cannot stretch it.
constexpr std::chrono::milliseconds kLinger{1000};
constexpr char kText[] = "text/plain; charset=utf-8";

// The TCP socket under either stream, so that Session can shut down, close and find its executor
// in the same way for both.
tcp::socket& Lowest(tcp::socket& socket) { return socket; }
tcp::socket& Lowest(TlsStream& stream) { return stream.next_layer(); }

template <class Then>
void Handshake(tcp::socket&, Then then) {
  // With no handshake to make, the callback runs at once, inside the caller's own call.
  then(ErrorCode());
}
template <class Then>
void Handshake(TlsStream& stream, Then then) {
  stream.async_handshake(asio::ssl::stream_base::server, std::move(then));
}

// The client sent what is not HTTP, as opposed to going away or timing out.
bool IsMalformed(const ErrorCode& ec) {
  // Beast's HTTP errors share one category, so any one of them serves to name it. The two excluded
  // codes belong to it too, but mean that the client closed.
  return ec.category() == http::make_error_code(http::error::bad_target).category() &&
         ec != http::error::end_of_stream && ec != http::error::partial_message;
}

HttpFields FieldsOf(const http::request<http::string_body>& head) {
  HttpFields fields;
  for (const auto& field : head) fields.emplace_back(std::string(field.name_string()), std::string(field.value()));
  return fields;
}

// The value's last comma-separated entry, without blanks: the nearest hop's.
std::string LastEntry(const std::string& value) {
  // With "http, https" the comma is at 4, which leaves " https" and then "https". Without a comma,
  // npos + 1 wraps to 0 and the whole value is taken; a blank value ends up empty.
  std::string entry = value.substr(value.rfind(',') + 1);
  entry.erase(0, entry.find_first_not_of(" \t"));
  entry.erase(entry.find_last_not_of(" \t") + 1);
  return entry;
}

// Who sent the request: the peer, or the client its trusted proxy names,
// and whether it came over TLS, here or (X-Forwarded-Proto) to the proxy.
void TakeClient(const HttpServer::Core& core, bool proxied, const std::string& peer, HttpRequest& request) {
  // The forwarding headers count only on a trusted proxy's connection, because any client can
  // write them. `secure` starts from this server's own TLS, and the proxy's word can only raise it
  // to true.
  request.remote_addr = peer;
  request.secure = core.tls.has_value();
  if (!proxied) return;
  std::vector<std::string> forwardedFor;
  std::string proto;
  for (const auto& field : request.headers) {
    if (SameFieldName(field.first, "X-Forwarded-For")) forwardedFor.push_back(field.second);
    if (SameFieldName(field.first, "X-Forwarded-Proto")) proto = field.second;
  }
  request.remote_addr = core.proxies.ClientOf(peer, forwardedFor);
  if (SameFieldName(LastEntry(proto), "https")) request.secure = true;
}

// Copies all it needs out of the parser's message, so the worker's request does not depend on a
// parser that ReadHead will replace.
std::shared_ptr<HttpRequest> RequestOf(const http::request<http::string_body>& message, const std::string& peer,
                                       bool proxied, const HttpServer::Core& core) {
  auto request = std::make_shared<HttpRequest>();
  request->method = std::string(message.method_string());
  request->target = std::string(message.target());
  request->headers = FieldsOf(message);
  request->body = message.body();
  TakeClient(core, proxied, peer, *request);
  return request;
}

// Runs in a worker: the routes, the log, nothing of the connection.
std::shared_ptr<HttpResponse> Answered(const HttpServer::Core& core, HttpRequest& request) {
  auto response = std::make_shared<HttpResponse>();
  // Only the part before '?' is decoded; without one, substr takes the whole target. A broken
  // escape never reaches the routes but is still logged.
  if (!PercentDecoded(request.target.substr(0, request.target.find('?')), request.path)) {
    response->status = 400;
    response->set_content("the path holds a broken %-escape\n", kText);
  } else {
    core.routes.Answer(request, *response);
  }
  core.logger(request, *response);
  return response;
}

// Each pending operation's callback holds a shared_ptr to the session, so it lives exactly as long
// as something is still waiting or running, and its slot goes with it. Nothing here is locked: a
// worker touches only the request and the core, and posts the response back to the socket's
// executor, where the members are used.
template <class Stream>
class Session : public std::enable_shared_from_this<Session<Stream>> {
 public:
  Session(HttpServer::Core& core, Stream stream, std::unique_ptr<AddressSlots::Slot> slot, std::string address)
      : core_(core),
        stream_(std::move(stream)),
        timer_(Lowest(stream_).get_executor()),
        slot_(std::move(slot)),
        address_(std::move(address)),
        proxied_(core_.proxies.Trusts(address_)) {}

  // The session must already be owned by a shared_ptr. The one head deadline covers the TLS
  // handshake and the first head together, as ReadHead arms nothing itself.
  void Start() {
    Arm(core_.settings.headDeadline);
    Handshake(stream_, [self = this->shared_from_this()](const ErrorCode& ec) {
      if (ec) return self->Close();
      self->ReadHead();
    });
  }

 private:
  // One deadline at a time: when it passes, the connection is closed and
  // whatever it was waiting for ends with an error.
  void Arm(std::chrono::milliseconds deadline) {
    // Cancelling cannot call back a wait that has already expired and is queued to run. The number
    // tells it apart: a handler armed as 3 that runs after the next Arm made it 4 does nothing.
    const unsigned armed = ++generation_;
    timer_.expires_after(deadline);
    timer_.async_wait([self = this->shared_from_this(), armed](const ErrorCode& ec) {
      if (!ec && armed == self->generation_) self->Close();
    });
  }
  void Disarm() {
    ++generation_;
    timer_.cancel();
  }

  void WaitForNext() {
    // A client may send its next request before the last answer arrives, and those bytes are
    // already here. Waiting on the socket for more could then wait for nothing.
    if (buffer_.size() > 0) {
      Arm(core_.settings.headDeadline);
      return ReadHead();
    }
    Arm(proxied_ ? core_.settings.proxyIdleDeadline : core_.settings.idleDeadline);
    stream_.async_read_some(buffer_.prepare(kFirstRead),
                            [self = this->shared_from_this()](const ErrorCode& ec, std::size_t bytes) {
                              if (ec) return self->Close();
                              // Bytes read into the prepared space belong to the buffer only once
                              // committed; without this the parser would miss the start of the
                              // request.
                              self->buffer_.commit(bytes);
                              self->Arm(self->core_.settings.headDeadline);
                              self->ReadHead();
                            });
  }

  void ReadHead() {
    // A parser takes one message only, so each request gets a new one, while buffer_ stays, as it
    // may hold bytes read past the previous request.
    parser_.emplace();
    parser_->header_limit(static_cast<std::uint32_t>(kMostHeadBytes));
    // The largest body any route takes, until the head says which route.
    parser_->body_limit(std::max(core_.settings.mostBodyBytes, core_.settings.largeBodyBytes));
    http::async_read_header(
        stream_, buffer_, *parser_,
        [self = this->shared_from_this()](const ErrorCode& ec, std::size_t) { self->HeadRead(ec); });
  }

  void HeadRead(const ErrorCode& ec) {
    // The two limits are tested first because they are HTTP errors as well, and IsMalformed would
    // turn them into a 400.
    if (ec == http::error::header_limit) return Refuse(431, "a request head is at most 16 KiB");
    if (ec == http::error::body_limit) return Refuse(413, "a request body is at most 4 KiB");
    if (ec) return IsMalformed(ec) ? Refuse(400, "the request is not HTTP/1.1") : Close();
    const HeadVerdict verdict = CheckHead(FieldsOf(parser_->get()));
    if (verdict.status != 0) return Refuse(verdict.status, verdict.reason);
    // A stated length over the limit is refused here, before the body is waited for.
    const std::size_t limit = HoldBodyToItsRoute();
    if (limit) return Refuse(413, ("a request body is at most " + std::to_string(limit / 1024) + " KiB").c_str());
    // True when the request has no body left to read, as with a plain GET.
    if (parser_->is_done()) return Dispatch();
    Arm(core_.settings.bodyDeadline);
    http::async_read(stream_, buffer_, *parser_,
                     [self = this->shared_from_this()](const ErrorCode& ec, std::size_t) { self->BodyRead(ec); });
  }

  // Holds the body to its route's limit; the limit when its stated length
  // is already over it, else 0.
  std::size_t HoldBodyToItsRoute() {
    // With the default settings the limit is 4096: a stated length of 4096 passes and 4097 is
    // refused at once. A chunked body states no length, so the parser's own limit stops it during
    // the read, which ends in BodyRead.
    const HttpSettings& settings = core_.settings;
    const auto& head = parser_->get();
    const bool large = settings.takesLargeBody &&
                       settings.takesLargeBody(std::string(head.method_string()), std::string(head.target()));
    const std::size_t limit =
        large ? std::max(settings.mostBodyBytes, settings.largeBodyBytes) : settings.mostBodyBytes;
    const auto length = parser_->content_length();
    if (length && *length > limit) return limit;
    parser_->body_limit(limit);
    return 0;
  }

  void BodyRead(const ErrorCode& ec) {
    if (ec == http::error::body_limit) return Refuse(413, "a request body is at most 4 KiB");
    if (ec) return IsMalformed(ec) ? Refuse(400, "the request's body is not framed as it says") : Close();
    Dispatch();
  }

  void Dispatch() {
    // No deadline runs while a worker has the request, since a route may wait for the disk; Write
    // arms the next one.
    Disarm();
    if (core_.stopping) return Close();
    keepAlive_ = parser_->get().keep_alive();
    headOnly_ = parser_->get().method() == http::verb::head;
    auto request = RequestOf(parser_->get(), address_, proxied_, core_);
    asio::post(core_.workers, [self = this->shared_from_this(), request] {
      auto response = Answered(self->core_, *request);
      asio::post(Lowest(self->stream_).get_executor(), [self, response] { self->Write(*response); });
    });
  }

  // The connection cannot be kept: what remains unread of the refused request would be taken for
  // the next one. headOnly_ is reset because it may still be true from an earlier HEAD, and the
  // reason would then be left out.
  void Refuse(int status, const char* reason) {
    keepAlive_ = false;
    headOnly_ = false;
    HttpResponse response;
    response.status = status;
    response.set_content(std::string(reason) + "\n", kText);
    Write(response);
  }

  void Write(const HttpResponse& response) {
    // async_write only refers to the message, so it is kept in a member until the write ends. The
    // response is copied into it and need not outlive this call, which lets Refuse pass a local
    // one.
    answer_ = std::make_unique<http::response<http::string_body>>();
    answer_->version(11);
    answer_->result(static_cast<unsigned>(response.status));
    // insert keeps repeated fields, such as several Set-Cookie lines, where set would leave only
    // the last.
    for (const auto& field : response.headers) answer_->insert(field.first, field.second);
    if (core_.tls) answer_->set("Strict-Transport-Security", "max-age=31536000");
    answer_->keep_alive(keepAlive_ && !core_.stopping);
    if (headOnly_) {
      // A HEAD answer states the length the body would have, but carries none.
      answer_->content_length(response.body.size());
    } else {
      answer_->body() = response.body;
      answer_->prepare_payload();
    }
    Arm(core_.settings.answerDeadline);
    http::async_write(stream_, *answer_, [self = this->shared_from_this()](const ErrorCode& ec, std::size_t) {
      if (ec) return self->Close();
      // Asks the answer rather than keepAlive_, so that the connection does what the client was
      // told, even if Stop came in between.
      if (!self->answer_->keep_alive()) return self->Linger();
      self->WaitForNext();
    });
  }

  // Sends nothing more and reads what the client still sends, for a moment,
  // so that closing with unread bytes does not reset the answer away.
  void Linger() {
    ErrorCode ignored;
    Lowest(stream_).shutdown(tcp::socket::shutdown_send, ignored);
    Arm(kLinger);
    Discard();
  }
  void Discard() {
    // Reads the raw socket even under TLS, as the bytes are thrown away undecrypted. It goes on
    // until the client closes, an error occurs or the linger deadline closes the socket.
    Lowest(stream_).async_read_some(asio::buffer(discard_),
                                    [self = this->shared_from_this()](const ErrorCode& ec, std::size_t) {
                                      if (ec) return self->Close();
                                      self->Discard();
                                    });
  }

  // May run more than once: closing ends the pending operations with errors, and their callbacks
  // call it again. Errors on a socket already closed are therefore ignored.
  void Close() {
    Disarm();
    ErrorCode ignored;
    Lowest(stream_).shutdown(tcp::socket::shutdown_both, ignored);
    Lowest(stream_).close(ignored);
  }

  HttpServer::Core& core_;
  // Declared before timer_, which takes its executor from it; likewise address_ comes before
  // proxied_. Members are initialized in the order of declaration.
  Stream stream_;
  asio::steady_timer timer_;
  unsigned generation_ = 0;
  std::unique_ptr<AddressSlots::Slot> slot_;
  const std::string address_;
  const bool proxied_;  // a trusted proxy's connection
  beast::flat_buffer buffer_;
  std::optional<Parser> parser_;
  std::unique_ptr<http::response<http::string_body>> answer_;
  bool keepAlive_ = false;
  bool headOnly_ = false;
  char discard_[1024];
};

}  // namespace

void StartSession(HttpServer::Core& core, tcp::socket socket, std::unique_ptr<AddressSlots::Slot> slot,
                  std::string address) {
  ErrorCode ignored;
  // Sends small answers without waiting to fill a packet; a failure costs only speed, so it is
  // ignored.
  socket.set_option(tcp::no_delay(true), ignored);
  if (core.tls) {
    std::make_shared<Session<TlsStream>>(core, TlsStream(std::move(socket), *core.tls), std::move(slot),
                                         std::move(address))
        ->Start();
  } else {
    std::make_shared<Session<tcp::socket>>(core, std::move(socket), std::move(slot), std::move(address))->Start();
  }
}

}  // namespace class_server
