// A tiny HTTP server on 127.0.0.1 for tests: answers every request with one fixed reply,
// or holds the connection open without answering, and keeps each request's first line
// ("GET /path?query HTTP/1.1"). Stops and joins in its destructor; every wait inside is
// bounded, so a test never hangs on it.
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// One background thread accepts and serves connections one after another. The test thread reads
// the results through requests() and requestLines(), which is why the counter is atomic and the
// lines are guarded by a mutex.
class LocalHttpServer {
public:
    // Silent reads and counts the request as Answer does but sends nothing back, which lets a
    // client's time-out be tested.
    enum class Mode { Answer, Silent };

    // It answers for `lifetime` at most (a whole program's run under load takes a while).
    LocalHttpServer(int status, std::string body, Mode mode = Mode::Answer,
                    std::chrono::seconds lifetime = std::chrono::seconds(20))
        : status_(status), body_(std::move(body)), mode_(mode), lifetime_(lifetime) {
        listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port, so servers in parallel tests do not collide;
        // getsockname then reads the number chosen.
        addr.sin_port = 0;
        ::bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(listen_, 8);
        socklen_t len = sizeof addr;
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        // Started after listen, so a client can connect as soon as the constructor returns: the
        // connection waits in the queue until the thread accepts it.
        thread_ = std::thread([this] { run(); });
    }
    ~LocalHttpServer() {
        // The thread must have ended before the sockets are closed, because run() still polls
        // listen_ and appends to held_ without a lock.
        stop_ = true;
        thread_.join();
        for (int fd : held_) ::close(fd);
        ::close(listen_);
    }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::string url() const { return base() + "/config.json"; }
    int requests() const { return requests_; }
    std::vector<std::string> requestLines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }

private:
    void run() {
        const auto deadline = std::chrono::steady_clock::now() + lifetime_;
        while (!stop_ && std::chrono::steady_clock::now() < deadline) {
            pollfd p{listen_, POLLIN, 0};
            // Waiting 20 ms at a time lets the loop notice stop_ and the deadline; a bare accept
            // could block for good and the join with it.
            if (::poll(&p, 1, 20) <= 0) continue;
            const int fd = ::accept(listen_, nullptr, nullptr);
            if (fd < 0) continue;
            const std::string req = readRequest(fd);
            {
                std::lock_guard lock(mutex_);
                // If no line end arrived, find gives npos and substr keeps the whole text, so an
                // empty request is stored as an empty line.
                lines_.push_back(req.substr(0, req.find("\r\n")));
            }
            // Raised after the line is stored, so a test that sees a count of n also finds at
            // least n lines.
            ++requests_;
            if (mode_ == Mode::Silent) {
                // Kept open until the destructor, since closing it would show the client a lost
                // connection instead of silence.
                held_.push_back(fd);
                continue;
            }
            const std::string reply = "HTTP/1.1 " + std::to_string(status_) + " Test\r\nContent-Type: application/json\r\n"
                                      "Content-Length: " + std::to_string(body_.size()) +
                                      "\r\nConnection: close\r\n\r\n" + body_;
            std::size_t sent = 0;
            while (sent < reply.size()) {
                // send may take just part of the reply, so the loop continues from sent.
                // MSG_NOSIGNAL turns a client that has gone away into an error return; otherwise
                // SIGPIPE could end the test program.
                const ssize_t n = ::send(fd, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
                if (n <= 0) break;
                sent += static_cast<std::size_t>(n);
            }
            ::close(fd);
        }
    }
    std::string readRequest(int fd) {
        std::string req;
        char buf[1024];
        // Stops at the blank line that ends the headers; a body is not waited for. With a client
        // that sends nothing, 100 waits of 20 ms bound this to about two seconds.
        for (int i = 0; i < 100 && req.find("\r\n\r\n") == std::string::npos; ++i) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n <= 0) break;
            req.append(buf, static_cast<std::size_t>(n));
        }
        return req;
    }

    int status_;
    std::string body_;
    Mode mode_;
    std::chrono::seconds lifetime_;
    int listen_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    std::vector<int> held_;
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    std::thread thread_;
};
