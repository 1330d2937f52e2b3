// What every connection of an HttpServer shares (inside the transport only).
#pragma once

#include <atomic>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/thread_pool.hpp>
#include <optional>

#include "front_ends/server/address_slots.h"
#include "front_ends/server/http_server.h"
#include "front_ends/server/trusted_proxy.h"

namespace class_server {

struct HttpServer::Core {
  Core(HttpSettings s, const HttpRoutes& r, HttpLogger l)
      : settings(std::move(s)),
        routes(r),
        logger(std::move(l)),
        workers(settings.workers),
        acceptor(io),
        retry(io),
        slots(std::make_shared<AddressSlots>(settings.connectionsPerAddress)),
        proxies(settings.trustedProxies) {}

  const HttpSettings settings;
  const HttpRoutes& routes;
  const HttpLogger logger;
  boost::asio::io_context io;
  boost::asio::thread_pool workers;
  std::optional<boost::asio::ssl::context> tls;
  boost::asio::ip::tcp::acceptor acceptor;
  boost::asio::steady_timer retry;  // accepting again once files are free
  std::shared_ptr<AddressSlots> slots;
  const TrustedProxies proxies;
  std::atomic<bool> stopping{false};
};

// Starts serving one accepted connection (plain or TLS as the core says);
// a trusted proxy's holds no slot.
void StartSession(HttpServer::Core& core, boost::asio::ip::tcp::socket socket, std::unique_ptr<AddressSlots::Slot> slot,
                  std::string address);

}  // namespace class_server
