// One TCP connection to the server on loopback, from a chosen source
// address (any of 127.0.0.0/8 is this computer), that sends exactly the
// bytes a test gives it: a trickle, a broken head, nothing at all.
//
//   RawConnection pupil(server.Port(), "127.0.1.7");
//   pupil.Send("GET /api/status HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
//   EXPECT_EQ(StatusOf(pupil.Answer()), 200);
#pragma once

#include <chrono>
#include <string>

namespace server_test {

class RawConnection {
 public:
  RawConnection(int port, const char* sourceAddress = "127.0.0.1");
  ~RawConnection();
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;

  bool Connected() const { return socket_ >= 0; }
  bool Send(const std::string& bytes);
  // One answer: its head and as much body as its Content-Length says; what
  // came when the server closed or the wait ended otherwise.
  std::string Answer(std::chrono::milliseconds wait = std::chrono::seconds(20));
  // True once the server has closed the connection (end of stream or reset),
  // looked at for at most the wait.
  bool ClosedByServer(std::chrono::milliseconds wait);

 private:
  int socket_ = -1;
};

// "127.0.third.fourth"
std::string LoopbackAddress(int third, int fourth);

// "HTTP/1.1 204 ..." to 204; -1 when it is no answer.
int StatusOf(const std::string& answer);

// A header field's value in an answer ("" when it has none), and the answer's body.
std::string HeaderOf(const std::string& answer, const std::string& name);
std::string BodyOf(const std::string& answer);

// The soft limit of open files raised to the hard one, for tests that hold many connections.
void RaiseOpenFiles();

}  // namespace server_test
