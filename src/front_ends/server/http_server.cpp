/*
 * Opens the listening socket, accepts connections and runs the event loop that serves them. Listen
 * has to succeed before Run, which blocks its caller until the loop ends, as it does after Stop.
 * Everything the steps share sits in Core: the acceptor, the retry timer, the loop, the workers
 * and the slots counted by address. Accepting is a chain in which each finished accept starts the
 * next, until the acceptor is closed.
 */
#include "front_ends/server/http_server.h"

#include <boost/asio/post.hpp>
#include <boost/asio/strand.hpp>
#include <thread>
#include <vector>

#include "front_ends/server/http_core.h"

namespace class_server {

namespace {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using ErrorCode = boost::system::error_code;

constexpr int kEventThreads = 2;
constexpr std::chrono::milliseconds kAcceptRetry{100};
constexpr std::chrono::milliseconds kLastAnswers{300};

// An IPv4 client of a server on "::" counts as its IPv4 address.
std::string AddressText(const tcp::endpoint& peer) {
  const asio::ip::address address = peer.address();
  if (address.is_v6() && address.to_v6().is_v4_mapped())
    return asio::ip::make_address_v4(asio::ip::v4_mapped, address.to_v6()).to_string();
  return address.to_string();
}

void Accept(HttpServer::Core& core) {
  // Each connection gets its own strand, so handlers run through it do not overlap although
  // several threads run the loop.
  core.acceptor.async_accept(asio::make_strand(core.io), [&core](const ErrorCode& ec, tcp::socket socket) {
    // Returning without another accept ends the chain once the acceptor is closed.
    if (ec == asio::error::operation_aborted || !core.acceptor.is_open()) return;
    if (ec) {
      // Out of open files: wait for connections to end rather than spin.
      core.retry.expires_after(kAcceptRetry);
      core.retry.async_wait([&core](const ErrorCode& waited) {
        // A cancelled wait comes with an error, so stopping does not start the accepting again.
        if (!waited) Accept(core);
      });
      return;
    }
    ErrorCode peerError;
    const tcp::endpoint peer = socket.remote_endpoint(peerError);
    // A peer that has already gone has no endpoint; its socket closes when this handler ends, and
    // accepting goes on.
    if (!peerError) {
      const std::string address = AddressText(peer);
      // A balancer carries everyone's connections: only its clients' requests are counted.
      if (core.proxies.Trusts(address)) {
        StartSession(core, std::move(socket), nullptr, address);
      } else if (auto slot = core.slots->Take(address)) {
        StartSession(core, std::move(socket), std::move(slot), address);
      }
    }
    Accept(core);
  });
}

bool LoadCertificate(HttpServer::Core& core, std::string& error) {
  // Without a certificate the tls member stays empty and the server speaks plain HTTP.
  if (core.settings.tlsCert.empty()) return true;
  try {
    core.tls.emplace(asio::ssl::context::tls_server);
    // These options leave TLS 1.2 and newer.
    core.tls->set_options(asio::ssl::context::default_workarounds | asio::ssl::context::no_sslv2 |
                          asio::ssl::context::no_sslv3 | asio::ssl::context::no_tlsv1 | asio::ssl::context::no_tlsv1_1);
    core.tls->use_certificate_chain_file(core.settings.tlsCert);
    core.tls->use_private_key_file(core.settings.tlsKey, asio::ssl::context::pem);
  } catch (const boost::system::system_error&) {
    error = "the TLS certificate or key cannot be used";
    return false;
  }
  return true;
}

bool Resolve(const HttpSettings& settings, tcp::endpoint& endpoint, std::string& error) {
  ErrorCode ec;
  // A numeric address needs no lookup; anything else is resolved as a name, and the first result
  // is the one listened on.
  const asio::ip::address address = asio::ip::make_address(settings.host, ec);
  if (!ec) {
    endpoint = tcp::endpoint(address, static_cast<unsigned short>(settings.port));
    return true;
  }
  asio::io_context resolving;
  tcp::resolver resolver(resolving);
  const auto found = resolver.resolve(settings.host, std::to_string(settings.port), ec);
  if (ec || found.empty()) {
    error = "cannot listen on " + settings.host + ": no such address";
    return false;
  }
  endpoint = found.begin()->endpoint();
  return true;
}

}  // namespace

// Core keeps a reference to the routes, so they must outlive the server.
HttpServer::HttpServer(HttpSettings settings, const HttpRoutes& routes, HttpLogger logger)
    : core_(std::make_unique<Core>(std::move(settings), routes, std::move(logger))) {}

// Defined where Core is complete, which unique_ptr needs in order to delete it.
HttpServer::~HttpServer() = default;

bool HttpServer::Listen(std::string& error) {
  tcp::endpoint endpoint;
  if (!LoadCertificate(*core_, error) || !Resolve(core_->settings, endpoint, error)) return false;
  ErrorCode ec;
  tcp::acceptor& acceptor = core_->acceptor;
  // Each step runs only if those before it succeeded, so ec holds the first failure for the
  // message below.
  acceptor.open(endpoint.protocol(), ec);
  // Only to listen again at once after a stop: another server listening on
  // the port still makes bind fail.
  if (!ec) acceptor.set_option(tcp::acceptor::reuse_address(true), ec);
  if (!ec) acceptor.bind(endpoint, ec);
  if (!ec) acceptor.listen(asio::socket_base::max_listen_connections, ec);
  if (!ec) return true;
  const std::string where = core_->settings.host + ":" + std::to_string(core_->settings.port);
  error = ec == asio::error::address_in_use
              ? "cannot listen on " + where + ": the port is taken (is another server running there?)"
              : "cannot listen on " + where + ": " + ec.message();
  return false;
}

// Asks the socket and not the settings, so a port of 0 gives the one the system chose; -1 when
// there is no open socket.
int HttpServer::Port() const {
  ErrorCode ec;
  const tcp::endpoint local = core_->acceptor.local_endpoint(ec);
  return ec ? -1 : local.port();
}

void HttpServer::Run() {
  // Started before the loop, because run returns at once when it has no work.
  Accept(*core_);
  std::vector<std::thread> threads;
  // Counts from 1 because the calling thread is one of the event threads.
  for (int i = 1; i < kEventThreads; ++i) threads.emplace_back([this] { core_->io.run(); });
  core_->io.run();
  for (std::thread& thread : threads) thread.join();
}

// Nothing new is taken; the requests the workers have are answered, and
// their answers given a moment to go out.
void HttpServer::Stop() {
  asio::post(core_->io, [this] {
    core_->stopping = true;
    ErrorCode ignored;
    core_->acceptor.close(ignored);
    core_->retry.cancel();
  });
  // The loop keeps running while the workers finish, as it has to carry their answers out;
  // stopping it first would leave those unsent.
  core_->workers.join();
  std::this_thread::sleep_for(kLastAnswers);
  // Gives up whatever is still pending and lets Run return.
  core_->io.stop();
}

}  // namespace class_server
