#include "raw_connection.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace server_test {

namespace {

sockaddr_in Loopback(const char* address, int port) {
  sockaddr_in where = {};
  where.sin_family = AF_INET;
  where.sin_port = htons(static_cast<std::uint16_t>(port));
  ::inet_pton(AF_INET, address, &where.sin_addr);
  return where;
}

// The whole answer is in: its head, and its body as long as it says.
bool Whole(const std::string& answer) {
  const std::size_t end = answer.find("\r\n\r\n");
  if (end == std::string::npos) return false;
  const std::size_t length = answer.find("\r\nContent-Length: ");
  if (length == std::string::npos || length > end) return true;
  return answer.size() >= end + 4 + std::strtoul(answer.c_str() + length + 18, nullptr, 10);
}

// Waits for bytes for at most the time left; the bytes read, 0 at the end of
// the stream, -1 when the time is up, -2 after a reset.
long ReadSome(int socket, char* buffer, std::size_t size, std::chrono::steady_clock::time_point until) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
  if (left.count() <= 0) return -1;
  pollfd ready = {socket, POLLIN, 0};
  if (::poll(&ready, 1, static_cast<int>(left.count())) <= 0) return -1;
  const ssize_t got = ::recv(socket, buffer, size, 0);
  return got < 0 ? -2 : got;
}

}  // namespace

RawConnection::RawConnection(int port, const char* sourceAddress) {
  socket_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (socket_ < 0) return;
  const sockaddr_in source = Loopback(sourceAddress, 0), server = Loopback("127.0.0.1", port);
  if (::bind(socket_, reinterpret_cast<const sockaddr*>(&source), sizeof source) != 0 ||
      ::connect(socket_, reinterpret_cast<const sockaddr*>(&server), sizeof server) != 0) {
    ::close(socket_);
    socket_ = -1;
  }
}

RawConnection::~RawConnection() {
  if (socket_ >= 0) ::close(socket_);
}

bool RawConnection::Send(const std::string& bytes) {
  std::size_t sent = 0;
  while (socket_ >= 0 && sent < bytes.size()) {
    const ssize_t now = ::send(socket_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (now <= 0) return false;
    sent += static_cast<std::size_t>(now);
  }
  return socket_ >= 0;
}

std::string RawConnection::Answer(std::chrono::milliseconds wait) {
  const auto until = std::chrono::steady_clock::now() + wait;
  std::string answer;
  char buffer[8192];
  while (socket_ >= 0 && !Whole(answer)) {
    const long got = ReadSome(socket_, buffer, sizeof buffer, until);
    if (got <= 0) break;
    answer.append(buffer, static_cast<std::size_t>(got));
  }
  return answer;
}

bool RawConnection::ClosedByServer(std::chrono::milliseconds wait) {
  const auto until = std::chrono::steady_clock::now() + wait;
  char buffer[4096];
  for (;;) {
    const long got = ReadSome(socket_, buffer, sizeof buffer, until);
    if (got == 0 || got == -2) return true;
    if (got == -1) return false;
  }
}

std::string LoopbackAddress(int third, int fourth) {
  return "127.0." + std::to_string(third) + "." + std::to_string(fourth);
}

int StatusOf(const std::string& answer) {
  if (answer.compare(0, 9, "HTTP/1.1 ") != 0 || answer.size() < 12) return -1;
  return std::atoi(answer.c_str() + 9);
}

std::string HeaderOf(const std::string& answer, const std::string& name) {
  const std::size_t at = answer.find("\r\n" + name + ": ");
  if (at == std::string::npos) return "";
  const std::size_t from = at + name.size() + 4;
  return answer.substr(from, answer.find("\r\n", from) - from);
}

std::string BodyOf(const std::string& answer) {
  const std::size_t end = answer.find("\r\n\r\n");
  return end == std::string::npos ? "" : answer.substr(end + 4);
}

void RaiseOpenFiles() {
  rlimit files;
  if (::getrlimit(RLIMIT_NOFILE, &files) != 0) return;
  files.rlim_cur = files.rlim_max;
  ::setrlimit(RLIMIT_NOFILE, &files);
}

}  // namespace server_test
